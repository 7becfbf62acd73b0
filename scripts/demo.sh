#!/usr/bin/env bash
# The main job: install what is missing, build everything, write the sample replays and list
# them with tvphost as the host program would show them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build-all.sh
samples=build/samples
rm -rf "$samples"
dist/linux/write_samples "$samples"
# The plug-ins as a user installs them: the version files of Skarn and sundrel beside them.
plugins=build/demo-plugins
rm -rf "$plugins"
mkdir -p "$plugins"
cp dist/linux/*.tvp "$samples"/version-files/* "$plugins/"
host="dist/linux/tvphost --plugins $plugins"
echo
echo "== the plug-ins: $host"
$host
echo "== a replay folder as the games write it: $host $samples/replays"
$host "$samples/replays"
echo "The files made for the tests (damaged replays, values at the edges of each format) are in $samples/edge-cases."
echo
echo "Try next:"
echo "  # one replay: its row and both details texts"
echo "  $host $samples/replays/varesk_07.rpy"
echo "  # a setting: how varesk shows comments (then list the folder again)"
echo "  $host --settings varesk"
echo "  # edit that replay's comment in your editor (\$VISUAL or \$EDITOR)"
echo "  $host --edit $samples/replays/varesk_07.rpy"
echo "  # one CSV file per plug-in, for a spreadsheet"
echo "  $host --format csv --output build/csv $samples/replays"
