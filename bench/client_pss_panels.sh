#!/usr/bin/env bash
# The client's memory before and after the user opens every web panel: the stock pool (both
# tabs), the newsletter panel with each of its pages and the after-hours panel with each of its
# pages, clicked with xdotool at the controls' places in the main window. Reports the PSS of
# each process of the client's tree (the client, the browser's renderers, GPU and utility
# processes) and their sum, after settling and again after the clicks. Runs against
# lantuo-server --market on loopback at a frozen moment, under Xvfb.
#
#   bench/client_pss_panels.sh [BUILD_DIR] [SECONDS_TO_SETTLE] [SECONDS_PER_PAGE]
#   LANTUO_AT="2026-12-10 15:30:00"   the market moment (default: after the close)
#   LANTUO_SHOTS=DIR                  also save a screenshot after each panel is opened
#   LANTUO_DAY_SPEED=60               then run a trading day of refreshes at that many times the
#                                     wall clock (server and client, the client under faketime)
#                                     from 09:30 and report a third time at 15:30
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
settle=${2:-20}
perPage=${3:-4}
at=${LANTUO_AT:-2026-12-10 15:30:00}
shots=${LANTUO_SHOTS:-}
speed=${LANTUO_DAY_SPEED:-}
client_clock=("$at")
if [ -n "$speed" ]; then
  at="${at%% *} 09:30:00"
  client_clock=(-f "@$at x$speed")
fi
# The wall-clock seconds of a sped-up day from 09:30 to 15:30, less what the clicks took.
day=$(( speed ? 6 * 3600 / speed : 0 ))
for tool in xdotool openbox; do
  command -v $tool > /dev/null || { echo "needs $tool (apt-get install xdotool openbox)" >&2; exit 1; }
done
source bench/pss_lib.sh
pss_start_market "$build" "$at" "$speed"

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -u
  source bench/pss_lib.sh
  settle=$1 perPage=$2 shots=$3 day=$4; shift 4
  started=$SECONDS
  # A window manager, so a window can be closed as the user closes it.
  openbox > /dev/null 2>&1 &
  "$@" > /dev/null 2>&1 &
  client=$!
  sleep "$settle"
  pss_report "after settling" $client

  window=$(xdotool search --onlyvisible --name "岚拓股票情报系统V3.3" | head -1)
  [ -n "$window" ] || { echo "main window not found" >&2; kill $client; exit 1; }
  # Client coordinates of the controls: the tool bar, the tabs of the right column (at 400,24),
  # the newsletter panel (at 0,56) and the after-hours panel (at 0,55).
  # The big-order pie pops up on the half-hour flow notice and keeps the main window from
  # taking input until it is closed: close it as the user would, before every click.
  closePie() {
    for pie in $(xdotool search --onlyvisible --name "今日大单成交分布图"); do
      xdotool windowactivate --sync "$pie" key alt+F4
      echo "  closed the big-order pie"
      sleep 1
    done
  }
  click() {
    closePie
    xdotool mousemove --window "$window" "$2" "$3" click 1
    sleep "$perPage"
    echo "  clicked $1"
  }
  shot() {
    [ -n "$shots" ] && import -window root "$shots/$1.png"
    return 0
  }
  click "股票池2" 825 67
  click "股票池1" 761 67
  shot pool
  click "私募密函 (tool bar)" 201 27
  click "昨日财经" 133 78
  click "恒富内参" 220 78
  click "机构内参" 309 78
  click "私募密函" 45 78
  shot newsletter
  click "盘后选股 (tool bar)" 258 27
  click "板块资金流向" 152 74
  click "沪深排行榜" 243 74
  click "资金查询" 320 74
  click "创业板" 384 74
  click "大盘资金流向" 54 74
  shot afterhours
  sleep "$perPage"
  pss_report "after opening every panel page" $client
  if [ "$day" -gt 0 ]; then
    sleep $(( day > SECONDS - started ? day - (SECONDS - started) : 0 ))
    pss_report "after a trading day of refreshes" $client
  fi
  kill $client; wait $client 2>/dev/null || true
' _ "$settle" "$perPage" "$shots" "$day" faketime "${client_clock[@]}" "$build/src/lantuo"
