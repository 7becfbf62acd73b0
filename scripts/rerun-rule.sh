# Sourced by the scripts that run a Windows test program under wine: whether a run that failed
# may run once more, and that one more run. A run is rerun only on win32 (wine32 on qemu-i386),
# only when no test failed, and only when the log proves that the crash lies outside pellan's
# code and the test programs:
#   - wine's X11 driver ended the run on BadWindow for X_UnmapWindow (an X protocol error of
#     wine's own requests, seen under the emulator only);
#   - wine got a fault with no processor trap ("Got unexpected trap -1", kept by
#     WINEDEBUG=-all,err+seh): qemu-i386 delivered a signal that no instruction of the program
#     raised;
#   - qemu-i386 reports a fault in its own code ("QEMU internal SIGSEGV ...");
#   - wine's client lost a thread's connection to its server ("wine client error:...: partial
#     wakeup read"), also when the run then hung, since that thread's work was left undone; so
#     does a trap -1 of the run itself (below) when the run hung: the thread it struck (seen:
#     the one answering a dialog) did not go on;
# and in each case no fault that wine reports lies in a module of pellan (a ".tvp", a
# "pellan_*" test program, tvphost) or in no module it names. An illegal instruction in the
# first 64 KiB, which Windows never maps, counts as the emulator's: a jump there would meet an
# access violation instead. So does a fault in a process that loaded none of pellan's modules
# (wine's own services, which the emulator has ended during a run): on win32 each line of the
# log names its process and each process the modules it loads (WINEDEBUG +pid,+loaddll,
# scripts/wine-env.sh), and a process that holds no code of pellan's cannot fail in it. A hang
# (the time limit) without the last proves nothing and is never rerun; neither is anything on
# win64, where no emulator runs.

# What the rule reads of a win32 run: wine's lines with their process (+pid) and each process's
# module loads (+loaddll), beside its exception errors. Set here, for the scripts that apply the
# rule to their test programs' logs, and not for the others, whose standard error is compared.
if [[ ${PELLAN_ARCH:-} == win32 && -n ${WINEDEBUG:-} ]]; then
  WINEDEBUG+=",+pid,+loaddll"
  export WINEDEBUG
fi

# The test that was running when the log ends: "during NAME", "after NAME" (between tests) or
# "before the first test".
running_test() {
  awk '/^\[ RUN      \] / { running = substr($0, 14); next }
       /^\[       OK \] |^\[  FAILED  \] |^\[  SKIPPED \] / {
         if (running != "" && index($0, running) == 14) { last = running; running = "" } }
       END { if (running != "") print "during " running; else if (last != "") print "after " last;
             else print "before the first test" }' "$1"
}

