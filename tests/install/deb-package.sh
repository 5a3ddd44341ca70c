#!/usr/bin/env bash
# Packs the build as a .deb, checks it with lintian, installs it on this machine,
# starts the installed game on $DISPLAY, and purges the package again.
# Usage: deb-package.sh BUILD_DIR EXPECTED_FILES VERSION
set -euo pipefail
build=$1
expected=$2
version=$3
skip=77
title='Zumbel játék'

[ "$(id -u)" -eq 0 ] || { echo "skipped: installing a package needs root"; exit $skip; }
[ -n "${DISPLAY:-}" ] || { echo "skipped: DISPLAY is not set"; exit $skip; }
if dpkg-query -W -f='${Status}' zumbel 2>/dev/null | grep -q installed; then
  echo "skipped: a zumbel package is already installed here; leaving it alone"
  exit $skip
fi

scratch=$(mktemp -d)
game=
installed=
# dpkg, waiting as apt does while another package manager on the machine holds its lock,
# for at most 10 min; when it fails, says what ran, how it ended and what it printed last.
dpkg_waiting() {
  local deadline=$((SECONDS + 600)) status
  while :; do
    status=0
    dpkg "$@" >"$scratch/dpkg.log" 2>&1 || status=$?
    [ "$status" -ne 0 ] && grep -q 'locked by another process' "$scratch/dpkg.log" &&
      [ $SECONDS -lt $deadline ] || break
    sleep 1
  done
  [ "$status" -eq 0 ] && return 0
  echo "'dpkg $*' ended with status $status; its last output:" >&2
  tail -n 20 "$scratch/dpkg.log" >&2
  return "$status"
}
cleanup() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; fi
  if [ -n "$installed" ]; then dpkg_waiting --purge zumbel || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "$*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$scratch/zumbel_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(cd "$scratch" && echo *.deb)"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = zumbel ] || fail "Package: $(field Package)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
field Depends | grep -Eq '(^|, )libfltk1\.3( |,|$)' || fail "Depends lacks FLTK: $(field Depends)"
! field Depends | grep -q -- '-dev' || fail "Depends names a -dev package: $(field Depends)"
diff -u <(sed 's|^|usr/|' "$expected") \
        <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)
# Any error or warning of the default profile fails; its note on running as root is no finding.
findings=$(lintian --fail-on error,warning "$deb" 2>&1) ||
  fail "lintian on $(basename "$deb"):"$'\n'"$(grep -v '^running with root privileges' <<<"$findings")"

installed=yes
dpkg_waiting -i "$deb" || fail "dpkg could not install $(basename "$deb")"
while read -r f; do [ -f "/usr/$f" ] || fail "dpkg -i left out /usr/$f"; done <"$expected"

xwininfo -name "$title" >/dev/null 2>&1 && fail "a '$title' window is on $DISPLAY before the start"
/usr/games/zumbel &
game=$!
window=
for _ in $(seq 100); do
  kill -0 "$game" 2>/dev/null || fail "/usr/games/zumbel exited before mapping its window"
  info=$(xwininfo -name "$title" 2>/dev/null) && grep -q 'Map State: IsViewable' <<<"$info" &&
    { window=$(awk '/Window id:/ {print $4}' <<<"$info"); break; }
  sleep 0.1
done
[ -n "$window" ] || fail "no mapped '$title' window within 10 s"
owner=$(xprop -id "$window" _NET_WM_PID | awk '{print $3}')
[ "$owner" = "$game" ] || fail "the '$title' window belongs to pid $owner, not $game"
kill "$game"
wait "$game" 2>/dev/null || true
game=

dpkg_waiting --purge zumbel || fail "dpkg could not purge zumbel"
installed=
while read -r f; do [ ! -e "/usr/$f" ] || fail "purge left /usr/$f"; done <"$expected"
echo "$(basename "$deb") installs, starts on $DISPLAY, and purges cleanly"
