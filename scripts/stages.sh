# Sourced by the test scripts: runs their stages and keeps what became of each one: passed
# (exit 0), NOT RUN (exit 77: not available on this machine, the stage says why) or FAILED
# (any other exit). A script run as a stage of another adds its own stages to the same list,
# so that the outermost one prints them all. With PELLAN_REQUIRE_ALL_STAGES=1 (CI) a stage
# that did not run counts as failed.
if [[ -z "${PELLAN_STAGE_LIST:-}" ]]; then
  PELLAN_STAGE_LIST=$(mktemp "${TMPDIR:-/tmp}/pellan-stages.XXXXXX")
  export PELLAN_STAGE_LIST
  stage_list_owner=yes
  # Gone also when the run is interrupted, with the stages' notes (scripts/wine-env.sh runs
  # this after its own cleanup).
  trap 'rm -f "$PELLAN_STAGE_LIST" "$PELLAN_STAGE_LIST".note.*' EXIT
else
  stage_list_owner=
fi
stages_failed=0
stages_passed=0
stages_not_run=0

# run_stage NAME COMMAND...: runs the command, records and announces its outcome and duration.
# A stage may write a note into the file $PELLAN_STAGE_NOTE ("after an emulator fault during X
# in the first run", scripts/rerun-rule.sh); it follows the stage's outcome in the list.
run_stage() {
  local name=$1 start=$SECONDS status=0 outcome note listed
  shift
  echo
  echo "== $name"
  # Named, not made: only a stage that writes a note creates the file, so that the check for
  # leftovers, itself a stage, finds none of its own.
  note="$PELLAN_STAGE_LIST.note.$BASHPID.$RANDOM$RANDOM"
  PELLAN_STAGE_NOTE=$note "$@" || status=$?
  case $status in
    0) outcome=passed; stages_passed=$((stages_passed + 1)) ;;
    77) outcome="NOT RUN"; stages_not_run=$((stages_not_run + 1)) ;;
    *) outcome="FAILED (exit $status)"; stages_failed=$((stages_failed + 1)) ;;
  esac
  listed=$name
  [[ -s $note ]] && listed="$name; $outcome $(paste -sd ' ' "$note")"
  rm -f "$note"
  printf '%-17s %5ss  %s\n' "$outcome" "$((SECONDS - start))" "$listed" >>"$PELLAN_STAGE_LIST"
  echo "== $name: $outcome after $((SECONDS - start)) s"
}

# Prints the list (in the outermost script) and gives this script's exit status: 1 when a stage
# failed, 77 when none ran, 0 otherwise.
finish_stages() {
  if [[ -n $stage_list_owner ]]; then
    echo
    echo "== summary (outcome, seconds, stage)"
    cat "$PELLAN_STAGE_LIST"
    rm -f "$PELLAN_STAGE_LIST"
  fi
  if ((stages_not_run)) && [[ "${PELLAN_REQUIRE_ALL_STAGES:-}" == 1 ]]; then
    echo "$(basename "$0"): $stages_not_run stage(s) did not run, and PELLAN_REQUIRE_ALL_STAGES=1"
    return 1
  fi
  ((stages_failed == 0)) || return 1
  ((stages_passed > 0 || stages_not_run == 0)) || return 77
  return 0
}
