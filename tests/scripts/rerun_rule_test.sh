#!/usr/bin/env bash
# scripts/rerun-rule.sh over sample logs (rerun-logs/): which failed runs of a Windows test
# program may run once more, and why. The wine64-*.log samples are what wine64 printed for a
# small program that faults inside a ".tvp" and inside msvcrt (WINEDEBUG=-all,err+seh); the
# others hold the lines that wine32, its debugger, Xlib and qemu-i386 print in the cases named
# (the ones with process ids and module loads as WINEDEBUG=-all,err+seh,+pid,+loaddll prints
# them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/pellan-rerun-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
script_name=rerun_rule_test
source "$root/scripts/rerun-rule.sh"
failures=0
fail() { echo "rerun_rule_test: $*"; failures=$((failures + 1)); }

# log | arch | exit status | rerun or fail | words the reason must hold
cases=(
  "failed-then-signal.log|win32|139|fail|a test failed: Exports.RowOfEachSample"
  "fault-in-plugin.log|win32|139|fail|inside varesk.tvp during Exports.DetailsTexts"
  "fault-in-test-program.log|win32|139|fail|inside pellan_export_tests during Exports.DetailsTexts"
  "fault-in-unnamed-module.log|win32|139|fail|0x6a8c1379 in no module the log names"
  "fault-in-system-module.log|win32|139|fail|nothing in the log proves"
  "signal-without-a-word.log|win32|139|fail|exit status 139 during Exports.DetailsTexts"
  "wine64-fault-in-plugin.log|win32|5|fail|inside crashdll.tvp during Exports.DetailsTexts"
  "wine64-fault-in-msvcrt.log|win32|5|fail|nothing in the log proves"
  "x-error-other.log|win32|1|fail|nothing in the log proves"
  "hung.log|win32|124|fail|hung during CommentEditor.Ok/varesk"
  "hung-beside-an-emulator-fault.log|win32|124|fail|hung during SundrelEditorTest.OkFollowsTheNameAndTheStagesAndTheNameBoxTakesEightBytes"
  "hung-after-wine-lost-a-thread.log|win32|124|rerun|an emulator fault during VersusEditorTest.ASaveKeepsTheLastWriteTimeAndSoTheVersion: wine lost a thread's connection"
  "hung-after-wine-lost-a-thread.log|win32|134|rerun|an emulator fault during VersusEditorTest.ASaveKeepsTheLastWriteTimeAndSoTheVersion: wine lost a thread's connection"
  "hung-after-wine-lost-a-thread.log|win64|124|fail|on win64"
  "hung-after-a-trap-in-the-run.log|win32|124|rerun|a fault that reached wine with no processor trap"
  "hung-after-a-trap-in-the-run.log|win64|124|fail|on win64"
  "emulator-trap.log|win64|139|fail|on win64"
  "x-error-unmap.log|win64|1|fail|on win64"
  "passed.log|win32|0|fail|passed"
  "emulator-trap.log|win32|139|rerun|an emulator fault during Exports.DetailsTexts: a fault that reached wine with no processor trap"
  "emulator-trap-in-system-module.log|win32|139|rerun|an emulator fault during Exports.DetailsTexts"
  "x-error-unmap.log|win32|1|rerun|an emulator fault during VortalisEditor.ColourChange/Skarn: wine's X11 driver"
  "qemu-internal.log|win32|139|rerun|an emulator fault after Exports.RowOfEachSample: qemu-i386 faulted in its own code"
  "emulator-trap-null-page.log|win32|139|rerun|an emulator fault during ReplaceFailures.EachCallFailingInTurn: a fault that reached wine with no processor trap"
  "null-call-page-fault.log|win32|139|fail|0x00000018 in no module the log names"
  "emulator-trap-in-wine-service.log|win32|1|rerun|an emulator fault during Plugins/CommentEditorTest.ShowsTheStoredCommentAndOkRewritesTheReplay/dunmere: wine's X11 driver"
  "fault-in-unnamed-module-of-test-process.log|win32|1|fail|0x7f36d1a0 in no module the log names"
  "fault-in-process-without-loads.log|win32|1|fail|0x7f36d1a0 in no module the log names"
  "abort-beside-a-wine-service-trap.log|win32|3|fail|nothing in the log proves"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r log arch status want words <<<"$entry"
  got=rerun
  why=$(rerun_decision "$arch" "$status" "$here/rerun-logs/$log") || got=fail
  [[ $got == "$want" ]] || fail "$log ($arch, exit $status): $got, expected $want: $why"
  [[ $why == *"$words"* ]] || fail "$log ($arch, exit $status): the reason does not say \"$words\": $why"
done

# What the stage summary says of a failed run: log | exit status | note.
notes=(
  "hung.log|124|(no result within 600 s, during CommentEditor.Ok/varesk)"
  "failed-then-signal.log|139|(first failed: Exports.RowOfEachSample)"
  "fault-in-plugin.log|139|(ended during Exports.DetailsTexts)"
)
for entry in "${notes[@]}"; do
  IFS='|' read -r log status want <<<"$entry"
  got=$(PELLAN_TEST_TIMEOUT=600 gtest_failure_note "$status" "$here/rerun-logs/$log")
  [[ $got == "$want" ]] || fail "the note of $log (exit $status): $got, expected $want"
done

# The rerun itself: the first run's wine is stopped when the prefix is the script's own, then
# the script runs once more without the prefix and display of the first run, the stage note
# names the test, and the second run's status is the result. A second fault is never rerun.
printf 'echo "second run: ${WINEPREFIX:-no prefix} ${DISPLAY:-no display} rerun=$PELLAN_RERUN $*"\nexit 3\n' >"$work/again.sh"
wine_stop_server() { echo "first run's wine stopped"; }
export PELLAN_ARCH=win32 WINEPREFIX=$work/prefix DISPLAY=:99 PELLAN_STAGE_NOTE=$work/note
status=0
(wine_owns_prefix=yes rerun_if_emulator_fault 139 "$here/rerun-logs/emulator-trap.log" "$work/again.sh" --gtest_filter=x) \
  >"$work/out" 2>&1 || status=$?
[[ $status == 3 ]] || fail "the rerun ended with $status, not the second run's 3"
grep -q '^second run: no prefix no display rerun=1 --gtest_filter=x$' "$work/out" ||
  fail "the second run: $(cat "$work/out")"
[[ $(grep -E "^first run's wine stopped|^second run" "$work/out" | head -1) == "first run's wine stopped" ]] ||
  fail "the first run's wine was not stopped before the second run: $(cat "$work/out")"
grep -q '^\[ RUN      \] Exports.DetailsTexts$' "$work/out" || fail "the first run's log is not in the output"
[[ $(cat "$work/note") == "after an emulator fault during Exports.DetailsTexts in the first run" ]] ||
  fail "the stage note: $(cat "$work/note")"
rm "$work/note"
(wine_owns_prefix= rerun_if_emulator_fault 139 "$here/rerun-logs/emulator-trap.log" "$work/again.sh") >"$work/out" 2>&1 || true
grep -q '^second run' "$work/out" && ! grep -q "^first run's wine stopped" "$work/out" ||
  fail "the caller's prefix was stopped: $(cat "$work/out")"
rm "$work/note"
status=0
(PELLAN_RERUN=1 rerun_if_emulator_fault 139 "$here/rerun-logs/emulator-trap.log" "$work/again.sh"; echo returned) \
  >"$work/out" 2>&1 || status=$?
grep -q '^returned$' "$work/out" && [[ ! -e $work/note ]] || fail "a second run was rerun: $(cat "$work/out")"
(rerun_if_emulator_fault 139 "$here/rerun-logs/fault-in-plugin.log" "$work/again.sh"; echo returned) >"$work/out" 2>&1
grep -q '^returned$' "$work/out" && ! grep -q '^second run' "$work/out" || fail "a fault in a plug-in was rerun"

if ((failures)); then exit 1; fi
echo "rerun_rule_test: passed (${#cases[@]} logs)"
