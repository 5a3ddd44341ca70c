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
# Every step is bounded, so a hang fails the test instead of stalling the run. The bounds
# are for hangs only: with both cores busy a Wine program can take a minute to start,
# and making the prefix several.
win() { timeout 120 "$wine_run" "$root" "$@"; }
# Runs a step with its output kept aside; when it fails, says what ran, how it ended and
# what it printed last, so that the log alone tells a fault of the game from the machine's.
step() {
  local status=0
  "$@" >"$root/step.log" 2>&1 || status=$?
  [ "$status" -eq 0 ] && return 0
  echo "'$*' ended with status $status$([ "$status" -ne 124 ] || echo ', its time limit run out'); its last output:" >&2
  tail -n 20 "$root/step.log" >&2
  return "$status"
}
# Wine's answer to a question, which must come and not be empty.
ask() {
  local answer status=0
  answer=$(win "$@" 2>"$root/ask.log") || status=$?
  [ "$status" -eq 0 ] && [ -n "$answer" ] ||
    fail "'$*' ended with status $status, answering '$answer'; its last errors: $(tail -n 5 "$root/ask.log")"
  tr -d '\r' <<<"$answer"
}
# Whether a registry key is there; reg says no with 1, and anything else is a failed step.
has_key() {
  local status=0
  win reg query "$1" >"$root/query.log" 2>&1 || status=$?
  [ "$status" -le 1 ] ||
    fail "'reg query $1' ended with status $status; its last output: $(tail -n 5 "$root/query.log")"
  return "$status"
}
game=
cleanup() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; fi
  # Stopping the prefix's server also ends whatever still runs in it.
  stop_server
  rm -rf "$root"
}
stop_server() {
  timeout 60 "$wine_run" "$root" --stop || echo "the prefix's Wine server had not stopped within 60 s" >&2
}
# A run that was killed leaves its server, kept until told to stop.
stop_server
rm -rf "$root"
mkdir -p "$root/packages"
trap cleanup EXIT

# Stripping stamps each copy of the program with the time unless told one, and the zip's
# and the installer's copies are stripped apart.
SOURCE_DATE_EPOCH=$(date +%s) timeout 600 cpack --config "$build/CPackConfig.cmake" -B "$root/packages" >"$root/cpack.log" 2>&1 ||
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

step timeout 600 "$wine_run" "$root" --start || fail "Wine could not make the prefix or start its server"
# Windows paths from the prefix itself, and their places on this side.
folder() { ask cmd /c echo "%$1%"; }
unix() { ask winepath -u "$1" | sed 's|/$||'; }
drive_c=$(unix 'C:\')
temp=$(unix "$(folder TEMP)")
programs=$(folder LOCALAPPDATA)'\Programs'
install_dir=$programs'\zumbel'
game_exe=$install_dir'\zumbel.exe'
uninstaller=$install_dir'\uninstall.exe'
shortcut=$(folder APPDATA)"\\Microsoft\\Windows\\Start Menu\\Programs\\$title.lnk"

# The uninstaller runs from a copy in Temp that Windows deletes at its next start.
files() { find "$drive_c/" -path "${temp%/}" -prune -o -print | sed "s|^$drive_c||" | sort; }
# The user's registry into the file $1. Wine keeps its own state under Software\Wine, and
# running the game adds to it. Each export goes to a new file and counts only when reg ended
# well and wrote the whole of it: a failed one must not pass for the one before.
user_registry() {
  local export=$root/hkcu.reg
  rm -f "$export"
  step win reg export HKCU "$export" /y || fail "reg could not export the user's registry"
  iconv -f UTF-16 -t UTF-8 "$export" | tr -d '\r' >"$export.txt" ||
    fail "reg's export of the user's registry is not UTF-16"
  head -n 2 "$export.txt" | cmp -s - <(printf 'Windows Registry Editor Version 5.00\n\n') &&
    grep -qx '\[HKEY_CURRENT_USER\\Software\\Wine\]' "$export.txt" ||
    fail "reg's export of the user's registry is cut short: $(head -c 300 "$export.txt")"
  awk '/^\[/ { wine = index($0, "[HKEY_CURRENT_USER\\Software\\Wine") == 1 } !wine' "$export.txt" >"$1"
}
files >"$root/files.before"
programs_was_there=$([ -d "$(unix "$programs")" ] && echo yes || true)
list_was_there=
if has_key "$list"; then list_was_there=yes; fi
user_registry "$root/registry.before"

step win "$installer" /S || fail "the silent install failed"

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
user_registry "$root/registry.installed"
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
) <(diff "$root/registry.before" "$root/registry.installed" | sed -n 's/^> //p' | grep .) ||
  fail "the install wrote other registry values than its uninstall entry"
