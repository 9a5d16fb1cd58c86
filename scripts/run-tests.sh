#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: a short run of
# every fuzz target under ASan and UBSan, the unit and integration tests through CTest, then the
# Debian packages are built and checked (scripts/check-packages.sh), and the service's package
# is run under a systemd of its own (scripts/check-service-unit.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
scripts/run-fuzz.sh "${LANTUO_FUZZ_SECONDS:-20}"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j "$(nproc)"
cd ..
scripts/check-packages.sh
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo scripts/check-service-unit.sh build/packages/lantuo-server_*.deb
