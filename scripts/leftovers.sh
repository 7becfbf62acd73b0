# Sourced by scripts/test.sh: what the tests leave in the temporary folders. Every test keeps its
# files in a folder of its own and removes it; this is the check that they do.
# leftovers_snapshot lists the entries of /tmp (and of $TMPDIR when that is another folder), and
# of the X servers' shared socket folder .X11-unix in them, where Xvfb puts its socket;
# leftovers_check lists them again and names what is new. The shared socket folders themselves
# do not count: the first program that needs one makes it for all.
# A new entry with a name that the tests or their tools make (pellan-*, wine's server folders,
# Xvfb's lock files and sockets, xvfb-run's folder) fails the check; a second run of the tests
# at the same time on the same machine makes such names too, so the check holds for one run at
# a time. Another new entry is named
# only, since on a shared machine other programs use /tmp at the same time; with
# PELLAN_TMP_CHECK=all (CI, a machine where nothing else runs) it fails the check too.

# PELLAN_TMP_FOLDERS (folders separated by ':') replaces the folders looked at (the check's own test).
leftovers_folders() {
  local tmp=/tmp other
  if [[ -n ${PELLAN_TMP_FOLDERS:-} ]]; then
    tr ':' '\n' <<<"$PELLAN_TMP_FOLDERS"
    return 0
  fi
  echo "$tmp"
  other=$(cd "${TMPDIR:-/tmp}" 2>/dev/null && pwd -P) || return 0
  [[ $other == "$(cd "$tmp" && pwd -P)" ]] || echo "$other"
}

leftovers_list() {
  local folder
  while read -r folder; do
    find "$folder" -mindepth 1 -maxdepth 1 2>/dev/null || true
    if [[ -d $folder/.X11-unix ]]; then find "$folder/.X11-unix" -mindepth 1 -maxdepth 1 2>/dev/null || true; fi
  done < <(leftovers_folders) | { grep -vE '/\.(X11|ICE|XIM|font|Test)-unix$' || true; } | LC_ALL=C sort -u
}

leftovers_snapshot() { leftovers_before=$(leftovers_list); }

# Exit status 1 when something that counts was left, 0 otherwise.
leftovers_check() {
  local new path name made=() other=()
  new=$(LC_ALL=C comm -13 <(echo "$leftovers_before") <(leftovers_list))
  while IFS= read -r path; do
    [[ -n $path ]] || continue
    name=${path##*/}
    case $name in
      pellan-* | wine-* | .wine-* | .X*-lock | X[0-9]* | xvfb-run.*) made+=("$path") ;;
      *) other+=("$path") ;;
    esac
  done <<<"$new"
  if [[ ${PELLAN_TMP_CHECK:-} == all ]]; then
    made+=("${other[@]}")
    other=()
  fi
  if ((${#other[@]})); then
    echo "leftovers: new since the tests started, with names the tests do not make (another program's?):"
    printf '  %s\n' "${other[@]}"
  fi
  if ((${#made[@]})); then
    echo "leftovers: the tests left these behind:"
    printf '  %s\n' "${made[@]}"
    return 1
  fi
  echo "leftovers: the tests left nothing in $(leftovers_folders | paste -sd ' ')"
}
