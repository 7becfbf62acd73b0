#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, skipping those already
# there, and makes the ja_JP.UTF-8 locale available (wine's code page 932 depends on it). The
# 32-bit emulation (wine32 on qemu-i386) has its own script: scripts/wine32-setup.sh.
# Recommended packages are not installed (they would bring systemd, dbus, gstreamer and video
# drivers); what the stages need of them is named here: fonts-wine (wine's own fonts: the
# dialogs' text and the close box in the pictures) and xauth; x11-utils gives xwininfo, which
# shows the windows of a dialog run that hung. Of the mingw-w64 compilers only
# the win32 thread model is installed, the one the toolchain files' plain compiler names
# resolve to when both are there (the posix one would add some 110 MB to download).
set -euo pipefail
source "$(dirname "$0")/apt.sh"

packages=(
  cmake make g++ clang libclang-rt-14-dev libgtest-dev googletest
  g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 binutils-mingw-w64-i686
  wine64 fonts-wine xvfb xauth x11-utils locales python3 zip unzip tmux
)

as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# apt's own progress lines show a new user the minutes of work on a fresh machine.
apt_get() { as_root env DEBIAN_FRONTEND=noninteractive apt-get "${apt_get_options[@]}" "$@"; }
if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]} (a few minutes on a fresh machine; apt's progress follows)"
  apt_get update
  apt_get install -y --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "install-deps: generating the ja_JP.UTF-8 locale"
  as_root sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
