#!/usr/bin/env bash
# Runs the dialog tests of one Windows build under wine on a virtual X display (Xvfb), with the
# Japanese ANSI code page 932. PELLAN_ARCH=win64 (default) or win32 and the other variables of
# scripts/wine-env.sh. Build first: cmake --preset win64 && cmake --build build/win64 (or win32).
# Extra arguments go to the test program (e.g. --gtest_filter=...). A run that hangs fails.
# Exit status: 0 passed, 77 not available here, other values failed.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
exe="$PELLAN_BUILD/tests/dialogs/pellan_dialog_tests.exe"
[[ -f "$exe" && -d "$PELLAN_DIST" ]] ||
  not_available "no $exe or $PELLAN_DIST: build the $PELLAN_ARCH preset first"

wine_start_display
wine_boot
echo "run-dialog-tests: $PELLAN_ARCH, prefix $WINEPREFIX, display $DISPLAY, plug-ins $(to_windows_path "$PELLAN_DIST")"
status=0
wine_run "$wine_tmp/test.log" "$wine_tmp/test.log" "$exe" "$@" "$(to_windows_path "$PELLAN_DIST")" || status=$?
report_gtest_run "$status" "$wine_tmp/test.log"
