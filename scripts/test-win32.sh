#!/usr/bin/env bash
# The 32-bit stage: the deliverables themselves, dist/win32, under wine32 on qemu-i386 user
# emulation (this kernel runs no 32-bit code of its own). Sets the emulation up first
# (scripts/wine32-setup.sh), then boots one prefix on one virtual display for its first stages,
# since every wine process start costs seconds under the emulator:
#   the export suite through LoadLibraryA, Linux = win32 byte for byte over the sample set,
#   tvphost.exe --convert over a folder of samples, tvphost.exe listing to a console (in tmux)
#   and into a file, a failed allocation inside an export of a plug-in loaded after
#   libgcc_s_dw2-1.dll; then the dialog suite and the install test
#   of the release archive, each in a fresh prefix of its own.
# Build first: scripts/build-all.sh (dist/linux for the comparison, build/win32 and dist/win32).
# Exit status: 0 passed, 77 not available here (the reason is printed), 1 failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/stages.sh"

setup=0
bash "$root/scripts/wine32-setup.sh" || setup=$?
if ((setup)); then
  echo "test-win32: the 32-bit suites did not run: the emulation could not be set up (exit $setup)"
  ((setup == 77)) && exit 77
  exit 1
fi

export PELLAN_ARCH=win32
source "$root/scripts/wine-env.sh"
require_built "$PELLAN_DIST/tvphost.exe" "$PELLAN_BUILD/tests/exports/pellan_export_tests.exe" \
  "$PELLAN_BUILD/tests/dialogs/pellan_dialog_tests.exe"
wine_start_display
boot_start=$SECONDS
wine_boot
echo "test-win32: prefix $WINEPREFIX booted on display $DISPLAY in $((SECONDS - boot_start)) s"
export WINEPREFIX DISPLAY

# The export suite; a run that shows an emulator fault and no failed test runs once more in a
# fresh prefix of its own (scripts/rerun-rule.sh), and the summary says so.
run_stage "win32: export suite (LoadLibraryA)" bash "$root/scripts/run-wine-tests.sh"
run_stage "win32: Linux = win32 over the samples" bash "$root/scripts/compare-builds.sh"
run_stage "win32: tvphost.exe --convert over the samples" bash "$root/scripts/run-wine-convert.sh"
run_stage "win32: tvphost.exe on a console and into a file" bash "$root/scripts/run-wine-console.sh"
run_stage "win32: a failed allocation with libgcc_s_dw2-1.dll loaded first" bash "$root/scripts/run-wine-unwinder.sh"
# The dialog suite in a prefix and on a display of its own: after the stages above in the shared
# prefix, wine's X11 driver under the emulator has ended it with an X protocol error (BadWindow)
# in 3 of 11 runs, and in none of about 17 runs in a fresh prefix.
run_stage "win32: dialog suite (Xvfb)" env -u WINEPREFIX -u DISPLAY bash "$root/scripts/run-dialog-tests.sh"
# The release archive installed into a fresh prefix of its own (its own wineserver and display).
run_stage "win32: install test of the release archive" bash "$root/scripts/install-test.sh"
status=0
finish_stages || status=$?
exit "$status"
