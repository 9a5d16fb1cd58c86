#!/usr/bin/env bash
# The client's memory around ten minutes of television and the recommendation window: the PSS of
# each process of the client's tree and their sum after settling, once a channel plays, with the
# recommendation window open (its advertisement strip is a page of its own) and after it closed,
# then every minute of the play, with the growth from the window's closing to the end. The clicks are a user's,
# made with xdotool: the "荐股交流" tool button, the window's close box, the first label of the
# channel column and the first item of its menu (the server's looping "财经直播"). Runs against
# lantuo-server --market on loopback at a frozen moment (the client on the real clock: the
# player keeps time by it), under Xvfb with a window manager.
#
#   bench/client_pss_player.sh [BUILD_DIR] [SECONDS_TO_PLAY] [SECONDS_TO_SETTLE]
#   LANTUO_SHOTS=DIR   also save a screenshot with the window open and two while the channel plays
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
play=${2:-600}
settle=${3:-12}
at="2026-12-10 15:30:00"
shots=${LANTUO_SHOTS:-}
for tool in xdotool openbox; do
  command -v $tool > /dev/null || { echo "needs $tool (apt-get install xdotool openbox)" >&2; exit 1; }
done
source bench/pss_lib.sh
pss_start_market "$build" "$at"

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -u
  source bench/pss_lib.sh
  settle=$1 play=$2 shots=$3; shift 3
  openbox > /dev/null 2>&1 &
  "$@" > /dev/null 2>&1 &
  client=$!
  sleep "$settle"
  shot() { [ -n "$shots" ] && import -window root "$shots/$1.png"; return 0; }
  pss_report "after settling" $client

  window=$(xdotool search --onlyvisible --name "岚拓股票情报系统V3.3" | head -1)
  [ -n "$window" ] || { echo "main window not found" >&2; kill $client; exit 1; }
  # The channel first: the picks window of the first news tick (30 s after the start) opens
  # over the middle of the screen, the channel column included.
  xdotool mousemove --window "$window" 351 266 click 1
  sleep 1
  xdotool mousemove_relative 40 10 click 1
  sleep 12
  shot playing-1
  sleep 1
  shot playing-2
  pss_report "channel playing" $client

  xdotool mousemove --window "$window" 87 27 click 1
  sleep 6
  shot recommendations
  pss_report "recommendation window open (the channel playing)" $client
  exchange=$(xdotool search --onlyvisible --name "我想荐股" | head -1)
  [ -n "$exchange" ] && xdotool windowactivate --sync "$exchange" key alt+F4
  sleep 3
  first=$(pss_sum $client | sed "s/.*PSS sum: \([0-9]*\) MiB/\1/")
  pss_report "recommendation window closed (the channel playing)" $client
  for ((minute = 1; minute * 60 <= play; minute++)); do
    sleep 60
    echo "  after $minute min: $(pss_sum $client)"
  done
  last=$(pss_sum $client | sed "s/.*PSS sum: \([0-9]*\) MiB/\1/")
  pss_report "after playing $play s" $client
  echo "growth while playing: $((last - first)) MiB"
  kill $client; wait $client 2>/dev/null || true
' _ "$settle" "$play" "$shots" "$build/src/lantuo"
