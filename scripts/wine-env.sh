# Sourced by the scripts that run Windows programs under wine. Every such script honours the
# same variables:
#   PELLAN_ARCH          win64 (default: wine64, the fast first line) or win32 (the deliverables:
#                        wine32 on qemu-i386 user emulation, set up by scripts/wine32-setup.sh)
#   PELLAN_BUILD         the build folder with the test programs (default build/$PELLAN_ARCH)
#   PELLAN_DIST          the plug-in files and tvphost.exe (default dist/$PELLAN_ARCH)
#   PELLAN_TEST_TIMEOUT  seconds one Windows program may run before it counts as hung (default 600)
#   WINE                 the loader (default /usr/lib/wine/wine64 or /usr/lib/wine/wine; once
#                        wine32 is installed /usr/bin/wine is the 32-bit one, so never that name)
#   WINEPREFIX           a prefix that is already booted (on the display the dialogs should use),
#                        used and kept as it is; without it each script boots a throw-away prefix
# Exit status of the scripts: 0 passed, 77 not available here (the reason is printed), other
# values failed. Also: the Japanese ANSI code page 932, no debug noise but wine's exception errors,
# and helpers for paths, the display and the summary of a GoogleTest program.
# Never pipe wine's output: its background services inherit the descriptors, so a pipe would
# not end. Output goes to files, input comes from /dev/null.
pellan_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
script_name=$(basename "$0" .sh)
PELLAN_ARCH="${PELLAN_ARCH:-win64}"
case "$PELLAN_ARCH" in
  win64) WINE="${WINE:-/usr/lib/wine/wine64}" ;;
  win32) WINE="${WINE:-/usr/lib/wine/wine}" ;;
  *) echo "$script_name: PELLAN_ARCH is win64 or win32, not '$PELLAN_ARCH'" >&2; exit 1 ;;
esac
WINESERVER="$(dirname "$WINE")/wineserver"
PELLAN_BUILD="${PELLAN_BUILD:-$pellan_root/build/$PELLAN_ARCH}"
PELLAN_DIST="${PELLAN_DIST:-$pellan_root/dist/$PELLAN_ARCH}"
PELLAN_TEST_TIMEOUT="${PELLAN_TEST_TIMEOUT:-600}"

not_available() { echo "$script_name: NOT RUN: $*" >&2; exit 77; }
# Not run when a file that the build makes is missing.
require_built() {
  local f
  for f in "$@"; do [[ -f $f ]] || not_available "no $f: build first (scripts/build-all.sh)"; done
}

if [[ ! -x "$WINE" ]]; then
  [[ $PELLAN_ARCH == win32 ]] && not_available "no wine32 loader at $WINE (bash scripts/wine32-setup.sh)"
  not_available "no wine64 loader at $WINE (package wine64)"
fi
if ! "$WINE" --version >/dev/null 2>&1 </dev/null; then
  [[ $PELLAN_ARCH == win32 ]] &&
    not_available "$WINE does not start: 32-bit programs need the qemu-i386 handler (bash scripts/wine32-setup.sh)"
  not_available "$WINE does not start"
fi

wine_tmp=$(mktemp -d "${TMPDIR:-/tmp}/pellan-$PELLAN_ARCH.XXXXXX")
wine_owns_prefix=
if [[ -z "${WINEPREFIX:-}" ]]; then
  WINEPREFIX="$wine_tmp/prefix"
  wine_owns_prefix=yes
  # Where the system has no /run/user/<uid>, wine makes its server's socket folder (wine-XXXXXX)
  # in $TMPDIR and leaves it there. Every program on one prefix must look in the same place, so
  # this script and the scripts it hands its prefix to keep it in this script's own folder,
  # which goes at the end.
  TMPDIR="$wine_tmp/tmp"
  mkdir "$TMPDIR"
  export TMPDIR
fi
# wine's own debug output off, but for its exception errors (err:seh): a crash leaves its site
# in the log, which scripts/rerun-rule.sh reads.
export WINEPREFIX WINEDEBUG=-all,err+seh LC_ALL=ja_JP.UTF-8 WINEDLLOVERRIDES="mscoree,mshtml="
[[ $PELLAN_ARCH == win32 ]] && export WINEARCH=win32
xvfb_pid=

