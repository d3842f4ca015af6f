#!/usr/bin/env bash
# Installs what the benchmarks need beyond scripts/setup.sh (only what is missing): nginx,
# which the server's load run (quorvell_server_load) compares against. Safe to run again.
set -euo pipefail
if ! command -v nginx >/dev/null 2>&1 && [ ! -x /usr/sbin/nginx ]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then
        SUDO="sudo"
    fi
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends nginx-light ||
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends nginx
fi
