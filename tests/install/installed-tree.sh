#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under a prefix of its own and checks
# that exactly the expected files land there and that each passes its validator.
# Usage: installed-tree.sh BUILD_DIR EXPECTED_FILES VERSION
set -euo pipefail
build=$1
expected=$2
version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=/opt/zumbel

DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >/dev/null
root=$scratch$prefix

# Exactly the listed files: a missing one or a stray one are both faults.
diff -u "$expected" <(cd "$root" && find . -type f -printf '%P\n' | sort)
[ -x "$root/games/zumbel" ] || { echo "games/zumbel is not executable" >&2; exit 1; }

desktop-file-validate "$root/share/applications/io.github.zumbel.Zumbel.desktop"
"$(dirname "$0")"/appstream-valid.sh validate "$root/share/metainfo/io.github.zumbel.Zumbel.metainfo.xml"
# The tree check also finds the desktop entry that the metainfo names as its launchable.
"$(dirname "$0")"/appstream-valid.sh validate-tree "$root"

# The PNG header holds the width and height as big-endian words at bytes 16..23.
size=$(od -An -tu1 -j16 -N8 "$root/share/icons/hicolor/32x32/apps/io.github.zumbel.Zumbel.png" | tr -s ' ')
[ "$size" = " 0 0 0 32 0 0 0 32" ] || { echo "the 32x32 icon is not 32x32:$size" >&2; exit 1; }

page=$root/share/man/man6/zumbel.6.gz
warnings=$(LANG=C.UTF-8 MANWIDTH=80 MANROFFSEQ='' man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "man page warnings:" >&2; echo "$warnings" >&2; exit 1; }
# whatis and apropos read the NAME line through the same parser.
lexgrog "$page" | grep -q ': "zumbel - ' || { echo "man page NAME line not found" >&2; exit 1; }
# A new version needs its own entry in both, newest first.
changelog=$(zcat "$root/share/doc/zumbel/changelog.gz" | sed -n '1s/^zumbel (\([^)]*\)).*/\1/p')
[ "$changelog" = "$version" ] || { echo "the changelog's newest entry is '$changelog', not $version" >&2; exit 1; }
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$root/share/metainfo/io.github.zumbel.Zumbel.metainfo.xml" | head -n1)
[ "$release" = "$version" ] || { echo "the metainfo's newest release is '$release', not $version" >&2; exit 1; }
echo "installed tree under $prefix is complete and valid"
