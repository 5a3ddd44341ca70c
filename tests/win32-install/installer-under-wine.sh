#!/usr/bin/env bash
# Packs the Windows build as a zip and an installer and checks the zip's contents.
# Then, under Wine in a fresh prefix on $DISPLAY: installs silently, checks the files,
# the Start-menu shortcut and the uninstall entry, starts the installed game and closes
# it, uninstalls silently, and checks that the prefix is as it was before the install.
# Usage: installer-under-wine.sh BUILD_DIR WINE_RUN WINE_ROOT PACKAGE_FILES VERSION
set -euo pipefail
build=$1
wine_run=$2
root=$3
package_files=$4
version=$5
skip=77
title='Zumbel játék'
name=zumbel-$version-win64
list='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
key=$list'\zumbel'

[ -n "${DISPLAY:-}" ] || { echo "skipped: DISPLAY is not set"; exit $skip; }
# Wine converts its arguments and its output, the shortcut's name among them, by the locale.
export LC_ALL=C.UTF-8

fail() { echo "$*" >&2; exit 1; }
# Every step is bounded, so a hang fails the test instead of stalling the run.
win() { timeout 60 "$wine_run" "$root" "$@"; }
game=
cleanup() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; fi
  # Stopping the prefix's server also ends whatever still runs in it.
  "$wine_run" "$root" --stop
  rm -rf "$root"
}
rm -rf "$root"
mkdir -p "$root/packages"
trap cleanup EXIT

# Stripping stamps each copy of the program with the time unless told one, and the zip's
# and the installer's copies are stripped apart.
SOURCE_DATE_EPOCH=$(date +%s) timeout 120 cpack --config "$build/CPackConfig.cmake" -B "$root/packages" >"$root/cpack.log" 2>&1 ||
  { cat "$root/cpack.log" >&2; fail "cpack failed"; }
zip=$root/packages/$name.zip
installer=$root/packages/$name.exe
[ -f "$zip" ] && [ -f "$installer" ] || fail "cpack made: $(cd "$root/packages" && echo *)"

diff -u <(sed "s|^|$name/|" "$package_files") <(unzip -Z1 "$zip" | grep -v '/$' | sort) ||
  fail "the zip holds other files than expected"
for text in README.txt LICENSE.txt; do
  unzip -p "$zip" "$name/$text" | awk '!/\r$/ { exit 1 }' || fail "$text has lines not ended by CR LF"
done
# Windows reads the rights a program asks for from its manifest.
grep -aq '<requestedExecutionLevel level="asInvoker"' "$installer" ||
  fail "the installer asks for more than the user's own rights"

win --start
# Windows paths from the prefix itself, and their places on this side.
folder() { win cmd /c echo "%$1%" | tr -d '\r'; }
unix() { win winepath -u "$1" | tr -d '\r' | sed 's|/$||'; }
drive_c=$(unix 'C:\')
temp=$(unix "$(folder TEMP)")
programs=$(folder LOCALAPPDATA)'\Programs'
install_dir=$programs'\zumbel'
game_exe=$install_dir'\zumbel.exe'
uninstaller=$install_dir'\uninstall.exe'
shortcut=$(folder APPDATA)"\\Microsoft\\Windows\\Start Menu\\Programs\\$title.lnk"

# The uninstaller runs from a copy in Temp that Windows deletes at its next start.
files() { find "$drive_c/" -path "${temp%/}" -prune -o -print | sed "s|^$drive_c||" | sort; }
# Wine keeps its own state under Software\Wine, and running the game adds to it.
user_registry() {
  win reg export HKCU "$root/hkcu.reg" /y >/dev/null
  iconv -f UTF-16 -t UTF-8 "$root/hkcu.reg" | tr -d '\r' |
    awk '/^\[/ { wine = index($0, "[HKEY_CURRENT_USER\\Software\\Wine") == 1 } !wine'
}
files >"$root/files.before"
programs_was_there=$([ -d "$(unix "$programs")" ] && echo yes || true)
list_was_there=$(win reg query "$list" >/dev/null 2>&1 && echo yes || true)
user_registry >"$root/registry.before"

win "$installer" /S || fail "the silent install ended with code $?"

expected_new() {
  [ -n "$programs_was_there" ] || unix "$programs"
  unix "$install_dir"
  while read -r f; do unix "$install_dir\\$f"; done < <(cat "$package_files"; echo uninstall.exe)
  unix "$shortcut"
}
diff -u <(expected_new | sed "s|^$drive_c||" | sort) <(comm -13 "$root/files.before" <(files)) ||
  fail "the install laid down other files than expected"
comm -23 "$root/files.before" <(files) | grep . && fail "the install removed files"
unzip -p "$zip" "$name/zumbel.exe" | cmp - "$(unix "$game_exe")" ||
  fail "the installer and the zip hold different programs"

# The uninstall entry, as the system's list of programs reads it.
reg_text() { sed 's/\\/\\\\/g; s/"/\\"/g'; }
reg_key() { echo "[${1/HKCU/HKEY_CURRENT_USER}]"; }
diff -u <([ -n "$list_was_there" ] || reg_key "$list"; cat <<REG
$(reg_key "$key")
"DisplayIcon"="$(reg_text <<<"$game_exe")"
"DisplayName"="$title"
"DisplayVersion"="$version"
"InstallLocation"="$(reg_text <<<"$install_dir")"
"NoModify"=dword:00000001
"NoRepair"=dword:00000001
"Publisher"="The Zumbel team"
"QuietUninstallString"="$(reg_text <<<"\"$uninstaller\" /S")"
"UninstallString"="$(reg_text <<<"\"$uninstaller\"")"
REG
) <(diff "$root/registry.before" <(user_registry) | sed -n 's/^> //p' | grep .) ||
  fail "the install wrote other registry values than its uninstall entry"
