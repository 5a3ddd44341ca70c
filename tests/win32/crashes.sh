#!/usr/bin/env bash
# Usage: crashes.sh COMMAND...
# Passes only when the command, a program that writes through a null pointer
# under Wine, ends through that crash: Wine reports the page fault at address 0
# and ends it with the access violation's code, 0xC0000005, whose low byte is the
# exit status. Wine missing, a prefix that fails to set up, or a program that
# returns, fails it.
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# Bounded, so a crash that opens a dialog and waits fails with a message of its own.
timeout -k 5 30 "$@" 2>"$log" || status=$?
cat "$log" >&2
[ "$status" -ne 124 ] && [ "$status" -ne 137 ] ||
  { echo "crashes.sh: '$*' had not ended 30 s after its start" >&2; exit 1; }
[ "$status" -eq 5 ] || { echo "crashes.sh: ended with status $status, not the access violation's 5" >&2; exit 1; }
grep -q 'Unhandled page fault on write access to 0*0 ' "$log" ||
  { echo "crashes.sh: Wine reported no page fault on a write to address 0" >&2; exit 1; }
echo "crashes.sh: crashed on the write through a null pointer"
