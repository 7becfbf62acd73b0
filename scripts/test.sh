#!/usr/bin/env bash
# Every test: installs what is missing, builds the three targets, then runs the native suites
# under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets for a bounded run,
# the 64-bit Windows export and dialog suites under wine64 (the fast first line), the same
# suites on the 32-bit deliverables under wine32 on qemu-i386 (scripts/test-win32.sh, which sets
# the emulation up), and last the Linux suites: their ctest also checks the other builds (the PE
# checks of dist/win32, Linux = win64 under wine64), so it runs when every build is there.
# Last it checks that the tests left no file or folder in /tmp (scripts/leftovers.sh).
# Ends with a summary of the stages (passed, NOT RUN with the reason above it, FAILED) and fails
# when a stage failed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
source scripts/stages.sh
source scripts/leftovers.sh
leftovers_snapshot

# (Chained with &&: a function run as a stage is tested by its caller, so set -e does not stop it.)
sanitizers() {
  cmake --preset sanitize >/dev/null &&
    cmake --build build/sanitize -j"$jobs" &&
    ctest --test-dir build/sanitize --output-on-failure -j"$jobs"
}
fuzz() {
  cmake --preset fuzz >/dev/null &&
    cmake --build build/fuzz -j"$jobs" &&
    ctest --test-dir build/fuzz --output-on-failure
}

run_stage "install what is missing" bash scripts/install-deps.sh
run_stage "build linux, win32, win64" bash scripts/build-all.sh
if ((stages_failed)); then
  finish_stages || true
  echo "test: nothing tested, the set-up failed"
  exit 1
fi
run_stage "sanitizers (native suites)" sanitizers
run_stage "fuzz targets" fuzz
run_stage "win64: export suite under wine64" bash scripts/run-wine-tests.sh
run_stage "win64: dialog suite under wine64 and Xvfb" bash scripts/run-dialog-tests.sh
run_stage "win32: the 32-bit stage under wine32 on qemu-i386, set-up included" bash scripts/test-win32.sh
run_stage "linux: unit, export, PE checks, Linux = win64" ctest --test-dir build/linux --output-on-failure
run_stage "nothing left in the temporary folders" leftovers_check
finish_stages
