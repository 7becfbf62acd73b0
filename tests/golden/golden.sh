#!/usr/bin/env bash
# What every plug-in answers, compared with the committed record in this folder: the listing of
# revisions, information strings and columns, tvphost --probe over the sample replays, and
# tvphost's CSV listing of a folder of them (the rows a host shows, its own columns included),
# one file per plug-in, each shown after a line with its name.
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
work=$(mktemp -d "${TMPDIR:-/tmp}/pellan-golden.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$dist/write_samples" "$work/samples" >/dev/null
folders=(replays edge-cases version-files)
# In this order in the records; a folder the sample writer makes beyond these must be added.
made=$(cd "$work/samples" && LC_ALL=C ls -d -- */ | tr -d / | LC_ALL=C sort | tr '\n' ' ')
expected=$(printf '%s\n' "${folders[@]}" | LC_ALL=C sort | tr '\n' ' ')
if [[ $made != "$expected" ]]; then
  echo "golden: the sample writer made the folders $made; this script lists $expected"
  exit 1
fi
# The plug-ins with the sample version files beside them and no settings file: the defaults.
mkdir "$work/plugins"
cp "$dist"/*.tvp "$work/samples/version-files"/* "$work/plugins/"
"$dist/tvphost" --plugins "$work/plugins" >"$work/plugins.txt"
"$dist/tvphost" --plugins "$work/plugins" --probe "${folders[@]/#/$work/samples/}" >"$work/probe.txt"
# The listing runs on a copy, every file dated alike and the dates shown in UTC, so that the
# record does not depend on when it is made. Skarn is set to delete zero-byte replays there;
# the files the listing removed follow the table. The folder's own path is shown as <listed>.
mkdir "$work/listed" "$work/plugins-zero-delete"
cp -R "$work/samples"/. "$work/listed/"
TZ=UTC touch -d '2024-01-02 03:04:05' "$work/listed"/*/*
cp "$work/plugins"/* "$work/plugins-zero-delete/"
printf '[Skarn.tvp]\r\nZeroDelete=1\r\n' >"$work/plugins-zero-delete/pellan_tvp.ini"
{
  listed=$(cd "$work/listed" && pwd -P)
  TZ=UTC "$dist/tvphost" --plugins "$work/plugins-zero-delete" --format csv --output "$work/csv" \
    "${folders[@]/#/$listed/}" >/dev/null
  LC_ALL=C
  for table in "$work/csv"/*.csv; do
    echo "== $(basename "$table")"
    sed "s|$listed|<listed>|g" "$table"
  done
  echo
  echo "removed by the listing:"
  comm -23 <(cd "$work/samples" && LC_ALL=C ls -d */*) <(cd "$work/listed" && LC_ALL=C ls -d */*)
} >"$work/listing.txt"
status=0
for record in plugins.txt probe.txt listing.txt; do
  if $update; then
    cp "$work/$record" "$golden/$record"
  elif ! diff -u "$golden/$record" "$work/$record" >"$work/diff.txt"; then
    head -60 "$work/diff.txt"
    echo "golden: $record differs from tests/golden/$record (scripts/update-golden.sh rewrites it on purpose)"
    status=1
  fi
done
$update && echo "golden: wrote tests/golden/plugins.txt, probe.txt and listing.txt from $dist"
exit $status
