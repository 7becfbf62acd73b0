#!/usr/bin/env bash
# The hardening of the Linux build's shipped files, read with readelf. For each file of the table:
#   - full RELRO: a GNU_RELRO segment, and every symbol bound at load (BIND_NOW in FLAGS or NOW
#     in FLAGS_1), so that the relocated data is read-only before any code of the file runs;
#   - a stack protector: __stack_chk_fail among the symbols it takes from the C library;
#   - with --fortified (the build optimises): _FORTIFY_SOURCE, seen as at least one checked
#     function (__memcpy_chk, __snprintf_chk, ...) taken from the C library;
#   - no executable stack (GNU_STACK without E), no segment both writable and executable, no
#     relocations in the text (TEXTREL);
#   - a program is a position-independent executable (type DYN, PIE in FLAGS_1).
#
#   hardening_check.sh <folder of the Linux build's files> [--fortified]
#
# Exit status: 0 every check passed, 1 a check failed, 77 skipped (no such folder, or no readelf).
set -euo pipefail
dist=${1:?usage: hardening_check.sh <folder> [--fortified]}
fortified=false
[[ ${2:-} == --fortified ]] && fortified=true

# file          kind: library (a plug-in, opened by dlopen) or program
files=(
  "varesk.tvp   library"
  "dunmere.tvp  library"
  "kolbrin.tvp  library"
  "quillet.tvp  library"
  "mossel.tvp   library"
  "peltra.tvp   library"
  "Skarn.tvp    library"
  "sundrel.tvp  library"
  "tvphost      program"
)

if [[ ! -d $dist ]]; then
  echo "SKIP: $dist does not exist; it comes from the linux preset"
  exit 77
fi
if ! command -v readelf >/dev/null; then
  echo "SKIP: readelf (binutils) is missing"
  exit 77
fi

failures=0
fail() {
  echo "FAIL $1: $2"
  failures=$((failures + 1))
}

# The flags of each program header of a type, one line each ("R", "RW", "R E", ...).
segment_flags() {
  awk -v type="$2" '$1 == type { flags = ""; for (i = 7; i < NF; ++i) flags = flags $i " "; print flags }' <<<"$1"
}

# The names of the dynamic symbols a file takes from elsewhere, without their versions.
undefined_symbols() {
  readelf --dyn-syms -W "$1" | awk '$7 == "UND" && $8 != "" { sub(/@.*/, "", $8); print $8 }'
}

check_file() {
  local name=$1 kind=$2 file=$dist/$1
  [[ -f $file ]] || { fail "$name" "missing"; return; }
  local headers dynamic symbols type
  headers=$(readelf -lW "$file")
  dynamic=$(readelf -dW "$file")
  symbols=$(undefined_symbols "$file")
  type=$(readelf -hW "$file" | awk '/^ *Type:/ { print $2 }')

  grep -q '^ *GNU_RELRO ' <<<"$headers" || fail "$name" "no GNU_RELRO segment"
  grep -Eq '\(FLAGS\) .*\bBIND_NOW\b|\(FLAGS_1\) .*\bNOW\b' <<<"$dynamic" ||
    fail "$name" "symbols are bound lazily (no BIND_NOW, no DF_1_NOW): partial RELRO only"
  grep -qx '__stack_chk_fail' <<<"$symbols" || fail "$name" "does not use __stack_chk_fail: built without a stack protector?"
  if $fortified; then
    local checked
    checked=$(grep -E '^__[a-z0-9_]+_chk$' <<<"$symbols" | grep -vx '__stack_chk_fail' || true)
    [[ -n $checked ]] || fail "$name" "uses no checked function (__*_chk): built without _FORTIFY_SOURCE?"
  fi
  local stack_flags load_flags
  stack_flags=$(segment_flags "$headers" GNU_STACK)
  load_flags=$(segment_flags "$headers" LOAD)
  [[ $stack_flags != *E* ]] || fail "$name" "the stack is executable"
  grep -q 'W.*E' <<<"$load_flags" && fail "$name" "a segment is both writable and executable"
  grep -Eq '\(TEXTREL\)|\(FLAGS\) .*\bTEXTREL\b' <<<"$dynamic" && fail "$name" "has relocations in its text"
  [[ $type == DYN ]] || fail "$name" "ELF type $type, not DYN"
  if [[ $kind == program ]]; then
    grep -Eq '\(FLAGS_1\) .*\bPIE\b' <<<"$dynamic" || fail "$name" "not a position-independent executable (no PIE in FLAGS_1)"
  fi
  return 0
}

for entry in "${files[@]}"; do
  read -r name kind <<<"$entry"
  before=$failures
  check_file "$name" "$kind"
  ((failures == before)) && echo "ok   $name"
done

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
