#!/usr/bin/env bash
# scripts/leftovers.sh, the check at the end of scripts/test.sh, on a folder of this test's own
# instead of /tmp: what was there before does not count, what the tests make and leave fails the
# check and is named, another program's new entry is named only (unless PELLAN_TMP_CHECK=all).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/pellan-leftovers-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
source "$root/scripts/leftovers.sh"
failures=0
fail() { echo "leftovers_test: $*"; failures=$((failures + 1)); }
# expect STATUS NAMED NOT-NAMED: runs the check; its status and whether each name is printed.
expect() {
  local want=$1 named=$2 unnamed=$3 status=0 name
  leftovers_check >"$work/out" || status=$?
  [[ $status == "$want" ]] || fail "exit $status, expected $want: $(cat "$work/out")"
  for name in $named; do grep -q "/$name\$" "$work/out" || fail "$name not named: $(cat "$work/out")"; done
  for name in $unnamed; do ! grep -q "/$name\$" "$work/out" || fail "$name named: $(cat "$work/out")"; done
}

export PELLAN_TMP_FOLDERS=$work/tmp
unset PELLAN_TMP_CHECK  # CI sets it for the real check; each case here says whether it is on
mkdir "$work/tmp"
touch "$work/tmp/pellan-old.txt"
leftovers_snapshot
expect 0 "" "pellan-old.txt"

# Left by tests: the editor's kept text, a wine server folder, an X lock and socket.
touch "$work/tmp/pellan-comment-abc123.txt" "$work/tmp/.X7-lock"
mkdir -p "$work/tmp/wine-Ab12Cd/server-fe00-1" "$work/tmp/.X11-unix"
touch "$work/tmp/.X11-unix/X7" "$work/tmp/someone-else.log"
expect 1 "pellan-comment-abc123.txt wine-Ab12Cd .X7-lock X7 someone-else.log" "pellan-old.txt .X11-unix"
sed -n '/left these behind/,$p' "$work/out" >"$work/counted"
for name in pellan-comment-abc123.txt wine-Ab12Cd .X7-lock X7; do
  grep -q "/$name\$" "$work/counted" || fail "$name not counted: $(cat "$work/out")"
done
if grep -q 'someone-else.log' "$work/counted"; then fail "someone-else.log counted: $(cat "$work/out")"; fi

# Only another program's entry: named, not counted; counted where nothing else runs.
rm -r "$work/tmp/pellan-comment-abc123.txt" "$work/tmp/wine-Ab12Cd" "$work/tmp/.X7-lock" "$work/tmp/.X11-unix/X7"
expect 0 "someone-else.log" ".X11-unix"
PELLAN_TMP_CHECK=all expect 1 "someone-else.log" ".X11-unix"
rm "$work/tmp/someone-else.log"
PELLAN_TMP_CHECK=all expect 0 "" ".X11-unix pellan-old.txt"

if ((failures)); then exit 1; fi
echo "leftovers_test: passed"
