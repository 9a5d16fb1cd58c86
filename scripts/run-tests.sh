#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: a short run of
# every fuzz target under ASan and UBSan, the unit and integration tests through CTest, then the
# Debian packages are built and checked (scripts/check-packages.sh), and the service's package
# is run under a systemd of its own (scripts/check-service-unit.sh). The server tests run on
# SQLite and again on a throwaway PostgreSQL cluster (scripts/pg-cluster.sh) started for them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
scripts/run-fuzz.sh "${LANTUO_FUZZ_SECONDS:-20}"
pg_dir=$(mktemp -d /tmp/lantuo-pg.XXXXXX)
trap 'scripts/pg-cluster.sh stop "$pg_dir" || true; rm -rf "$pg_dir"' EXIT
LANTUO_TEST_PG_URL=$(scripts/pg-cluster.sh start "$pg_dir")
export LANTUO_TEST_PG_URL
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j "$(nproc)"
cd ..
scripts/pg-cluster.sh stop "$pg_dir"
scripts/check-packages.sh
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo scripts/check-service-unit.sh build/packages/lantuo-server_*.deb
