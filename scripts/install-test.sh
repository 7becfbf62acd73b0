#!/usr/bin/env bash
# The release archive installed as a Japanese Windows user installs it, in a fresh wine32 prefix
# with code page 932: unpacked into C:\ゲーム\ソフト表, a folder whose Shift-JIS name holds the
# byte 0x5C ('\') as the second byte of "ソ" and "表", with the sample version files beside the
# plug-ins. The archive's own tools\tvphost.exe loads the plug-ins from there and
#   - tells the project's version;
#   - lists the sample replays; Skarn's and sundrel's version column comes from the files;
#   - opens varesk's configuration dialog, where tools/dialog_driver.exe chooses "最初の1行だけ
#     表示" and OK: pellan_tvp.ini appears in that folder, and nowhere else;
#   - lists the samples again: only varesk's rows change, and the listing equals the Linux
#     build's over the same files with the same settings, byte for byte but for the folder column.
# Build first: scripts/build-all.sh (dist/win32, build/win32/tools/dialog_driver.exe, dist/linux).
# Exit status: 0 passed, 77 not available here (the reason is printed), 1 failed.
set -euo pipefail
export PELLAN_ARCH=win32
# A prefix of its own, whatever the caller booted: the archive goes onto a fresh system.
unset WINEPREFIX
source "$(dirname "$0")/wine-env.sh"
linux=$pellan_root/dist/linux
driver=$PELLAN_BUILD/tools/dialog_driver.exe
require_built "$PELLAN_DIST/tvphost.exe" "$driver" "$linux/tvphost" "$linux/write_samples"
command -v zip >/dev/null && command -v unzip >/dev/null || not_available "zip or unzip is missing (scripts/install-deps.sh)"
version=$(sed -n 's/^project(pellan VERSION \([0-9.]*\) .*/\1/p' "$pellan_root/CMakeLists.txt")

failures=0
fail() { echo "install-test: FAIL: $*"; failures=$((failures + 1)); }

bash "$pellan_root/scripts/make-archive.sh" "$wine_tmp/pellan.zip"
wine_start_display
boot_start=$SECONDS
wine_boot
echo "install-test: fresh prefix $WINEPREFIX booted in $((SECONDS - boot_start)) s"

