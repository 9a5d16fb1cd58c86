#!/usr/bin/env bash
# Builds the Debian packages and checks them: every file where it belongs, the desktop entry,
# metainfo and system unit pass their validators, lintian finds no errors, and the programs run
# from the unpacked packages.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "check-packages: $*" >&2; exit 1; }
# Piped greps read the whole output (no -q): a grep that stopped at its first match would leave
# the writer to die of SIGPIPE, which pipefail reports as a failure.

mapfile -t debs < <(scripts/build-packages.sh)
client_deb=$(printf '%s\n' "${debs[@]}" | grep '/lantuo_')
server_deb=$(printf '%s\n' "${debs[@]}" | grep '/lantuo-server_')
[ -f "$client_deb" ] && [ -f "$server_deb" ] || fail "packages missing: ${debs[*]}"

# Contents: each package holds exactly its files (directories aside).
contents() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | sed 's#^\./#/#' | sort; }
expect_client=(
  /usr/bin/lantuo /usr/bin/lantuo-cli
  /usr/share/applications/lantuo.desktop
  /usr/share/metainfo/io.github.lantuo.lantuo.metainfo.xml
  /usr/share/bash-completion/completions/lantuo-cli
  /usr/share/man/man1/lantuo.1.gz /usr/share/man/man1/lantuo-cli.1.gz
  /usr/share/doc/lantuo/copyright /usr/share/doc/lantuo/changelog.gz
)
for side in 16 22 24 32 48 64 128 256; do
  expect_client+=("/usr/share/icons/hicolor/${side}x${side}/apps/lantuo.png")
done
expect_server=(
  /usr/bin/lantuo-server
  /usr/lib/systemd/system/lantuo-server.service
  /etc/default/lantuo-server
  /usr/share/man/man1/lantuo-server.1.gz
  /usr/share/doc/lantuo-server/copyright /usr/share/doc/lantuo-server/changelog.gz
)
diff -u <(printf '%s\n' "${expect_client[@]}" | sort) <(contents "$client_deb") \
  || fail "unexpected contents of $client_deb"
diff -u <(printf '%s\n' "${expect_server[@]}" | sort) <(contents "$server_deb") \
  || fail "unexpected contents of $server_deb"
dpkg-deb -f "$server_deb" Depends | grep 'gstreamer1.0-tools' > /dev/null || fail "server lacks gstreamer1.0-tools"
dpkg-deb -f "$client_deb" Depends | grep 'libqt6widgets6' > /dev/null || fail "client lacks its shared library dependencies"

root=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
dpkg-deb -x "$client_deb" "$root"
dpkg-deb -x "$server_deb" "$root"
dpkg-deb --ctrl-tarfile "$server_deb" | tar -xO ./conffiles | grep -x /etc/default/lantuo-server > /dev/null \
  || fail "/etc/default/lantuo-server is not a conffile"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  gzip -t "$page" || fail "$page is not gzip"
done

desktop-file-validate "$root/usr/share/applications/lantuo.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.lantuo.lantuo.metainfo.xml"
# verify wants the program at its path: a copy of the unit runs the unpacked one.
mkdir "$root/unit"
sed "s#=/usr/bin/lantuo-server#=$root/usr/bin/lantuo-server#" \
  "$root/usr/lib/systemd/system/lantuo-server.service" > "$root/unit/lantuo-server.service"
systemd-analyze verify --man=no "$root/unit/lantuo-server.service"
lintian_status=0
lintian_out=$(lintian --fail-on error "$client_deb" "$server_deb" 2>&1) || lintian_status=$?
grep -v 'running with root privileges' <<<"$lintian_out" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors"

# The completion offers the program's own commands and options.
completion=$(PATH="$root/usr/bin:$PATH" bash -c '
  source "$1"
  COMP_WORDS=(lantuo-cli qu); COMP_CWORD=1; _lantuo_cli; echo "${COMPREPLY[*]}"
  COMP_WORDS=(lantuo-cli alerts --f); COMP_CWORD=2; _lantuo_cli; echo "${COMPREPLY[*]}"' _ \
  "$root/usr/share/bash-completion/completions/lantuo-cli")
[ "$completion" = $'quote\n--follow' ] || fail "bash completion offered: $completion"

# The programs run from the unpacked tree.
"$root/usr/bin/lantuo-cli" --help | grep '^commands:' > /dev/null || fail "lantuo-cli --help"
"$root/usr/bin/lantuo-server" --help | grep '^Usage: lantuo-server' > /dev/null || fail "lantuo-server --help"
log="$root/server.log"
"$root/usr/bin/lantuo-server" --market --port 0 --data "$root/data" >"$log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
  grep -q 'listening on' "$log" && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
grep 'listening on' "$log" || { cat "$log"; fail "lantuo-server did not start"; }
kill -TERM "$server_pid"
status=0
wait "$server_pid" || status=$?
server_pid=""
[ "$status" -eq 0 ] && grep -q 'stopped' "$log" || { cat "$log"; fail "lantuo-server did not stop cleanly on SIGTERM ($status)"; }
[ -s "$root/data/lantuo-server.sqlite" ] || fail "lantuo-server left no data file"

echo "check-packages: ok (${debs[*]})"
