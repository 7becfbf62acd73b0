#!/usr/bin/env bash
# What every plug-in answers, compared with the committed record in this folder: the listing of
# revisions, information strings and columns, and tvphost --probe over the sample replays.
# A change of any answer shows up here as a diff to review; scripts/update-golden.sh rewrites
# the record on purpose.
#   golden.sh DIST_DIR            compare (exit 1 and the first lines of the diff on a change)
#   golden.sh --update DIST_DIR   write the record from DIST_DIR
set -euo pipefail
update=false
if [[ "${1:-}" == "--update" ]]; then update=true; shift; fi
dist=${1:?usage: golden.sh [--update] DIST_DIR}
golden=$(cd "$(dirname "$0")" && pwd)
if [[ ! -x "$dist/tvphost" || ! -x "$dist/write_samples" ]]; then
  echo "golden: $dist has no tvphost or write_samples; build the linux preset first"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$dist/write_samples" "$work/samples" >/dev/null
# The plug-ins with the sample version files beside them and no settings file: the defaults.
mkdir "$work/plugins"
cp "$dist"/*.tvp "$work/samples"/*Version.txt "$work/plugins/"
"$dist/tvphost" --plugins "$work/plugins" >"$work/plugins.txt"
"$dist/tvphost" --plugins "$work/plugins" --probe "$work/samples" >"$work/probe.txt"
status=0
for record in plugins.txt probe.txt; do
  if $update; then
    cp "$work/$record" "$golden/$record"
  elif ! diff -u "$golden/$record" "$work/$record" >"$work/diff.txt"; then
    head -60 "$work/diff.txt"
    echo "golden: $record differs from tests/golden/$record (scripts/update-golden.sh rewrites it on purpose)"
    status=1
  fi
done
$update && echo "golden: wrote tests/golden/plugins.txt and probe.txt from $dist"
exit $status
