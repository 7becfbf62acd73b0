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
# Under the 32-bit emulator, wine's X11 driver sometimes ends a run with an X protocol error
# (BadWindow on X_UnmapWindow, the same request each time) in the middle of a test that passes
# otherwise, and then does so on every run in that prefix and display; once, on a machine busy
# with other builds, the first editor's window never came up and the run hung until the time
# limit. That is the emulation, not a dialog: such a run, with no failed test in it, runs once
# more in a fresh prefix on a fresh display, and its log stays in the output. A test that
# failed is never retried, and a second such run fails.
stopped=
if grep -q '^X Error of failed request' "$wine_tmp/test.log"; then
  stopped="wine's X11 driver stopped the run on an X protocol error"
elif ((status == 124)); then
  stopped="the run hung"
fi
if ((status)) && [[ -z ${PELLAN_DIALOG_RETRY:-} && -n $stopped ]] && ! grep -q '^\[  FAILED  \]' "$wine_tmp/test.log"; then
  cat "$wine_tmp/test.log"
  echo "$script_name: $stopped; once more in a fresh prefix" >&2
  status=0
  env -u WINEPREFIX -u DISPLAY PELLAN_DIALOG_RETRY=1 bash "$0" "$@" || status=$?
  exit "$status"
fi
report_gtest_run "$status" "$wine_tmp/test.log"
