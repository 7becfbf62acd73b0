#!/usr/bin/env bash
# tvphost reads each replay as few times as the plug-in interface allows: listing a folder, it
# opens every file once itself (size, date, leading bytes) and a plug-in opens a file once more,
# by path, only for the row of a file its test accepted. A file shorter than a plug-in's test
# goes to that plug-in by path and is left out here.
#   opens_per_file.sh DIST_DIR OPEN_LOG_LIBRARY
set -euo pipefail
dist=${1:?usage: opens_per_file.sh DIST_DIR OPEN_LOG_LIBRARY}
library=${2:?usage: opens_per_file.sh DIST_DIR OPEN_LOG_LIBRARY}
if [[ ! -x "$dist/tvphost" || ! -x "$dist/write_samples" || ! -f "$library" ]]; then
  echo "opens_per_file: no tvphost, write_samples or $library; build the linux preset first"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/pellan-opens.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$dist/write_samples" "$work/samples" >/dev/null
mkdir "$work/plugins"
cp "$dist"/*.tvp "$work/samples/version-files"/* "$work/plugins/"
PELLAN_OPEN_LOG="$work/opens.txt" LD_PRELOAD="$library" \
  "$dist/tvphost" --plugins "$work/plugins" --format csv --output "$work/csv" \
  "$work/samples/replays" "$work/samples/edge-cases" "$work/samples/version-files" >/dev/null
cat "$work/csv"/*.csv >"$work/listing.csv"

# The most leading bytes any plug-in's test reads: files at least that long are tested in memory.
longest_test=60
status=0
listed=0
for file in "$work/samples"/*/*; do
  name=$(basename "$file")
  (($(stat -c %s "$file") >= longest_test)) || continue
  opens=$(grep -cxF "$file" "$work/opens.txt" || true)
  if grep -q ",$name," "$work/listing.csv"; then
    listed=$((listed + 1))
    expected=2  # tvphost's own open and the plug-in's GetFileInfoList
  else
    expected=1
  fi
  if ((opens != expected)); then
    echo "opens_per_file: $name opened $opens times, expected $expected"
    status=1
  fi
done
if ((listed == 0)); then
  echo "opens_per_file: no sample was listed; the check saw nothing"
  status=1
fi
((status == 0)) && echo "opens_per_file: every sample opened once, and once more by a plug-in when listed ($listed listed)"
exit $status
