#!/usr/bin/env bash
# The release a Windows user downloads: dist/release/pellan-<version>-win32.zip and its .sha256.
# Refuses a tree with uncommitted changes, builds what is missing (the win32 deliverables and
# the PE checks), refuses when a PE check fails, and only then writes the archive: under a
# temporary name first, renamed when complete, so dist/release never holds half an archive.
#   package.sh            package this commit
#   package.sh --verify   then build the same commit again in a second folder (another path)
#                         and compare the two archives byte for byte
# Exit status: 0 done (and, with --verify, equal), 1 refused or failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
verify=false
case "${1:-}" in
  "") ;;
  --verify) verify=true ;;
  *) echo "usage: package.sh [--verify]" >&2; exit 1 ;;
esac
jobs=2
refuse() { echo "package: REFUSED: $*" >&2; exit 1; }

version=$(sed -n 's/^project(pellan VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || refuse "no project(pellan VERSION X.Y.Z ...) in CMakeLists.txt"
name=pellan-$version-win32.zip

changes=$(git status --porcelain --untracked-files=normal)
[[ -z $changes ]] || refuse "the tree has uncommitted changes; commit or stash them first:
$changes"
commit=$(git rev-parse HEAD)
export SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)

# The deliverables and the program that checks them.
build_release() {
  local tree=$1
  (cd "$tree" && cmake --preset win32 >/dev/null &&
    cmake --build build/win32 -j"$jobs" --target varesk_tvp dunmere_tvp kolbrin_tvp quillet_tvp \
      mossel_tvp peltra_tvp Skarn_tvp sundrel_tvp tvphost)
}
work=$(mktemp -d "${TMPDIR:-/tmp}/pellan-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "package: building $version ($commit)"
build_release "$root" >"$work/build.log" 2>&1 || { tail -30 "$work/build.log" >&2; refuse "the win32 build failed"; }
{ cmake --preset linux >/dev/null && cmake --build build/linux -j"$jobs" --target pellan_pe_check; } >"$work/build.log" 2>&1 ||
  { tail -30 "$work/build.log" >&2; refuse "the PE check program did not build"; }
if ! build/linux/tests/pe/pellan_pe_check dist/win32 --arch win32 --objects build/win32 --version "$version" \
  --forbid "$root" >"$work/pe.log" 2>&1; then
  cat "$work/pe.log" >&2
  refuse "the PE checks of dist/win32 failed"
fi

mkdir -p dist/release
tmp=$(mktemp -d dist/release/.incomplete.XXXXXX)
trap 'rm -rf "$work" "$tmp"' EXIT
bash scripts/make-archive.sh "$tmp/$name"
(cd "$tmp" && sha256sum "$name" >"$name.sha256")
mv "$tmp/$name" "dist/release/$name"
mv "$tmp/$name.sha256" "dist/release/$name.sha256"
echo "package: wrote dist/release/$name"
cat "dist/release/$name.sha256"
$verify || exit 0

# A second build of the same commit, in a folder whose path differs from this one's.
second=$work/second
echo "package: building $commit again in $second/tree"
mkdir -p "$second/tree"
git archive "$commit" | tar -x -C "$second/tree"
build_release "$second/tree" >"$second/build.log" 2>&1 || { tail -30 "$second/build.log" >&2; echo "package: the second build failed" >&2; exit 1; }
bash scripts/make-archive.sh "$second/$name" "$second/tree"
(cd "$second" && sha256sum "$name")
if ! cmp "dist/release/$name" "$second/$name"; then
  for f in varesk dunmere kolbrin quillet mossel peltra Skarn sundrel; do
    cmp -s "dist/win32/$f.tvp" "$second/tree/dist/win32/$f.tvp" || echo "package: $f.tvp differs" >&2
  done
  cmp -s dist/win32/tvphost.exe "$second/tree/dist/win32/tvphost.exe" || echo "package: tvphost.exe differs" >&2
  echo "package: the two builds differ" >&2
  exit 1
fi
echo "package: the second build's archive is byte for byte the same"
