#!/usr/bin/env bash
# Runs the dialog tests of one Windows build under wine on a virtual X display (Xvfb), with the
# Japanese ANSI code page 932. PELLAN_ARCH=win64 (default) or win32 and the other variables of
# scripts/wine-env.sh. Build first: cmake --preset win64 && cmake --build build/win64 (or win32).
# Extra arguments go to the test program (e.g. --gtest_filter=...). A run that hangs fails.
# Exit status: 0 passed, 77 not available here, other values failed.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
source "$(dirname "$0")/rerun-rule.sh"
exe="$PELLAN_BUILD/tests/dialogs/pellan_dialog_tests.exe"
[[ -f "$exe" && -d "$PELLAN_DIST" ]] ||
  not_available "no $exe or $PELLAN_DIST: build the $PELLAN_ARCH preset first"

wine_start_display
wine_boot
echo "run-dialog-tests: $PELLAN_ARCH, prefix $WINEPREFIX, display $DISPLAY, plug-ins $(to_windows_path "$PELLAN_DIST")"
status=0
wine_run "$wine_tmp/test.log" "$wine_tmp/test.log" "$exe" "$@" "$(to_windows_path "$PELLAN_DIST")" || status=$?
# Under the 32-bit emulator, wine's X11 driver sometimes ends a run with an X protocol error
# (BadWindow on X_UnmapWindow, the same request each time) in the middle of a test that passes
# otherwise, and then does so on every run in that prefix and display: such a run, with no
# failed test in it, runs once more in a fresh prefix on a fresh display (scripts/rerun-rule.sh).
rerun_if_emulator_fault "$status" "$wine_tmp/test.log" "$0" "$@"
report_gtest_run "$status" "$wine_tmp/test.log"
