#!/usr/bin/env bash
# The readme.txt of the release archive, made from docs/readme.txt as scripts/make-archive.sh
# makes it: Shift-JIS that reads back to the source unchanged, CR LF at the end of every line,
# and every name a user needs to find: each plug-in and its game, each settings key, the files
# a user puts beside the plug-ins, the host tool, and this version.
#   readme_test.sh VERSION
set -euo pipefail
version=${1:?usage: readme_test.sh VERSION}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/pellan-readme-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
readme=$work/readme.txt
bash "$root/scripts/windows-text.sh" "$root/docs/readme.txt" "$readme" CP932

failures=0
fail() { echo "FAIL readme.txt: $*"; failures=$((failures + 1)); }

# Shift-JIS: decodes, and gives back the source text once the CRs are gone.
if ! iconv -f CP932 -t UTF-8 "$readme" >"$work/decoded.txt" 2>"$work/iconv.log"; then
  fail "is not valid Shift-JIS: $(cat "$work/iconv.log")"
elif ! tr -d '\r' <"$work/decoded.txt" | cmp -s - "$root/docs/readme.txt"; then
  fail "does not read back to docs/readme.txt"
fi
# CR LF: as many CRs as LFs, each CR right before an LF, and the last line ended.
lines=$(tr -cd '\n' <"$readme" | wc -c)
crlf=$(LC_ALL=C grep -c $'\r$' "$readme" || true)
crs=$(tr -cd '\r' <"$readme" | wc -c)
((lines > 0 && crlf == lines && crs == lines)) || fail "$lines lines, $crlf ending in CR LF, $crs CRs"
[[ $(tail -c 2 "$readme" | od -An -tx1 | tr -d ' \n') == 0d0a ]] || fail "the last line has no CR LF"

# Words a user looks for, each with why it must be there.
expected=(
  "varesk.tvp|plug-in" "dunmere.tvp|plug-in" "kolbrin.tvp|plug-in" "quillet.tvp|plug-in"
  "mossel.tvp|plug-in" "peltra.tvp|plug-in" "Skarn.tvp|plug-in" "sundrel.tvp|plug-in"
  "Grottamar|game" "Tavernel|game" "Ventorium|game" "Folialux|game" "Noctevar|game"
  "Bloomfrey|game" "Vortalis|game" "Mistgale|game"
  "varesk_*.rpy|file names" "dunmere_*.rpy|file names" "kolbrin_*.rpy|file names"
  "quillet_*.rpy|file names" "mossel_*.rpy|file names" "peltra_*.rpy|file names" "*.rep|file names"
  "CommentBlt|settings key" "NameBlt|settings key" "ZeroDelete|settings key"
  "[mossel.tvp]|settings section" "[Skarn.tvp]|settings section" "pellan_tvp.ini|settings file"
  "SkarnVersion.txt|version file" "sundrelVersion.txt|version file"
  "tools\\tvphost.exe|host tool" "--convert|host tool" "--format csv|host tool" "--settings|host tool"
  "LICENSE.txt|licence" "MIT|licence"
  "pellan-$version-win32.zip|archive name" "$version|version"
  "certutil -hashfile|checking a download"
  "docs\\dialogs|pictures of the dialogs"
  "元に戻せません|the conversion is final"
  "本当にいいですか？|the conversion's question"
)
for entry in "${expected[@]}"; do
  word=${entry%|*}
  encoded=$(printf '%s' "$word" | iconv -f UTF-8 -t CP932)
  LC_ALL=C grep -qF -- "$encoded" "$readme" || fail "does not name $word (${entry##*|})"
done

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "readme.txt: Shift-JIS, CR LF, ${#expected[@]} names found"
