#!/usr/bin/env bash
# Builds the lantuo and lantuo-server Debian packages in build/packages/ (installing what the
# build needs first) and prints their paths.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target package >/dev/null
ls -1 "$PWD"/build/packages/lantuo_*.deb "$PWD"/build/packages/lantuo-server_*.deb
