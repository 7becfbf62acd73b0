#!/usr/bin/env bash
# The Linux build and a Windows build of every plug-in must answer byte for byte the same:
# tvphost --probe records every answer of every plug-in over the sample replays, once through
# dlopen and once under wine through LoadLibraryA, and the two records must be equal. The
# Windows build is PELLAN_ARCH (win64 by default, or win32; see scripts/wine-env.sh); run it for
# both and Linux = win32 = win64. Exit status: 0 equal, 77 not available here, 1 different.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
linux="$pellan_root/dist/linux"
[[ -x "$PELLAN_DIST/tvphost.exe" && -x "$linux/tvphost" && -x "$linux/write_samples" ]] ||
  not_available "build dist/linux and $PELLAN_DIST first (scripts/build-all.sh)"

wine_boot
"$linux/write_samples" "$wine_tmp/samples" >/dev/null
# Each build's plug-ins with the sample version files beside them and no settings file.
mkdir "$wine_tmp/linux-plugins" "$wine_tmp/windows-plugins"
cp "$linux"/*.tvp "$wine_tmp/samples/version-files"/* "$wine_tmp/linux-plugins/"
cp "$PELLAN_DIST"/*.tvp "$wine_tmp/samples/version-files"/* "$wine_tmp/windows-plugins/"
# Every sample file: the replays a game writes, the edge cases and the version files.
folders=("$wine_tmp/samples/replays" "$wine_tmp/samples/edge-cases" "$wine_tmp/samples/version-files")
windows_folders=()
for folder in "${folders[@]}"; do windows_folders+=("$(to_windows_path "$folder")"); done
"$linux/tvphost" --plugins "$wine_tmp/linux-plugins" --probe "${folders[@]}" >"$wine_tmp/linux.txt"
status=0
wine_run "$wine_tmp/windows.txt" "$wine_tmp/wine.log" "$PELLAN_DIST/tvphost.exe" --plugins "$(to_windows_path "$wine_tmp/windows-plugins")" \
  --probe "${windows_folders[@]}" || status=$?
if ((status)); then
  head -40 "$wine_tmp/wine.log"
  echo "compare-builds: tvphost.exe of $PELLAN_ARCH ended with $status"
  exit 1
fi
if ! diff -u "$wine_tmp/linux.txt" "$wine_tmp/windows.txt" >"$wine_tmp/diff.txt"; then
  head -40 "$wine_tmp/diff.txt"
  echo "compare-builds: the Linux and $PELLAN_ARCH builds answer differently"
  exit 1
fi
echo "compare-builds: Linux = $PELLAN_ARCH, $(grep -c '^file ' "$wine_tmp/linux.txt") probes agree byte for byte"
