#!/usr/bin/env bash
# Runs the dialog tests of one Windows build under wine on a virtual X display (Xvfb), with the
# Japanese ANSI code page 932, then the comment editor's tests once more with the ANSI code page
# 65001 (UTF-8), as on a Windows with the system-wide UTF-8 setting: a comment must survive OK
# unchanged whatever the system's code page; and once more at 144 DPI (150%), where the
# comment's font must scale with the dialog. PELLAN_ARCH=win64 (default) or win32 and the other variables of
# scripts/wine-env.sh. Build first: cmake --preset win64 && cmake --build build/win64 (or win32).
# Extra arguments go to the test program (e.g. --gtest_filter=...). A run that hangs fails: each
# pass may take 300 s (PELLAN_TEST_TIMEOUT; the slowest, on a loaded machine under the 32-bit
# emulator, takes some 100 s), and the windows on the display shortly before follow its log.
# Exit status: 0 passed, 77 not available here, other values failed.
set -euo pipefail
: "${PELLAN_TEST_TIMEOUT:=300}"
source "$(dirname "$0")/wine-env.sh"
source "$(dirname "$0")/rerun-rule.sh"
exe="$PELLAN_BUILD/tests/dialogs/pellan_dialog_tests.exe"
[[ -f "$exe" && -d "$PELLAN_DIST" ]] ||
  not_available "no $exe or $PELLAN_DIST: build the $PELLAN_ARCH preset first"

# The locale of the second pass, compiled into this run's own folder (LOCPATH): wine needs the
# system to know it, or it takes file names as ASCII (see the second pass below).
mkdir "$wine_tmp/locale"
localedef -i hi_IN -f UTF-8 "$wine_tmp/locale/hi_IN.UTF-8" >"$wine_tmp/localedef.log" 2>&1 ||
  [[ -f $wine_tmp/locale/hi_IN.UTF-8/LC_CTYPE ]] ||
  { cat "$wine_tmp/localedef.log" >&2; not_available "cannot make the hi_IN.UTF-8 locale (localedef, package locales)"; }

# The windows on the display 5 s before a pass's time is up (title, program, size, and whether
# each of the test program's is shown), to tell a dialog that never showed from one that nobody
# answered; after the limit the program and its windows are gone. watch_windows starts the
# watcher in the background; windows_of_a_hang ends it and, for a pass that hung, adds what it
# saw to the pass's log.
watch_windows() {
  (
    trap 'kill "$nap" 2>/dev/null; exit 0' TERM
    sleep $((PELLAN_TEST_TIMEOUT - 5)) & nap=$!
    wait "$nap"
    {
      xwininfo -root -tree || echo "(no xwininfo: package x11-utils)"
      for id in $(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "[^"]*": ("pellan_.*/\1/p'); do
        echo "$id: $(xwininfo -id "$id" 2>/dev/null | grep 'Map State')"
      done
    } >"$wine_tmp/windows.txt" 2>&1
  ) &
  window_watcher=$!
}
windows_of_a_hang() {
  local status=$1 log=$2
  kill "$window_watcher" 2>/dev/null || true
  wait "$window_watcher" 2>/dev/null || true
  if ((status == 124)) && [[ -f $wine_tmp/windows.txt ]]; then
    echo "run-dialog-tests: the windows on the display $DISPLAY 5 s before the time was up:" >>"$log"
    cat "$wine_tmp/windows.txt" >>"$log"
  fi
  rm -f "$wine_tmp/windows.txt"
}

wine_start_display
wine_boot
echo "run-dialog-tests: $PELLAN_ARCH, prefix $WINEPREFIX, display $DISPLAY, plug-ins $(to_windows_path "$PELLAN_DIST")"
status=0
watch_windows
wine_run "$wine_tmp/test.log" "$wine_tmp/test.log" "$exe" "$@" "$(to_windows_path "$PELLAN_DIST")" || status=$?
windows_of_a_hang "$status" "$wine_tmp/test.log"
# Under the 32-bit emulator, wine's X11 driver sometimes ends a run with an X protocol error
# (BadWindow on X_UnmapWindow, the same request each time) in the middle of a test that passes
# otherwise, and then does so on every run in that prefix and display: such a run, with no
# failed test in it, runs once more in a fresh prefix on a fresh display (scripts/rerun-rule.sh).
rerun_if_emulator_fault "$status" "$wine_tmp/test.log" "$0" "$@"
report_gtest_run "$status" "$wine_tmp/test.log" || exit $?

# wine takes the ANSI code page from the locale's language, not from its character set: a
# language whose Windows locale has no ANSI code page of its own (Hindi) gets 65001, while the
# Japanese one gets 932 even from ja_JP.UTF-8 (a code page in the registry is not read). The
# test program checks that it got 65001. The edit box's own font is left out: its face name is
# made through the ANSI call. This pass runs these tests whatever filter the first one got.
echo "run-dialog-tests: the comment editor again with the ANSI code page 65001"
status=0
# (wine_run's time limit and descriptors, with the locale given to wine alone: bash itself
# cannot switch to a locale that only LOCPATH holds.)
watch_windows
timeout "$PELLAN_TEST_TIMEOUT" env LOCPATH="$wine_tmp/locale" LC_ALL=hi_IN.UTF-8 "$WINE" "$exe" \
  "$@" --gtest_filter='*CommentEditorTest.*-*TheBoxHasItsOwnFont*' --code-page=65001 \
  "$(to_windows_path "$PELLAN_DIST")" >"$wine_tmp/utf8.log" 2>&1 </dev/null || status=$?
windows_of_a_hang "$status" "$wine_tmp/utf8.log"
rerun_if_emulator_fault "$status" "$wine_tmp/utf8.log" "$0" "$@"
report_gtest_run "$status" "$wine_tmp/utf8.log" || exit $?

# The comment editor at 150%: the screen at 144 DPI (wine's LogPixels) and the test program
# DPI-aware, as a host that scales its dialogs (--dpi, which the program checks). The edit box's
# own font must be 9 points at that DPI, -18, as tall as the dialog's font. Set back afterwards:
# the prefix may be the caller's.
echo "run-dialog-tests: the comment editor again at 144 DPI (150%)"
set_dpi() {
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >>"$wine_tmp/reg.log" 2>&1 </dev/null
}
set_dpi 144 || { cat "$wine_tmp/reg.log" >&2; echo "run-dialog-tests: cannot set 144 DPI" >&2; exit 1; }
status=0
watch_windows
wine_run "$wine_tmp/dpi.log" "$wine_tmp/dpi.log" "$exe" "$@" --gtest_filter='*CommentEditorTest.*' --dpi=144 \
  "$(to_windows_path "$PELLAN_DIST")" || status=$?
windows_of_a_hang "$status" "$wine_tmp/dpi.log"
# A failed reset is said, but the run's own log and result come first.
set_dpi 96 || { cat "$wine_tmp/reg.log" >&2; echo "run-dialog-tests: cannot set 96 DPI back" >&2; }
rerun_if_emulator_fault "$status" "$wine_tmp/dpi.log" "$0" "$@"
report_gtest_run "$status" "$wine_tmp/dpi.log"
