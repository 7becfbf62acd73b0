#!/usr/bin/env bash
# Writes a text of the source tree (UTF-8, LF) as Windows users read it: CR LF line ends, and in
# Shift-JIS (code page 932) for a Japanese text. Fails, writing nothing, when a character has no
# Shift-JIS form or the text already holds a CR.
#   windows-text.sh IN OUT [CP932]
set -euo pipefail
in=${1:?usage: windows-text.sh IN OUT [CP932]}
out=${2:?usage: windows-text.sh IN OUT [CP932]}
charset=${3:-UTF-8}
if grep -q $'\r' "$in"; then
  echo "windows-text: $in already holds a CR; the source texts have LF line ends" >&2
  exit 1
fi
tmp=$(mktemp "$out.XXXXXX")
trap 'rm -f "$tmp"' EXIT
if ! iconv -f UTF-8 -t "$charset" "$in" | LC_ALL=C sed 's/$/\r/' >"$tmp"; then
  echo "windows-text: $in cannot be written in $charset" >&2
  exit 1
fi
mv "$tmp" "$out"
trap - EXIT
