#!/usr/bin/env bash
# Runs the lantuo-server package under a real systemd, as an operator would: a minimal Debian 12
# tree is made with debootstrap and booted with systemd as PID 1 in its own namespaces; the
# package is installed there with apt, enabled, stopped, killed, removed, purged and installed
# again, and each step is checked through systemctl, the journal and HTTP.
#
# Usage: scripts/check-service-unit.sh [lantuo-server.deb]   (as root; builds the packages when
# no package is given). LANTUO_DEBIAN_MIRROR chooses the mirror for debootstrap.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "check-service-unit: $*" >&2; exit 1; }
say() { echo "check-service-unit: $*"; }

[ "$(id -u)" -eq 0 ] || fail "must run as root (it boots a systemd of its own)"
deb=${1:-}
if [ -z "$deb" ]; then
  deb=$(scripts/build-packages.sh | grep '/lantuo-server_')
fi
[ -f "$deb" ] || fail "no package: $deb"
mirror=${LANTUO_DEBIAN_MIRROR:-http://deb.debian.org/debian}

work=$(mktemp -d /var/tmp/lantuo-systemd.XXXXXX)
tree=$work/root
init_pid=""
cleanup() {
  # Killing PID 1 of the namespace ends every process in it; its mounts go with it.
  [ -n "$init_pid" ] && kill -9 "$init_pid" 2>/dev/null || true
  sleep 1
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

say "making a Debian 12 tree in $tree"
debootstrap --variant=minbase --include=systemd,systemd-sysv,dbus,curl,ca-certificates \
  bookworm "$tree" "$mirror" >"$work/debootstrap.log" 2>&1 \
  || { tail -20 "$work/debootstrap.log" >&2; fail "debootstrap failed"; }
cp /etc/resolv.conf "$tree/etc/resolv.conf"
cp "$deb" "$tree/var/tmp/lantuo-server.deb"

# The package's dependencies are fetched now, before systemd runs there, so that the checks
# below only install the package itself.
unshare --mount bash -c "
  set -e
  mount -t proc proc '$tree/proc'
  mount --rbind /dev '$tree/dev'
  chroot '$tree' apt-get update -q
  chroot '$tree' sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -q --download-only \
      /var/tmp/lantuo-server.deb'
" >"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log" >&2; fail "fetching the dependencies failed"; }

say "booting systemd"
# pivot_root rather than chroot: the kernel refuses user namespaces (PrivateUsers=) to a
# chrooted process.
setsid unshare --fork --pid --mount --uts --ipc bash -c "
  set -e
  mount --make-rprivate /
  mount --bind '$tree' '$tree'
  mount -t proc proc '$tree/proc'
  mount --rbind /sys '$tree/sys'
  mount --rbind /dev '$tree/dev'
  mount -t tmpfs tmpfs '$tree/run'
  mount -t tmpfs tmpfs '$tree/tmp'
  hostname lantuo-check
  cd '$tree'
  mkdir -p .oldroot
  pivot_root . .oldroot
  umount -l /.oldroot
  export container=lantuo-check
  exec /lib/systemd/systemd --system --log-target=null
" </dev/null >"$work/boot.log" 2>&1 &
unshare_pid=$!
for _ in $(seq 100); do
  init_pid=$(pgrep -P "$unshare_pid" -x systemd || true)
  [ -n "$init_pid" ] && break
  sleep 0.1
done
[ -n "$init_pid" ] || fail "systemd did not start: $(cat "$work/boot.log")"
inside() { nsenter -t "$init_pid" -m -p -u -i -w -r "$@"; }
state=""
for _ in $(seq 600); do
  # Until systemd has made its socket, systemctl cannot reach it.
  state=$(inside systemctl is-system-running 2>/dev/null || true)
  case $state in running | degraded) break ;; esac
  sleep 0.2
done
case $state in running | degraded) ;; *) fail "systemd did not come up: $state" ;; esac

apt_in() { inside env DEBIAN_FRONTEND=noninteractive apt-get "$@" -y -q >>"$work/apt.log" 2>&1; }
unit_state() { echo "$(inside systemctl is-enabled lantuo-server 2>/dev/null || true)/$(inside systemctl is-active lantuo-server || true)"; }
expect_state() { [ "$(unit_state)" = "$1" ] || fail "$2: the unit is $(unit_state), expected $1"; }
wants_link=/etc/systemd/system/multi-user.target.wants/lantuo-server.service

