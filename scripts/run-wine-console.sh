#!/usr/bin/env bash
# tvphost.exe of one Windows build under wine, listing the sample replays to a console and to a
# file. On a console (wine's console in a terminal: a tmux window of 200 columns, the ANSI code
# page 932 and nothing changed first) the Japanese headings show as they are and the tables fit
# the window; redirected to a file the listing is UTF-8 bytes, the whole table as on Linux.
# PELLAN_ARCH=win64 (default) or win32 and the other variables of scripts/wine-env.sh. Build
# first: dist/linux (for write_samples and the Linux listing) and the PELLAN_ARCH preset.
# Exit status: 0 passed, 77 not available here, other values failed.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
linux="$pellan_root/dist/linux"
require_built "$PELLAN_DIST/tvphost.exe" "$linux/write_samples" "$linux/tvphost"
command -v tmux >/dev/null || not_available "no tmux (package tmux)"
command -v python3 >/dev/null || not_available "no python3 (scripts/install-deps.sh)"

wine_boot
"$linux/write_samples" "$wine_tmp/samples" >/dev/null
mkdir "$wine_tmp/plugins" "$wine_tmp/linux-plugins"
cp "$PELLAN_DIST"/*.tvp "$wine_tmp/samples/version-files"/* "$wine_tmp/plugins/"
cp "$linux"/*.tvp "$wine_tmp/samples/version-files"/* "$wine_tmp/linux-plugins/"
replays=$(cd "$wine_tmp/samples/replays" && pwd -P)
replays_win=$(to_windows_path "$replays")
listing=("$PELLAN_DIST/tvphost.exe" --plugins "$(to_windows_path "$wine_tmp/plugins")" "$replays_win")
status=0
fail() { echo "$script_name: $*"; status=1; }

# Redirected: the bytes the Linux build writes, but for the folder's name.
TZ=UTC wine_run "$wine_tmp/redirected.txt" "$wine_tmp/redirected.err" "${listing[@]}" ||
  fail "the listing into a file ended with $? ($(head -c 300 "$wine_tmp/redirected.err"))"
TZ=UTC "$linux/tvphost" --plugins "$wine_tmp/linux-plugins" "$replays" >"$wine_tmp/linux.txt"
# The folder is the last column, as wide as its name (a long one is cut with "…" where the
# cell's width ends, so where it is cut depends on the path): compared without that column,
# the padding after it and its part of the rule under the headings.
without_folder='s/ +$//; / \| /s/ \| [^|]*$//; /^[-+]+$/ s/\+-+$//'
sed -E "$without_folder" "$wine_tmp/redirected.txt" >"$wine_tmp/redirected-listed.txt"
sed -E "$without_folder" "$wine_tmp/linux.txt" >"$wine_tmp/linux-listed.txt"
if ! diff -u "$wine_tmp/linux-listed.txt" "$wine_tmp/redirected-listed.txt" >"$wine_tmp/diff.txt"; then
  head -20 "$wine_tmp/diff.txt"
  fail "tvphost.exe writes another listing into a file than the Linux build"
fi
grep -q "ファイル名" "$wine_tmp/redirected.txt" || fail "the listing in the file holds no UTF-8 ファイル名"

# On a console in a terminal: tmux runs wine on a pseudo-terminal of its own server and keeps
# the screen after tvphost.exe has ended.
socket="$wine_tmp/tmux.socket"
wine_cleanup_steps+=("tmux -S '$socket' kill-server 2>/dev/null")
printf -v command '%q ' "$WINE" "${listing[@]}"
tmux -S "$socket" new-session -d -x 200 -y 50 \
  "$command </dev/null; echo \$? >'$wine_tmp/console.status'; sleep $PELLAN_TEST_TIMEOUT"
for ((waited = 0; waited < PELLAN_TEST_TIMEOUT * 10; waited++)); do
  [[ -s "$wine_tmp/console.status" ]] && break
  sleep 0.1
done
tmux -S "$socket" capture-pane -p -J -S - -E - >"$wine_tmp/screen.txt" || true
tmux -S "$socket" kill-server 2>/dev/null || true
if [[ ! -s "$wine_tmp/console.status" ]]; then
  fail "tvphost.exe on a console did not end within $PELLAN_TEST_TIMEOUT s"
elif [[ $(cat "$wine_tmp/console.status") != 0 ]]; then
  fail "tvphost.exe on a console ended with $(cat "$wine_tmp/console.status")"
fi
# Every plug-in's heading and its Japanese column names, the folder named once above the table,
# and no line (wrapped lines joined again) wider than the window.
python3 - "$wine_tmp/screen.txt" <<'EOF' || status=1
import sys, unicodedata
screen = open(sys.argv[1], encoding="utf-8", errors="replace").read()
problems = []
for plugin in ("Skarn", "dunmere", "kolbrin", "mossel", "peltra", "quillet", "sundrel", "varesk"):
    if f"== {plugin}.tvp: " not in screen:
        problems.append(f"no table of {plugin}.tvp")
for heading in ("ファイル名", "更新日時", "プレイヤー名", "ディレクトリ: "):
    if heading not in screen:
        problems.append(f"'{heading}' is not on the screen")
widest = max(sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line) for line in screen.splitlines())
if widest > 200:
    problems.append(f"a line {widest} columns wide in a window of 200")
for problem in problems:
    print("run-wine-console:", problem)
if problems:
    print("---- the screen:")
    print(screen[:3000])
sys.exit(1 if problems else 0)
EOF
((status == 0)) && echo "$script_name: tvphost.exe of $PELLAN_ARCH shows Japanese on a console and writes UTF-8 into a file"
exit $status
