#!/usr/bin/env bash
# Builds the lantuo and lantuo-server Debian packages in build/packages/ (installing what the
# build needs first) and prints their paths.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The packages install under /usr, with the service's options file in /etc/default.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build --parallel "$(nproc)" --target package >/dev/null
ls -1 "$PWD"/build/packages/lantuo_*.deb "$PWD"/build/packages/lantuo-server_*.deb