has_key "${key/HKCU/HKLM}" && fail "the install wrote a machine-wide uninstall entry"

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
# A leftover is named by its process: the test that started it marks its environment.
whose() {
  local pid mark
  pid=$(xprop -id "$1" _NET_WM_PID 2>/dev/null | awk '/=/ {print $3}')
  [ -n "$pid" ] && [ -r "/proc/$pid/environ" ] || { echo "a process that has no _NET_WM_PID or has ended"; return; }
  mark=$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^ZUMBEL_STARTED_BY=//p')
  echo "process $pid ('$(tr '\0' ' ' <"/proc/$pid/cmdline" | sed 's/ *$//')'), started by ${mark:-no test that marks its programs}"
}
if leftover=$(xwininfo -name "$title" 2>/dev/null | awk '/Window id:/ {print $4}') && [ -n "$leftover" ]; then
  fail "a '$title' window is on $DISPLAY before the start, of $(whose "$leftover")"
fi
ZUMBEL_STARTED_BY=win32_install win "$game_exe" &
game=$!
window=
deadline=$((SECONDS + 120))
while [ $SECONDS -lt $deadline ]; do
  if ! kill -0 "$game" 2>/dev/null; then
    code=0
    wait "$game" || code=$?
    game=
    fail "the game ended with code $code before mapping its window"
  fi
  info=$(xwininfo -name "$title" 2>/dev/null) && grep -q 'Map State: IsViewable' <<<"$info" &&
    { window=$(awk '/Window id:/ {print $4}' <<<"$info"); break; }
  sleep 0.1
done
[ -n "$window" ] || fail "no mapped '$title' window within 120 s"
owner=$(xprop -id "$window" _NET_WM_PID | awk '{print $3}')
# Wine writes the Windows command line over the process's own, padded with blanks.
command=$(tr '\0' ' ' <"/proc/$owner/cmdline" | sed 's/ *$//')
[ "$command" = "$game_exe" ] || fail "the '$title' window belongs to '$command', not the installed game"
# Without /f, taskkill asks the game's windows to close, as the close box does.
step win taskkill /im zumbel.exe || fail "taskkill could not ask the game to close"
code=0
wait "$game" || code=$?
game=
[ "$code" = 0 ] || fail "the game ended with code $code after its window was asked to close"

step win "$uninstaller" /S || fail "the silent uninstall failed"
# The uninstaller hands its work to its copy in Temp and returns at once: the prefix is
# looked at until it is as it was before the install, or the bound runs out.
deadline=$((SECONDS + 60))
while :; do
  files >"$root/files.after"
  user_registry "$root/registry.after"
  cmp -s "$root/files.before" "$root/files.after" && cmp -s "$root/registry.before" "$root/registry.after" && break
  [ $SECONDS -lt $deadline ] || break
done
diff -u "$root/files.before" "$root/files.after" ||
  fail "the uninstall left files behind, 60 s after the uninstaller returned"
diff -u "$root/registry.before" "$root/registry.after" ||
  fail "the uninstall left registry values behind, 60 s after the uninstaller returned"
echo "$name.zip holds $(paste -sd' ' "$package_files"); $name.exe installs, starts the game and uninstalls cleanly under Wine"
