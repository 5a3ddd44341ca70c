#!/bin/sh
# appstreamcli's strict check, less the one issue AppStream before 1.0 must raise:
# it calls <developer>, which 1.0 requires in place of <developer_name>, an unknown
# tag, and 1.x reports a <developer_name> as deprecated and the developer as missing.
# No metainfo passes both strictly; the one for 1.x is shipped.
# Usage: appstream-valid.sh validate FILE | validate-tree DIR
set -u
report=$(appstreamcli "$1" --no-net --strict "$2" 2>&1) && exit 0
case $(appstreamcli --version) in
  *"version: 0."*)
    issues=$(printf '%s\n' "$report" | sed -n 's/^ *[EWI]: [^ ]* //p')
    [ "$issues" = "unknown-tag developer" ] && exit 0 ;;
esac
printf '%s\n' "$report" >&2
exit 1
