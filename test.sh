#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# BUILD_DIR and CMAKE_ARGS choose another build (the CI uses them for the sanitizer build).
# QUORVELL_TEST_POSTGRES_URL names a PostgreSQL database for the server tests (else one is made).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
# The server tests run on SQLite and on PostgreSQL: unless a cluster is given in
# QUORVELL_TEST_POSTGRES_URL, a throwaway one on loopback is started and stopped at the end.
if [ -z "${QUORVELL_TEST_POSTGRES_URL:-}" ]; then
    PG_TEST_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quorvell-pg.XXXXXX")
    trap 'scripts/postgres-test-cluster.sh stop "$PG_TEST_DIR" || true; rm -rf "$PG_TEST_DIR"' EXIT
    QUORVELL_TEST_POSTGRES_URL=$(scripts/postgres-test-cluster.sh start "$PG_TEST_DIR" \
        "${QUORVELL_PG_TEST_PORT:-55433}")
    export QUORVELL_TEST_POSTGRES_URL
fi
BUILD_DIR="${BUILD_DIR:-build}"
# shellcheck disable=SC2086
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVELL_WARNINGS_AS_ERRORS=ON \
    ${CMAKE_ARGS:-}
cmake --build "$BUILD_DIR"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