install_dir="$WINEPREFIX/drive_c/ゲーム/ソフト表"
install_win='C:\ゲーム\ソフト表'
mkdir -p "$install_dir"
unzip -q "$wine_tmp/pellan.zip" -d "$install_dir"
"$linux/write_samples" "$wine_tmp/samples" >/dev/null
# The replays as a game writes them, the folder a user lists.
samples=$(cd "$wine_tmp/samples/replays" && pwd -P)
samples_win=$(to_windows_path "$samples")
cp "$wine_tmp/samples/version-files"/* "$install_dir/"
host="$install_dir/tools/tvphost.exe"

# Runs the archive's tvphost under wine with the dates in UTC; output into $1.
run_host() {
  local out=$1
  shift
  TZ=UTC wine_run "$out" "$wine_tmp/host.err" "$host" "$@"
}
# A listing as CSV files, one per plug-in (--output), joined in one order into $1.csv.
listing() {
  mkdir "$wine_tmp/$1"
  run_host "$wine_tmp/$1.out" --plugins "$install_win" --format csv --output "$(to_windows_path "$wine_tmp/$1")" \
    "$samples_win" && cat "$wine_tmp/$1"/*.csv >"$wine_tmp/$1.csv"
}

run_host "$wine_tmp/version.txt" --version || fail "tools\\tvphost.exe --version ended with $?"
[[ $(tr -d '\r' <"$wine_tmp/version.txt") == "tvphost (pellan) $version" ]] ||
  fail "tools\\tvphost.exe --version printed '$(cat "$wine_tmp/version.txt")', not 'tvphost (pellan) $version'"

listing before || { status=$?; cat "$wine_tmp/host.err"; fail "the first listing ended with $status"; }
grep -q '^Skarn\.tvp,.*,Ver1\.0[23]a\?,' "$wine_tmp/before.csv" ||
  fail "no Skarn row shows a version from SkarnVersion.txt"
grep -q '^sundrel\.tvp,.*,Ver1\.11,' "$wine_tmp/before.csv" ||
  fail "no sundrel row shows a version from sundrelVersion.txt"

# The configuration dialog, worked by the driver while tvphost waits for it; a dialog the driver
# could not work is closed with tvphost, which would otherwise wait for it for ever.
TZ=UTC timeout "$PELLAN_TEST_TIMEOUT" "$WINE" "$host" --plugins "$install_win" --settings varesk >"$wine_tmp/settings.out" 2>&1 </dev/null &
settings_pid=$!
driver_status=0
wine_run "$wine_tmp/driver.out" "$wine_tmp/driver.out" "$driver" wait "設定" click 1004 click 1 || driver_status=$?
((driver_status == 0)) || kill "$settings_pid" 2>/dev/null || true
settings_status=0
wait "$settings_pid" || settings_status=$?
((driver_status == 0)) || { cat "$wine_tmp/driver.out"; fail "the dialog driver ended with $driver_status"; }
((settings_status == 0)) || { cat "$wine_tmp/settings.out"; fail "tvphost --settings varesk ended with $settings_status, not 0 (saved)"; }

ini="$install_dir/pellan_tvp.ini"
if [[ ! -f $ini ]]; then
  fail "no pellan_tvp.ini in $install_win"
else
  tr -d '\r' <"$ini" | grep -qx '\[varesk\.tvp\]' || fail "pellan_tvp.ini has no section [varesk.tvp]"
  tr -d '\r' <"$ini" | grep -qx 'CommentBlt=1' || fail "pellan_tvp.ini does not hold CommentBlt=1"
fi
written=$(find "$WINEPREFIX/drive_c" "$wine_tmp" -name pellan_tvp.ini | grep -vxF "$ini" || true)
[[ -z $written ]] || fail "pellan_tvp.ini also written elsewhere: $written"

listing after || { status=$?; cat "$wine_tmp/host.err"; fail "the second listing ended with $status"; }
# One CSV record a line (a quoted field may span lines), to compare rows.
records() { awk '{ rec = open ? rec "\\n" $0 : $0; quotes += gsub(/"/, "&") } quotes % 2 == 0 { print rec; quotes = 0; open = 0; next } { open = 1 }' "$1" | sort; }
changed=$(comm -3 <(records "$wine_tmp/before.csv") <(records "$wine_tmp/after.csv") | sed 's/^\t//')
[[ -n $changed ]] || fail "the setting changed nothing in the listing"
others=$(grep -v '^varesk\.tvp,' <<<"$changed" || true)
[[ -z $others ]] || fail "rows of other plug-ins changed: $(head -3 <<<"$others")"

# The Linux build over the same files, with the same version files and settings.
mkdir "$wine_tmp/linux-plugins"
cp "$linux"/*.tvp "$install_dir"/*Version.txt "$ini" "$wine_tmp/linux-plugins/"
TZ=UTC "$linux/tvphost" --plugins "$wine_tmp/linux-plugins" --format csv --output "$wine_tmp/linux" "$samples" >/dev/null
cat "$wine_tmp/linux"/*.csv >"$wine_tmp/linux.csv"
sed "s|$samples|<listed>|g" "$wine_tmp/linux.csv" >"$wine_tmp/linux-listed.csv"
sed "s|${samples_win//\\/\\\\}|<listed>|g" "$wine_tmp/after.csv" >"$wine_tmp/win32-listed.csv"
if ! diff -u "$wine_tmp/linux-listed.csv" "$wine_tmp/win32-listed.csv" >"$wine_tmp/diff.txt"; then
  head -40 "$wine_tmp/diff.txt"
  fail "the listing from the installed archive differs from the Linux build's"
fi

if ((failures)); then
  echo "install-test: $failures check(s) failed"
  exit 1
fi
echo "install-test: the archive installed into $install_win: version $version, settings written there, $(grep -c '\.tvp,' "$wine_tmp/after.csv") rows as on Linux"
