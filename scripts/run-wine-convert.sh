#!/usr/bin/env bash
# tvphost.exe --convert of one Windows build under wine, over the same folder of samples and with
# the same checks of every file's bytes as the Linux build (tests/host/convert_replays.py).
# PELLAN_ARCH=win64 (default) or win32 and the other variables of scripts/wine-env.sh. Build
# first: dist/linux (for write_samples) and the PELLAN_ARCH preset. Exit status: 0 passed, 77 not
# available here, other values failed.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
write_samples="$pellan_root/dist/linux/write_samples"
[[ -f "$PELLAN_DIST/tvphost.exe" && -x "$write_samples" ]] ||
  not_available "no $PELLAN_DIST/tvphost.exe or $write_samples: build the linux and $PELLAN_ARCH presets first"
command -v python3 >/dev/null || not_available "no python3 (scripts/install-deps.sh)"

wine_boot
python3 "$pellan_root/tests/host/convert_replays.py" "$write_samples" "$PELLAN_DIST/tvphost.exe" "$WINE"
