# Shared by the client memory scripts (source it): the market server at a frozen moment with the
# demo's settings, the client's process tree, and its proportional set size (PSS).

# pss_start_market BUILD_DIR AT [SPEED]
# Starts lantuo-server --market on a free loopback port at the moment AT, frozen there or, with
# SPEED, running SPEED times as fast as the wall clock; points every
# site of a fresh configuration at it and watches every stock with every alert. Sets run (a
# temporary folder removed at exit), server (its pid) and base (its address).
pss_start_market() {
  local build=$1 at=$2 speed=${3:-}
  local clock=(--frozen)
  [ -n "$speed" ] && clock=(--speed "$speed")
  run=$(mktemp -d /tmp/lantuo-pss.XXXXXX)
  trap 'kill $server 2>/dev/null || true; rm -rf "$run"' EXIT
  export XDG_CONFIG_HOME=$run/config XDG_DATA_HOME=$run/data
  mkdir -p "$XDG_CONFIG_HOME/lantuo" "$XDG_DATA_HOME"

  "$build/server/lantuo-server" --market --port 0 --data "$run/server" --at "$at" "${clock[@]}" \
      > "$run/server.log" 2>&1 &
  server=$!
  base=""
  for _ in $(seq 100); do
    base=$(grep -o 'listening on http://127\.0\.0\.1:[0-9]*' "$run/server.log" | sed 's/listening on //' || true)
    [ -n "$base" ] && break
    sleep 0.1
  done
  [ -n "$base" ] || { echo "lantuo-server did not start" >&2; cat "$run/server.log" >&2; exit 1; }
  printf '[sites]\nall=%s\n' "$base" > "$XDG_CONFIG_HOME/lantuo/sites.ini"
  # The demo's settings: every stock watched with every alert, alerts on this computer.
  local code
  for code in $("$build/server/lantuo-server" --list-stocks | awk '{print $1}'); do
    "$build/src/lantuo-cli" watch add "$code" > /dev/null
    "$build/src/lantuo-cli" watch set "$code" --flags 1111 > /dev/null
  done
  "$build/src/lantuo-cli" switches --local 1 > /dev/null
}

# pss_tree PID: the process and all its descendants, one pid a line.
pss_tree() {
  local frontier=$1 next p c
  while [ -n "$frontier" ]; do
    next=""
    for p in $frontier; do
      echo "$p"
      for c in $(cat /proc/$p/task/*/children 2>/dev/null); do next="$next $c"; done
    done
    frontier=$next
  done
}

# pss_kib PID: the process's PSS in KiB (0 once it is gone).
pss_kib() {
  awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup" 2>/dev/null || echo 0
}

# pss_role PID: the client itself, or the browser helper's --type (zygote, gpu-process …). A
# process the zygote forked (a renderer) keeps the zygote's command line: it shows as
# "renderer (zygote child)".
pss_role() {
  local role parent
  role=$(pss_type "$1")
  if [ "$role" = zygote ]; then
    parent=$(awk '/^PPid:/ {print $2}' "/proc/$1/status" 2>/dev/null)
    [ "$(pss_type "$parent")" = zygote ] && role="renderer (zygote child)"
  fi
  [ -n "$role" ] || role=$(basename "$(tr '\0' '\n' < "/proc/$1/cmdline" 2>/dev/null | head -1)")
  echo "${role:-gone}"
}

pss_type() {
  tr '\0' '\n' < "/proc/$1/cmdline" 2>/dev/null | sed -n 's/^--type=//p' | head -1
}

# pss_sum PID: the summed PSS of the tree, in MiB, and the number of processes.
pss_sum() {
  local total=0 count=0 p
  for p in $(pss_tree "$1"); do
    total=$((total + $(pss_kib "$p")))
    count=$((count + 1))
  done
  echo "processes: $count  PSS sum: $((total / 1024)) MiB"
}

# pss_report LABEL PID: each process of the tree with its role and PSS, then the sum.
pss_report() {
  local label=$1 p
  echo "== $label"
  for p in $(pss_tree "$2"); do
    printf '  %-8s %-22s %6d MiB\n' "$p" "$(pss_role "$p")" "$(( $(pss_kib "$p") / 1024 ))"
  done
  echo "  $(pss_sum "$2")"
}