win reg query "${key/HKCU/HKLM}" >/dev/null 2>&1 && fail "the install wrote a machine-wide uninstall entry"

# The shortcut starts the installed program and shows its first icon, MAINICON.
lnk=$(unix "$shortcut")
flags=$(od -An -tu4 -j20 -N4 "$lnk")
(( flags & 0x2 )) && strings -a "$lnk" | grep -Fxq "$game_exe" ||
  fail "the shortcut does not start $game_exe"
(( flags & 0x40 )) && strings -el "$lnk" | grep -Fq "$game_exe" ||
  fail "the shortcut's icon is not taken from $game_exe"
[ "$(od -An -td4 -j56 -N4 "$lnk" | tr -d ' ')" = 0 ] || fail "the shortcut's icon is not the program's first"

# Started by its Windows path, not through the shortcut: Wine's start does not wait for
# what a shortcut starts, and the game's exit code is part of the test.
xwininfo -name "$title" >/dev/null 2>&1 && fail "a '$title' window is on $DISPLAY before the start"
win "$game_exe" &
game=$!
window=
deadline=$((SECONDS + 20))
while [ $SECONDS -lt $deadline ]; do
  kill -0 "$game" 2>/dev/null || fail "the game ended before mapping its window"
  info=$(xwininfo -name "$title" 2>/dev/null) && grep -q 'Map State: IsViewable' <<<"$info" &&
    { window=$(awk '/Window id:/ {print $4}' <<<"$info"); break; }
  sleep 0.1
done
[ -n "$window" ] || fail "no mapped '$title' window within 20 s"
owner=$(xprop -id "$window" _NET_WM_PID | awk '{print $3}')
# Wine writes the Windows command line over the process's own, padded with blanks.
command=$(tr '\0' ' ' <"/proc/$owner/cmdline" | sed 's/ *$//')
[ "$command" = "$game_exe" ] || fail "the '$title' window belongs to '$command', not the installed game"
# Without /f, taskkill asks the game's windows to close, as the close box does.
win taskkill /im zumbel.exe >/dev/null
code=0
wait "$game" || code=$?
game=
[ "$code" = 0 ] || fail "the game ended with code $code after its window was asked to close"

win "$uninstaller" /S || fail "the silent uninstall ended with code $?"
# The uninstaller hands its work to its copy in Temp and returns at once.
deadline=$((SECONDS + 20))
while [ $SECONDS -lt $deadline ]; do
  files | cmp -s - "$root/files.before" && user_registry | cmp -s - "$root/registry.before" && break
  sleep 0.2
done
diff -u "$root/files.before" <(files) || fail "the uninstall left files behind"
diff -u "$root/registry.before" <(user_registry) || fail "the uninstall left registry values behind"
echo "$name.zip holds $(paste -sd' ' "$package_files"); $name.exe installs, starts the game and uninstalls cleanly under Wine"
