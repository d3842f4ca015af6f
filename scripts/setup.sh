#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those missing) and configures the build.
# Used by run.sh and test.sh; safe to run again.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev libsodium-dev
    libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
    libboost-dev libssl-dev libpq-dev postgresql
    clang libclang-rt-14-dev
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then
        SUDO="sudo"
    fi
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
