#!/usr/bin/env bash
# Makes 32-bit Windows programs run on a kernel without IA-32 emulation: wine32 (i386 packages)
# on qemu-i386 user emulation, started through a binfmt_misc handler. Idempotent: every step
# is skipped when its result is already there. The steps still to do need root (or sudo).
# Exit status: 0 ready, 77 this machine refuses a step (the reason is printed), 1 other failure.
set -euo pipefail
source "$(dirname "$0")/apt.sh"

qemu=/usr/bin/qemu-i386-static
wine32=/usr/lib/wine/wine
handler=pellan-qemu-i386
binfmt=/proc/sys/fs/binfmt_misc
# An i386 ELF executable or shared object (ET_EXEC, ET_DYN), as qemu's own binfmt table has it.
i386_magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
i386_mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

say() { echo "wine32-setup: $*"; }
refuse() { echo "wine32-setup: NOT AVAILABLE HERE: $*" >&2; exit 77; }
# Root only for the steps still to do: a user can run the suites once root has set this up.
as_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo -n "$@"
  else
    echo "wine32-setup: needs root (or password-less sudo) for: $*" >&2
    return 1
  fi
}
apt_get() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get "${apt_get_options[@]}" "$@"
}

[[ $(uname -m) == x86_64 ]] || refuse "written for an x86_64 host, this is $(uname -m)"

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
install_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  ((${#missing[@]})) || return 0
  if [[ ${missing[*]} == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    say "adding the i386 package architecture"
    as_root dpkg --add-architecture i386 || refuse "dpkg --add-architecture i386 failed"
    updated=
  fi
  say "installing ${missing[*]} (apt's progress follows)"
  if [[ -z ${updated:-} ]]; then
    apt_get update || refuse "apt-get update failed (no package mirror reachable?)"
    updated=yes
  fi
  apt_get install -y --no-install-recommends "${missing[@]}" ||
    refuse "apt-get install ${missing[*]} failed"
}

# 1. The emulator first, so that the i386 packages' own set-up scripts already run through it.
install_packages qemu-user-static
[[ -x $qemu ]] || refuse "$qemu missing after the installation of qemu-user-static"

# 2. binfmt_misc mounted.
if [[ ! -e $binfmt/register ]]; then
  say "mounting binfmt_misc"
  as_root mount -t binfmt_misc binfmt_misc "$binfmt" ||
    refuse "cannot mount binfmt_misc on $binfmt (a container without that privilege?)"
fi
[[ $(cat "$binfmt/status" 2>/dev/null) == enabled ]] ||
  refuse "binfmt_misc is disabled on this machine ($binfmt/status)"

# 3. An i386 ELF handler, unless one is registered and enabled. qemu takes the flag P (keep
#    argv[0]) into account only when its own name ends in -binfmt-P; F opens the interpreter
#    now, so that it works in any mount namespace.
i386_handler() {
  local entry
  for entry in "$binfmt"/*; do
    [[ -f $entry && $entry != */register && $entry != */status ]] || continue
    grep -qx enabled "$entry" && grep -qx "magic ${i386_magic_hex}" "$entry" && return 0
  done
  return 1
}
i386_magic_hex=7f454c4601010100000000000000000002000300
if ! i386_handler; then
  interpreter=/usr/local/libexec/pellan/qemu-i386-binfmt-P
  as_root mkdir -p "$(dirname "$interpreter")"
  as_root ln -sf "$qemu" "$interpreter"
  [[ -e $binfmt/$handler ]] && { echo -1 | as_root tee "$binfmt/$handler" >/dev/null || true; }
  say "registering the i386 handler $handler -> $interpreter"
  printf ':%s:M::%s:%s:%s:OPF' "$handler" "$i386_magic" "$i386_mask" "$interpreter" |
    as_root tee "$binfmt/register" >/dev/null ||
    refuse "the kernel refused the binfmt_misc registration of $interpreter"
fi

# 4. wine32 and its preloader (without the preloader every process burns about 50 s of
#    emulated CPU: the emulator ignores the loader's memory reservation).
install_packages wine32:i386 wine32-preloader:i386
[[ -x $wine32 ]] || refuse "$wine32 missing after the installation of wine32"
"$wine32" --version >/dev/null 2>&1 </dev/null ||
  refuse "an i386 program does not start: $("$wine32" --version 2>&1 </dev/null | head -3)"
say "ready: $("$wine32" --version 2>/dev/null </dev/null) runs 32-bit programs through $qemu"
