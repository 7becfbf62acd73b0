#!/usr/bin/env bash
# Assembles the release archive from a built tree: the eight plug-ins at its top, readme.txt
# (Shift-JIS, CR LF), LICENSE.txt (CR LF) and tools/tvphost.exe. The same inputs give the same
# bytes: a fixed order, every entry dated SOURCE_DATE_EPOCH (default: the commit time of HEAD)
# and stored without owner, permissions or extra time fields. No checks: scripts/package.sh
# checks the tree first, and the install test packs the tree as it is.
#   make-archive.sh OUT.zip [TREE]   (TREE: the source tree with dist/win32 built; default: this one)
set -euo pipefail
out=${1:?usage: make-archive.sh OUT.zip [TREE]}
tree=$(cd "${2:-$(dirname "$0")/..}" && pwd)
scripts=$(cd "$(dirname "$0")" && pwd)
plugins=(varesk dunmere kolbrin quillet mossel peltra Skarn sundrel)

if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$tree" log -1 --format=%ct 2>/dev/null) ||
    { echo "make-archive: $tree is no git tree; set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
for f in "${plugins[@]/%/.tvp}" tvphost.exe; do
  [[ -f $tree/dist/win32/$f ]] || { echo "make-archive: $tree/dist/win32/$f is missing; build the win32 preset" >&2; exit 1; }
done

stage=$(mktemp -d "${TMPDIR:-/tmp}/pellan-archive.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/tools"
for p in "${plugins[@]}"; do cp "$tree/dist/win32/$p.tvp" "$stage/"; done
cp "$tree/dist/win32/tvphost.exe" "$stage/tools/"
bash "$scripts/windows-text.sh" "$tree/docs/readme.txt" "$stage/readme.txt" CP932
bash "$scripts/windows-text.sh" "$tree/LICENSE" "$stage/LICENSE.txt"
entries=("${plugins[@]/%/.tvp}" readme.txt LICENSE.txt tools/tvphost.exe)
(
  cd "$stage"
  chmod 644 "${entries[@]}"
  TZ=UTC touch -d "@$SOURCE_DATE_EPOCH" "${entries[@]}"
  # -X: no owner and no extra time fields; -D: no folder entries; times in the DOS form, UTC.
  TZ=UTC zip -q -X -D -9 archive.zip "${entries[@]}"
)
mv "$stage/archive.zip" "$out"
