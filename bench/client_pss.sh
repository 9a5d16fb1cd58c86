#!/usr/bin/env bash
# The memory the client holds at a trading moment: the proportional set size (PSS) summed over
# the client and every helper process it starts (the browser's renderers, GPU and utility
# processes), against lantuo-server --market on loopback at a frozen moment, under Xvfb.
#
#   bench/client_pss.sh [BUILD_DIR] [SECONDS_TO_SETTLE]
#   LANTUO_AT="2026-12-10 10:30:00"   the market moment (default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
settle=${2:-20}
at=${LANTUO_AT:-2026-12-10 10:30:00}
source bench/pss_lib.sh
pss_start_market "$build" "$at"

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  source bench/pss_lib.sh
  settle=$1; shift
  "$@" > /dev/null 2>&1 &
  client=$!
  sleep "$settle"
  pss_sum $client
  kill $client; wait $client 2>/dev/null || true
' _ "$settle" faketime "$at" "$build/src/lantuo"
