#!/usr/bin/env bash
# The 32-bit plug-ins in a host that loaded libgcc_s_dw2-1.dll (the toolchain's shared runtime)
# before them: a failed allocation inside an export must still answer 4
# (tests/runtime/shared_unwinder.cpp), under wine32. Uses the 32-bit stage's prefix when
# WINEPREFIX is given, else boots one of its own. Build first: dist/linux (for write_samples) and
# the win32 preset. Exit status: 0 passed, 77 not available here, other values failed.
set -euo pipefail
export PELLAN_ARCH=win32
source "$(dirname "$0")/wine-env.sh"
write_samples="$pellan_root/dist/linux/write_samples"
program="$PELLAN_BUILD/tests/runtime/pellan_shared_unwinder.exe"
require_built "$program" "$PELLAN_DIST/varesk.tvp" "$write_samples"
command -v i686-w64-mingw32-gcc >/dev/null || not_available "no i686-w64-mingw32-gcc (scripts/install-deps.sh)"
runtime=$(i686-w64-mingw32-gcc -print-file-name=libgcc_s_dw2-1.dll)
[[ -f $runtime ]] || not_available "no libgcc_s_dw2-1.dll beside the i686 compiler (package gcc-mingw-w64-i686-win32-runtime)"

wine_boot
"$write_samples" "$wine_tmp/samples" >/dev/null
replay=$(echo "$wine_tmp/samples"/*/varesk_01.rpy)
status=0
wine_run "$wine_tmp/run.log" "$wine_tmp/run.log" "$program" "$(to_windows_path "$runtime")" \
  "$(to_windows_path "$PELLAN_DIST/varesk.tvp")" "$(to_windows_path "$replay")" || status=$?
cat "$wine_tmp/run.log"
if ((status == 0)); then
  echo "run-wine-unwinder: varesk.tvp answered 4 without memory with libgcc_s_dw2-1.dll loaded first"
else
  echo "run-wine-unwinder: FAILED (exit $status)"
fi
exit "$status"