# A port nothing listens on (the tree shares this machine's network).
port_taken() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port=$((20000 + RANDOM % 20000))
while port_taken "$port"; do port=$((20000 + RANDOM % 20000)); done
base=http://127.0.0.1:$port
wait_up() {
  for _ in $(seq 100); do
    curl -s -o /dev/null "$base/gplogin.asp" && return 0
    sleep 0.1
  done
  fail "$1: nothing answers on $base"
}
journal() { inside journalctl -u lantuo-server --no-pager -o verbose "$@"; }

apt_in install /var/tmp/lantuo-server.deb || fail "apt install failed"
expect_state disabled/inactive "after install"
inside getent passwd lantuo-server >/dev/null || fail "no lantuo-server user"

say "enable --now on port $port"
inside sed -i "s/^LANTUO_PORT=.*/LANTUO_PORT=$port/" /etc/default/lantuo-server
inside systemctl enable --now lantuo-server >/dev/null 2>&1
wait_up "enable --now"
expect_state enabled/active "after enable --now"
journal | grep 'PRIORITY=6' >/dev/null || fail "the start line is not at the info level"

say "a committed write survives stop and start"
reply=$(curl -s -X POST --data 'gpdm=600000&gpmc=%C6%D6%B7%A2%D2%F8%D0%D0&tjly=unit%20check' \
  "$base/gpjg.asp" | iconv -f gbk -t utf-8)
echo "$reply" | grep '荐股成功' >/dev/null || fail "the recommendation was refused: $reply"
inside systemctl stop lantuo-server
[ "$(inside systemctl show -p Result --value lantuo-server)" = success ] \
  || fail "SIGTERM did not end the service cleanly"
inside systemctl start lantuo-server
wait_up "start"
curl -s "$base/gpjgshow.asp" | iconv -f gbk -t utf-8 | grep 'unit check' >/dev/null \
  || fail "the recommendation was lost across stop and start"

say "killed, it is started again"
inside kill -9 "$(inside systemctl show -p MainPID --value lantuo-server)"
sleep 3
wait_up "restart after SIGKILL"
[ "$(inside systemctl show -p NRestarts --value lantuo-server)" = 1 ] || fail "no restart after SIGKILL"

say "a programme is made and streamed under the unit's sandbox"
size=$(curl -s -m 120 -o "$work/review.ts" -w '%{http_code} %{content_type} %{size_download}' \
  "$base/tv/review/once")
read -r code type bytes <<<"$size"
[ "$code" = 200 ] && [ "$type" = video/mp2t ] && [ "$bytes" -gt 50000 ] \
  || fail "the programme was not streamed: $size"
[ "$(head -c 1 "$work/review.ts" | od -An -tx1 | tr -d ' ')" = 47 ] || fail "the stream is not MPEG-TS"

say "a warning reaches the journal at the warning level"
inside mkdir -p /run/systemd/system/lantuo-server.service.d
echo $'[Service]\nEnvironment=LANTUO_GST_LAUNCH=/nonexistent/gst-launch-1.0' \
  | inside tee /run/systemd/system/lantuo-server.service.d/check.conf >/dev/null
inside systemctl daemon-reload
inside systemctl restart lantuo-server
wait_up "restart with a missing tool"
code=$(curl -s -m 30 -o /dev/null -w '%{http_code}' "$base/tv/other")
[ "$code" = 503 ] || fail "a missing tool gave $code, not 503"
sleep 1
journal -p warning | grep 'MESSAGE=.*cannot start /nonexistent/gst-launch-1.0' >/dev/null \
  || fail "the warning is not in the journal at the warning level"
inside rm -r /run/systemd/system/lantuo-server.service.d
inside systemctl daemon-reload

exposure=$(inside systemd-analyze security lantuo-server --no-pager | tail -1)
say "$exposure"

say "remove keeps the enabling, purge forgets it with the data"
apt_in remove lantuo-server || fail "apt remove failed"
[ "$(inside systemctl is-active lantuo-server || true)" = inactive ] || fail "still running after remove"
inside test -L "$wants_link" || fail "remove dropped the operator's enabling"
apt_in purge lantuo-server || fail "apt purge failed"
inside test ! -L "$wants_link" || fail "purge left the enabling behind"
inside test ! -e /var/lib/lantuo-server || fail "purge left the data behind"
apt_in install /var/tmp/lantuo-server.deb || fail "apt install after purge failed"
expect_state disabled/inactive "after install following a purge"

say "ok"
