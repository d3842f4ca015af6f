#!/usr/bin/env bash
# Installs what the benchmarks need beyond scripts/setup.sh (only what is missing): nginx,
# which the server's load run (quorvell_server_load) compares against, and Xvfb with
# xvfb-run, under which the windowed game's rows run. Safe to run again.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
updated=0
install() {
    if [ "$updated" = 0 ]; then
        $SUDO apt-get update
        updated=1
    fi
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "$@"
}
if ! command -v nginx >/dev/null 2>&1 && [ ! -x /usr/sbin/nginx ]; then
    install nginx-light || install nginx
fi
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1; then
    install xvfb xauth
fi
