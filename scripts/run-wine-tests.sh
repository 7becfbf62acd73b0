#!/usr/bin/env bash
# Runs the Windows export tests under wine against the plug-in files of one build, as a Japanese
# Windows loads them (LoadLibraryA, ANSI code page 932). PELLAN_ARCH=win64 (default) or win32
# and the other variables of scripts/wine-env.sh. Build first: cmake --preset win64 &&
# cmake --build build/win64 (or win32). Extra arguments go to the test program
# (e.g. --gtest_filter=...). A failed win32 run that shows an emulator fault and no failed test
# runs once more in a fresh prefix (scripts/rerun-rule.sh).
# Exit status: 0 passed, 77 not available here, other values failed.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
source "$(dirname "$0")/rerun-rule.sh"
exe="$PELLAN_BUILD/tests/exports/pellan_export_tests.exe"
[[ -f "$exe" && -d "$PELLAN_DIST" ]] ||
  not_available "no $exe or $PELLAN_DIST: build the $PELLAN_ARCH preset first"

wine_boot
echo "run-wine-tests: $PELLAN_ARCH, prefix $WINEPREFIX, plug-ins $(to_windows_path "$PELLAN_DIST")"
status=0
wine_run "$wine_tmp/test.log" "$wine_tmp/test.log" "$exe" "$@" "$(to_windows_path "$PELLAN_DIST")" || status=$?
rerun_if_emulator_fault "$status" "$wine_tmp/test.log" "$0" "$@"
report_gtest_run "$status" "$wine_tmp/test.log"
