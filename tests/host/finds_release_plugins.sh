#!/usr/bin/env bash
# tvphost finds the plug-ins where the release puts them: without --plugins it loads the *.tvp
# files of its own folder, else those of the folder above it (the archive's tools\ holds only
# tvphost); a folder with plug-ins of its own wins over the one above.
#   finds_release_plugins.sh DIST_DIR
set -euo pipefail
dist=${1:?usage: finds_release_plugins.sh DIST_DIR}
if [[ ! -x "$dist/tvphost" ]]; then
  echo "finds_release_plugins: $dist has no tvphost; build the linux preset first"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/pellan-release-plugins.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "finds_release_plugins: $*"; status=1; }
plugins_listed() { "$1" --format json 2>/dev/null | grep -o '"file": *"[^"]*\.tvp"' | sed 's/.*"\([^"]*\)"$/\1/' | sort | tr '\n' ' '; }

# The archive's layout: the plug-ins, and tvphost in tools/.
mkdir -p "$work/release/tools"
cp "$dist"/*.tvp "$work/release/"
cp "$dist/tvphost" "$work/release/tools/"
expected=$(cd "$dist" && ls *.tvp | sort | tr '\n' ' ')
[[ "$(plugins_listed "$work/release/tools/tvphost")" == "$expected" ]] ||
  fail "tools/tvphost loads '$(plugins_listed "$work/release/tools/tvphost")', not the release's '$expected'"

# A plug-in beside tvphost is the one it loads.
mkdir -p "$work/own/tools"
cp "$dist"/*.tvp "$work/own/"
cp "$dist/varesk.tvp" "$dist/tvphost" "$work/own/tools/"
[[ "$(plugins_listed "$work/own/tools/tvphost")" == "varesk.tvp " ]] ||
  fail "tvphost with a plug-in of its own loads '$(plugins_listed "$work/own/tools/tvphost")'"

# No plug-in beside it or above it: it says so and fails.
mkdir -p "$work/none/tools"
cp "$dist/tvphost" "$work/none/tools/"
if "$work/none/tools/tvphost" >"$work/out.txt" 2>&1; then fail "tvphost without plug-ins succeeded"; fi
grep -q "no \*.tvp plug-in files" "$work/out.txt" || fail "tvphost without plug-ins said: $(cat "$work/out.txt")"
exit $status
