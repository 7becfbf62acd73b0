#!/usr/bin/env bash
# tvphost lists no leftover of an interrupted save (".pellan-<letters or digits>", with ".tmp"
# or ".bak" as the Windows build writes them, and the longer ".<replay>.pellan-save-<n>" of
# earlier versions), even when it holds a whole replay; a file that only resembles one (no
# leading dot) is listed like any other file.
#   skips_save_leftovers.sh DIST_DIR
set -euo pipefail
dist=${1:?usage: skips_save_leftovers.sh DIST_DIR}
if [[ ! -x "$dist/tvphost" || ! -x "$dist/write_samples" ]]; then
  echo "skips_save_leftovers: $dist has no tvphost or write_samples; build the linux preset first"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/pellan-leftovers.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$dist/write_samples" "$work/samples" >/dev/null
mkdir "$work/plugins" "$work/replays"
cp "$dist"/*.tvp "$work/plugins/"
n=0
for replay in varesk_01.rpy REPLAY011.REP; do
  sample=$(echo "$work/samples"/*/"$replay")
  n=$((n + 1))
  cp "$sample" "$work/replays/"
  cp "$sample" "$work/replays/.pellan-k3x9q$n"
  cp "$sample" "$work/replays/.pellan-00z$n.tmp"
  cp "$sample" "$work/replays/.pellan-00z$n.bak"
  cp "$sample" "$work/replays/.$replay.pellan-save-123456"
  cp "$sample" "$work/replays/.$replay.pellan-save-987654321.tmp"
  cp "$sample" "$work/replays/$replay.pellan-save-123456"
done
"$dist/tvphost" --plugins "$work/plugins" --probe "$work/replays" >"$work/probe.txt"
status=0
for replay in varesk_01.rpy REPLAY011.REP; do
  for listed in "$replay" "$replay.pellan-save-123456"; do
    if ! grep -q "^file $listed (" "$work/probe.txt"; then
      echo "skips_save_leftovers: $listed is missing from the probe"
      status=1
    fi
  done
done
if grep -n '^file \.' "$work/probe.txt"; then
  echo "skips_save_leftovers: tvphost listed a save's leftover (above)"
  status=1
fi
exit $status