# Where a failed run of a test program stopped, for the stage summary (scripts/stages.sh): the
# test that was running when it hung or ended, or the first that failed.
gtest_failure_note() {
  local status=$1 log=$2 line
  if ((status == 124)); then
    echo "(no result within ${PELLAN_TEST_TIMEOUT:-600} s, $(running_test "$log"))"
  elif line=$(grep -m1 -a '^\[  FAILED  \] ' "$log"); then
    line=${line#\[  FAILED  \] }
    echo "(first failed: ${line%% (*})"
  else
    echo "(ended $(running_test "$log"))"
  fi
}

# The base name of a path as wine's loaddll lines print it (backslashes doubled).
loaded_name() {
  local path=${1//\\\\/\\}
  echo "${path##*\\}"
}

# The processes of the log that loaded modules, none of them pellan's (WINEDEBUG +pid,+loaddll):
# one line each, its id and its program (the module it loaded at 00400000).
foreign_processes() {
  local log=$1 pid base line name
  local -A loaded_by=() pellan_in=() program_of=()
  while read -r pid base line; do
    name=$(loaded_name "$line")
    loaded_by[$pid]=1
    [[ $base == 00400000 ]] && program_of[$pid]=$name
    if is_pellan_module "$name"; then pellan_in[$pid]=1; fi
  done < <(sed -n 's/^\([0-9a-f]\{4,8\}\):[0-9a-f]\{4,8\}:trace:loaddll:.*Loaded L"\([^"]*\)" at \([0-9A-Fa-f]*\).*/\1 \3 \2/p' "$log")
  for pid in "${!loaded_by[@]}"; do
    [[ -n ${pellan_in[$pid]:-} ]] || echo "$pid ${program_of[$pid]:-a program}"
  done
}

# Whether the log holds a trap -1 (a fault that reached wine with no processor trap) of the run
# itself: one of a process without pellan's code says nothing of how the test program ended.
trap_of_the_run() {
  local log=$1 line pid name
  local -A foreign=()
  while read -r pid name; do foreign[$pid]=$name; done < <(foreign_processes "$log")
  while IFS= read -r line; do
    if [[ $line =~ ^([0-9a-f]{4,8}):[0-9a-f]{4,8}:err:seh: && -n ${foreign[${BASH_REMATCH[1]}]:-} ]]; then continue; fi
    return 0
  done < <(grep 'err:seh:.*unexpected trap -1' "$log")
  return 1
}

# Whether wine's client side reports that the server closed a thread's wake-up pipe ("wine
# client error:<thread>: partial wakeup read 0"): wine then ends that thread, and under the
# emulator the end itself faults (glibc cannot load its unwinder), so the thread is gone in the
# middle of whatever it did. Program code has no hold on that pipe.
lost_server_connection() {
  grep -aq '^wine client error:[0-9a-f]*: partial wakeup read' "$1"
}

# One line per fault that wine reports in the log: its address and the module that holds it,
# from the module table that wine's debugger prints (or the module of the backtrace's current
# frame), or the program of a process that loaded no module of pellan's; "?" for a fault whose
# module the log does not name.
fault_modules() {
  local log=$1 line address pid kind module start frame i name
  local -a starts=() ends=() names=()
  local -A foreign=()
  while read -r pid name; do foreign[$pid]=$name; done < <(foreign_processes "$log")
  local range_row='^[[:space:]\\-]*(PE|ELF)[[:space:]]+([0-9a-fA-F ]+)-[[:space:]]*([0-9a-fA-F]+)[[:space:]].*[[:space:]]([^[:space:]]+)$'
  while IFS= read -r line; do
    [[ $line =~ $range_row ]] || continue
    start=${BASH_REMATCH[2]// /}
    starts+=("$((16#$start))") ends+=("$((16#${BASH_REMATCH[3]}))") names+=("${BASH_REMATCH[4]%<elf>}")
  done < <(grep -E '^[[:space:]\\-]*(PE|ELF)[[:space:]]' "$log")
  frame=$(sed -n '/^=>0 /{s/^=>0 .* in \([^ ]*\) (.*/\1/p;q;}' "$log")
  while read -r address pid kind; do
    module=
    for ((i = 0; i < ${#starts[@]}; i++)); do
      if (((16#$address) >= starts[i] && (16#$address) < ends[i])); then module=${names[i]}; break; fi
    done
    # An illegal instruction in the first 64 KiB, which Windows never maps: no module holds that
    # address, and a program that jumps there meets an access violation, never this fault. Only
    # the emulator's own signal, passed on as a fault, ends there.
    if [[ -z $module && ( $kind == *"illegal instruction"* || $kind == *c000001d* ) ]] &&
      (((16#$address) < 0x10000)); then
      module="<the unmapped first 64 KiB>"
    fi
    # A process whose modules the log lists, none of them pellan's: the fault is not in pellan's
    # code, wherever in that process it lies.
    if [[ -z $module && $pid != - && -n ${foreign[$pid]:-} ]]; then
      module="${foreign[$pid]} (a process without pellan's modules)"
    fi
    echo "$address ${module:-${frame:-?}}"
  done < <(sed -n -e 's/^wine: Unhandled \(.*\) at address \(0x\)\{0,1\}\([0-9A-Fa-f]\{1,16\}\).*/\3 - \1/p' \
    -e 's/^\([0-9a-f]\{4,8\}\):[0-9a-f]\{4,8\}:err:seh:\(.*\) addr 0x\([0-9A-Fa-f]\{1,16\}\).*/\3 \1 \2/p' \
    -e 't' -e 's/^.*err:seh:\(.*\) addr 0x\([0-9A-Fa-f]\{1,16\}\).*/\2 - \1/p' "$log")
}

# Whether a module is pellan's: a plug-in, a test program or tvphost.
is_pellan_module() {
  local name=${1,,}
  [[ $name == *.tvp || $name == pellan_* || $name == tvphost || $name == tvphost.exe ]]
}

# rerun_decision ARCH STATUS LOG: prints why a failed run of a test program may run once more
# ("an emulator fault during NAME") or why its failure stands; returns 0 to rerun, 1 not to.
rerun_decision() {
  local arch=$1 status=$2 log=$3 when failed address module emulator=
  when=$(running_test "$log")
  if ((status == 0)); then echo "passed"; return 1; fi
  if [[ $arch != win32 ]]; then echo "exit status $status on $arch, where no emulator runs"; return 1; fi
  failed=$(grep -m1 '^\[  FAILED  \] ' "$log" || true)
  if [[ -n $failed ]]; then echo "a test failed: ${failed#\[  FAILED  \] }"; return 1; fi
  local hung=
  if ((status == 124)); then hung=yes; fi
  while read -r address module; do
    if [[ $module == "?" ]]; then echo "a fault at 0x$address in no module the log names, $when"; return 1; fi
    if is_pellan_module "$module"; then echo "a fault at 0x$address inside $module $when"; return 1; fi
  done < <(fault_modules "$log")
  if lost_server_connection "$log"; then
    emulator="wine lost a thread's connection to its server (\"partial wakeup read\")"
  elif [[ -n $hung ]] && ! trap_of_the_run "$log"; then
    echo "the run hung $when"
    return 1
  elif grep -q '^X Error of failed request: *BadWindow' "$log" && grep -q '(X_UnmapWindow)' "$log"; then
    emulator="wine's X11 driver stopped the run on BadWindow (X_UnmapWindow)"
  elif trap_of_the_run "$log"; then
    emulator="a fault that reached wine with no processor trap (trap -1)"
  elif grep -q 'QEMU internal SIG' "$log"; then
    emulator="qemu-i386 faulted in its own code"
  fi
  if [[ -z $emulator ]]; then
    echo "exit status $status $when, and nothing in the log proves the crash lies outside pellan's code"
    return 1
  fi
  echo "an emulator fault $when: $emulator"
  return 0
}

# rerun_if_emulator_fault STATUS LOG SCRIPT ARGS...: after a failed first run, runs SCRIPT once
# more in a fresh prefix when rerun_decision allows it, and exits with that run's status; the
# first run's log stays in the output, and the stage summary (scripts/stages.sh) says "after an
# emulator fault during NAME in the first run". Returns when there is nothing to rerun.
rerun_if_emulator_fault() {
  local status=$1 log=$2 script=$3 why
  shift 3
  ((status != 0)) && [[ -z ${PELLAN_RERUN:-} ]] || return 0
  if ! why=$(rerun_decision "$PELLAN_ARCH" "$status" "$log"); then
    [[ $PELLAN_ARCH != win32 ]] || echo "$script_name: not run again: $why" >&2
    return 0
  fi
  cat "$log"
  echo "$script_name: exit status $status after $why; once more in a fresh prefix" >&2
  if [[ -n ${PELLAN_STAGE_NOTE:-} ]]; then
    echo "after an emulator fault $(running_test "$log") in the first run" >>"$PELLAN_STAGE_NOTE"
  fi
  # The first run's wine goes first: a service that the emulator left spinning in its prefix
  # would otherwise take both processors from the rerun (seen: winedevice.exe at 180% for the
  # whole rerun, which then hung).
  if [[ -n $wine_owns_prefix ]]; then wine_stop_server; fi
  status=0
  env -u WINEPREFIX -u DISPLAY PELLAN_RERUN=1 bash "$script" "$@" || status=$?
  exit "$status"
}
