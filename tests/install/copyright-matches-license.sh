#!/usr/bin/env bash
# The machine-readable copyright, written by hand, says what LICENSE says: the
# same holders and years for every file, and the licence's text word for word.
# Usage: copyright-matches-license.sh COPYRIGHT LICENSE
set -euo pipefail
copyright=$1
license=$2
fail() { echo "$*" >&2; exit 1; }

[ "$(head -n1 "$license")" = "MIT License" ] ||
  fail "LICENSE is no longer the MIT licence, which debian/copyright calls Expat"

# A field's value and its continuation lines, from the paragraph that starts with `first`.
field() {
  awk -v first="$1" -v name="$2" 'BEGIN { paragraphStart = 1 }
    $0 == first && paragraphStart { inside = 1 }
    inside && $0 == "" { exit }
    { paragraphStart = $0 == "" }
    inside && index($0, name ": ") == 1 { taking = 1; print substr($0, length(name) + 3); next }
    inside && taking && /^ / { print substr($0, 2); next }
    { taking = 0 }' "$copyright"
}

holders=$(sed -n 's/^Copyright (c) //p' "$license")
[ -n "$holders" ] || fail "LICENSE names no copyright holder"
[ "$(field 'Files: *' Copyright)" = "$holders" ] ||
  fail "debian/copyright's holders are '$(field 'Files: *' Copyright)', LICENSE's '$holders'"
[ "$(field 'Files: *' License)" = Expat ] || fail "debian/copyright does not give all files the Expat licence"

# The stand-alone paragraph's text, with DEP-5's "." lines back as empty ones.
text=$(field 'License: Expat' License | sed '1d; s/^\.$//')
diff -u <(sed -n '/^Permission/,$p' "$license") <(printf '%s\n' "$text") ||
  fail "debian/copyright's Expat text differs from LICENSE's (above, - LICENSE + debian/copyright)"
echo "debian/copyright matches LICENSE"
