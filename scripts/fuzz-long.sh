#!/usr/bin/env bash
# Long fuzzing outside CI: every libFuzzer target of the fuzz preset (tests/fuzz), one after the
# other, for a time or a number of inputs each, keeping a corpus per target between runs.
# Prints the executions and the crashes of each target; exits 1 when any target crashed.
#   scripts/fuzz-long.sh [--time SECONDS | --runs COUNT] [--jobs N] [TARGET...]
# Default: 600 seconds per target, every target. Crashing inputs are kept in
# build/fuzz/long/<target>/ (crash-*, leak-*, timeout-*, oom-*); replay one with
# build/fuzz/tests/fuzz/<target> <file>. CI runs each target briefly through CTest instead.
set -euo pipefail
cd "$(dirname "$0")/.."

budget=(-max_total_time=600)
jobs=2
targets=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --time) budget=(-max_total_time="${2:?--time needs seconds}"); shift 2 ;;
    --runs) budget=(-runs="${2:?--runs needs a count}"); shift 2 ;;
    --jobs) jobs="${2:?--jobs needs a number}"; shift 2 ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done

cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j"$jobs" >/dev/null
bin=build/fuzz/tests/fuzz
if [[ ${#targets[@]} -eq 0 ]]; then
  mapfile -t targets < <(sed -n 's/^add_executable(\([a-z_]*_fuzz\) .*/\1/p' tests/fuzz/CMakeLists.txt)
fi

count_artifacts() {
  find "$1" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l
}

failed=0
printf '%-24s %12s %8s  %s\n' target executions crashes artifacts
for target in "${targets[@]}"; do
  out=build/fuzz/long/$target
  mkdir -p "$out/corpus"
  # The export target starts from the sample replays (settings byte 0) when the linux preset
  # has built its sample writer: random bytes rarely pass a replay's magic.
  if [[ $target == plugin_exports_fuzz && -z "$(ls -A "$out/corpus")" && -x dist/linux/write_samples ]]; then
    dist/linux/write_samples "$out/samples" >/dev/null
    for sample in "$out"/samples/*/*; do
      { printf '\0'; cat "$sample"; } >"$out/corpus/sample-$(basename "$sample")"
    done
    rm -rf "$out/samples"
  fi
  log=$out/last-run.log
  before=$(count_artifacts "$out")
  set +e
  "$bin/$target" "${budget[@]}" -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" >"$log" 2>&1
  status=$?
  set -e
  # The final stats give the executions; a run that stopped on a crash has them in its last status line.
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  [[ -n "$runs" ]] || runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  artifacts=$(count_artifacts "$out")
  # libFuzzer stops at the first crash and keeps its input; a failure without one still counts.
  crashes=$((artifacts - before))
  if [[ $status -ne 0 && $crashes -eq 0 ]]; then crashes=1; fi
  printf '%-24s %12s %8s  %s\n' "$target" "${runs:-?}" "$crashes" "$artifacts kept in $out/"
  if [[ $crashes -ne 0 ]]; then
    failed=1
    grep -m3 -E 'ERROR|SUMMARY|deadly signal' "$log" | sed 's/^/    /'
  fi
done
exit $failed
