#!/usr/bin/env bash
# A user's second start of the client, on a real X display with a window manager: the running
# client's main window was minimised; the second start ends at once with 0, and the first
# client's main window is shown again, active, and the only one.
#
# Usage: second_start_raises.sh LANTUO LANTUO_SERVER
set -euo pipefail
client_bin=$1
server_bin=$2

fail() { echo "second_start_raises: $*" >&2; exit 1; }
trap 'fail "command failed at line $LINENO"' ERR
for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

work=$(mktemp -d /tmp/lantuo-raise.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start() { "$@" & pids+=($!); }

# A display of its own: Xvfb picks a free number and writes it to the pipe.
exec 5< <(Xvfb -displayfd 1 -screen 0 1280x900x24 -nolisten tcp 2>"$work/xvfb.log")
pids+=($!)
read -r -t 30 display <&5 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$display
start openbox --sm-disable >"$work/openbox.log" 2>&1

start "$server_bin" --market --port 0 --data "$work/server" >"$work/server.log" 2>&1
base=""
for _ in $(seq 100); do
  base=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/server.log" || true)
  [ -n "$base" ] && break
  sleep 0.1
done
[ -n "$base" ] || fail "lantuo-server did not start: $(cat "$work/server.log")"

export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export QT_QPA_PLATFORM=xcb QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox LC_ALL=C.UTF-8 LANG=C.UTF-8
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME/lantuo" "$XDG_DATA_HOME"
printf '[sites]\nall=%s\n' "$base" >"$XDG_CONFIG_HOME/lantuo/sites.ini"

# The splash carries the main window's title; the main window is told by its size.
main_windows() {
  for w in $(xdotool search --all --pid "$1" --name '岚拓股票情报系统V3.3' 2>/dev/null); do
    if xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 931x628'; then echo "$w"; fi
  done
}
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
# What stands on the display, for a failure's message.
windows() { xwininfo -root -children 2>/dev/null | grep -E '^ +0x' | grep -v 'has no name' || true; }
wait_for() {
  for _ in $(seq 240); do
    eval "$1" && return 0
    sleep 0.5
  done
  fail "$2; the windows: $(windows); the client said: $(cat "$work/first.log" 2>/dev/null)"
}

# The window manager is up before the client shows its windows.
wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' "openbox did not start"
start "$client_bin" >"$work/first.log" 2>&1
first=$!
wait_for '[ -n "$(main_windows $first)" ]' "the first client's main window did not come up"
main=$(main_windows "$first")
wait_for '[ "$(wm_state $main)" = Normal ]' "the main window is not shown"

xdotool windowminimize "$main"
wait_for '[ "$(wm_state $main)" = Iconic ]' "the main window was not minimised"

"$client_bin" >"$work/second.log" 2>&1 && second=0 || second=$?
[ "$second" = 0 ] || fail "the second start ended with $second: $(cat "$work/second.log")"
grep -q 'already running' "$work/second.log" || fail "the second start did not say so: $(cat "$work/second.log")"
kill -0 "$first" 2>/dev/null || fail "the first client ended"

wait_for '[ "$(wm_state $main)" = Normal ]' "the main window was not brought back"
wait_for '[ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]' "the main window is not the active one"
[ "$(main_windows "$first" | wc -l)" = 1 ] || fail "more than one main window"
[ "$(pgrep -c -x -f "$client_bin" || true)" = 1 ] || fail "more than one client runs"
echo "second_start_raises: ok"
