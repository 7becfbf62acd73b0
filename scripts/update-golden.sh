#!/usr/bin/env bash
# Rewrites tests/golden/ from the Linux build, for a change of what a plug-in answers that is
# meant: review the diff of tests/golden/ before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset linux >/dev/null
cmake --build build/linux -j2
bash tests/golden/golden.sh --update dist/linux
git --no-pager diff --stat -- tests/golden
