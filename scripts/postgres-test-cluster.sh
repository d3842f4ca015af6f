#!/usr/bin/env bash
# A throwaway PostgreSQL cluster on loopback for the server tests.
#   scripts/postgres-test-cluster.sh start DIR [PORT]   creates and starts it in DIR (a new,
#                                                      empty folder) and prints its URL
#   scripts/postgres-test-cluster.sh stop DIR           stops it (DIR may then be removed)
# Run as root, the cluster runs as the "postgres" user (PostgreSQL refuses to run as root).
# The tests' cluster skips syncing to disk; QUORVELL_PG_FSYNC=on (the benchmarks) keeps
# PostgreSQL's own durable commits.
set -euo pipefail

usage() {
    echo "usage: $0 start DIR [PORT] | stop DIR" >&2
    exit 2
}
[ $# -ge 2 ] || usage
action=$1
dir=$2
port=${3:-55432}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ]; then
    echo "PostgreSQL is not installed (Debian's postgresql package; scripts/setup.sh installs it)." >&2
    exit 1
fi
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    as_owner=(runuser -u postgres --)
fi

case "$action" in
    start)
        mkdir -p "$dir"
        if [ "$(id -u)" -eq 0 ]; then
            chown postgres "$dir"
        fi
        "${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U quorvell --auth=trust -E UTF8 \
            --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
        "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
            -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=${QUORVELL_PG_FSYNC:-off}" start >/dev/null
        echo "postgresql://quorvell@127.0.0.1:$port/postgres"
        ;;
    stop)
        if [ -f "$dir/data/postmaster.pid" ]; then
            "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
        fi
        ;;
    *)
        usage
        ;;
esac