# Ends this prefix's wineserver and its programs, and waits until it is gone.
wine_stop_server() {
  "$WINESERVER" -k >/dev/null 2>&1 </dev/null || true
  timeout 30 "$WINESERVER" -w >/dev/null 2>&1 </dev/null || true
}
# Steps that a script adds for what it starts itself (a tmux server), run first; and the EXIT
# trap that the script had set before it sourced this one (scripts/stages.sh), run last.
wine_cleanup_steps=()
wine_exit_before=$(trap -p EXIT)
wine_cleanup() {
  local step
  for step in "${wine_cleanup_steps[@]}"; do eval "$step" || true; done
  if [[ -n $wine_owns_prefix ]]; then wine_stop_server; fi
  # Xvfb removes its lock file and socket in /tmp as it ends: give it up to 10 s for that.
  if [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null; then
    local i
    for ((i = 0; i < 100; i++)); do kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -rf "$wine_tmp"
  if [[ -n $wine_exit_before ]]; then
    eval "set -- $wine_exit_before"  # trap -- 'command' EXIT
    eval "$3"
  fi
}
trap wine_cleanup EXIT
trap 'exit 130' INT TERM

# A virtual X display for the dialogs, unless the caller's prefix comes with its own DISPLAY.
wine_start_display() {
  if [[ -z $wine_owns_prefix ]]; then
    [[ -n "${DISPLAY:-}" ]] || { echo "$script_name: WINEPREFIX is given but DISPLAY is not" >&2; exit 1; }
    return
  fi
  command -v Xvfb >/dev/null || not_available "Xvfb is missing (package xvfb)"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$wine_tmp/display" \
    >"$wine_tmp/xvfb.log" 2>&1 </dev/null &
  xvfb_pid=$!
  local i
  for ((i = 0; i < 100; i++)); do
    [[ -s "$wine_tmp/display" ]] && break
    sleep 0.1
  done
  [[ -s "$wine_tmp/display" ]] || { cat "$wine_tmp/xvfb.log" >&2; echo "$script_name: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -1 "$wine_tmp/display")"
}

# Boots a prefix of this script's own, with a wineserver that stays up until the cleanup, so
# that the programs after the first start fast (under emulation that saves seconds each). The
# prefix is made on the display (when there is one): wine's desktop keeps the display driver of
# the process that started it, and a desktop started without a display creates no windows.
# Without a window manager, unmanaged windows open in milliseconds instead of seconds.
wine_boot() {
  [[ -n $wine_owns_prefix ]] || return 0
  local attempt
  for attempt in 1 2; do
    mkdir -p "$WINEPREFIX"
    "$WINESERVER" -p >"$wine_tmp/wineserver.log" 2>&1 </dev/null || true
    if timeout 240 "$WINE" wineboot --init >"$wine_tmp/boot.log" 2>&1 </dev/null; then
      "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$wine_tmp/boot.log" 2>&1 </dev/null || true
      return 0
    fi
    cat "$wine_tmp/boot.log" >&2
    # Seen once on a heavily loaded machine under the emulator: a boot whose programs found
    # no system folder. A fresh prefix boots.
    wine_stop_server
    rm -rf "$WINEPREFIX"
    ((attempt == 1)) && echo "$script_name: wineboot failed; once more with a fresh prefix" >&2
  done
  echo "$script_name: wineboot failed twice for $WINEPREFIX" >&2
  exit 1
}

# Runs a Windows program with a time limit: standard output into the file $1, errors into $2
# (the same file keeps both in order).
wine_run() {
  local out=$1 err=$2
  shift 2
  if [[ $out == "$err" ]]; then
    timeout "$PELLAN_TEST_TIMEOUT" "$WINE" "$@" >"$out" 2>&1 </dev/null
  else
    timeout "$PELLAN_TEST_TIMEOUT" "$WINE" "$@" >"$out" 2>"$err" </dev/null
  fi
}

# The Windows path of a Unix path: wine's drive Z: is the Unix root.
to_windows_path() { local p; p=$(readlink -f "$1"); echo "Z:${p//\//\\}"; }

# Prints a test program's log and its GoogleTest summary again at the end, and fails a run
# that exited 0 without a summary. $1: the program's exit status, $2: its log.
report_gtest_run() {
  local status=$1 log=$2
  # The module loads that scripts/rerun-rule.sh reads of a win32 run stay out of the output.
  grep -av ':trace:loaddll:' "$log" || true
  echo "----"
  grep -E '^\[==========\] [0-9]+ tests? .*ran|^\[  (PASSED|FAILED|SKIPPED) +\] [0-9]+ tests?' "$log" || true
  if [[ $status -eq 124 ]]; then
    echo "$script_name: no result within $PELLAN_TEST_TIMEOUT s" >&2
  elif [[ $status -eq 0 ]] && ! grep -q '^\[  PASSED  \]' "$log"; then
    echo "$script_name: the test program ended without a test summary" >&2
    status=1
  elif [[ $status -eq 77 ]]; then
    status=1  # a test program's 77 is a failure, not "not available here"
  fi
  echo "$script_name ($PELLAN_ARCH): exit status $status"
  # The stage summary says where it stopped (scripts/rerun-rule.sh, sourced by the scripts that
  # run test programs).
  if ((status != 0)) && [[ -n ${PELLAN_STAGE_NOTE:-} ]] && declare -F gtest_failure_note >/dev/null; then
    gtest_failure_note "$status" "$log" >>"$PELLAN_STAGE_NOTE"
  fi
  return "$status"
}
