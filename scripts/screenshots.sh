#!/usr/bin/env bash
# Pictures of every dialog of the 32-bit DLLs, as a Japanese Windows shows them, into
# docs/dialogs/*.png: the configuration dialog of each plug-in, the comment editor, the
# Vortalis and the Mistgale editors on sample replays, and the question before a conversion.
# Each dialog is opened by dist/win32/tvphost.exe under wine32 on a virtual display, saved by
# build/win32/tools/dialog_driver.exe (the dialog's own rectangle, frame included) and closed
# with Cancel or No: the sample replays are not changed.
# The templates ask for "ＭＳ Ｐゴシック", which wine does not have; the prefix maps it (and
# the other Japanese system fonts) to IPA Gothic, so that Latin letters such as "OK" show too.
# The fonts come from the Debian package fonts-ipafont-gothic, unpacked into the prefix only:
# installed on the system, wine32 would find them through fontconfig in every prefix, and the
# 32-bit dialog suite then ends in an X error (BadWindow) of wine's.
# Not part of the tests: run it after a change of a dialog template and commit the pictures.
# Build first: scripts/build-all.sh; set up wine32: scripts/wine32-setup.sh.
set -euo pipefail
export PELLAN_ARCH=win32
unset WINEPREFIX
source "$(dirname "$0")/wine-env.sh"
out=$pellan_root/docs/dialogs
driver=$PELLAN_BUILD/tools/dialog_driver.exe
require_built "$PELLAN_DIST/tvphost.exe" "$driver" "$pellan_root/dist/linux/write_samples"
command -v python3 >/dev/null || not_available "python3 is missing (package python3)"
(cd "$wine_tmp" && apt-get download -q fonts-ipafont-gothic >"$wine_tmp/apt.log" 2>&1) ||
  { cat "$wine_tmp/apt.log"; not_available "apt-get download fonts-ipafont-gothic failed (run apt-get update?)"; }
dpkg-deb -x "$wine_tmp"/fonts-ipafont-gothic_*.deb "$wine_tmp/ipafont"
fonts=$wine_tmp/ipafont/usr/share/fonts/opentype/ipafont-gothic
[[ -f $fonts/ipagp.ttf && -f $fonts/ipag.ttf ]] || not_available "fonts-ipafont-gothic holds no ipag.ttf and ipagp.ttf"

wine_start_display
wine_boot
# The fonts inside the prefix, and the names the templates and the system ask for mapped to them.
# Marlett draws the close box; the 32-bit wine does not find wine's own copy by itself.
cp "$fonts/ipag.ttf" "$fonts/ipagp.ttf" "$WINEPREFIX/drive_c/windows/Fonts/"
[[ -f /usr/share/wine/fonts/marlett.ttf ]] && cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  for name in "ＭＳ Ｐゴシック" "MS PGothic" "MS UI Gothic" "ＭＳ ＵＩ ゴシック" "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma"; do
    printf '"%s"="IPAPGothic"\r\n' "$name"
  done
  for name in "ＭＳ ゴシック" "MS Gothic"; do
    printf '"%s"="IPAGothic"\r\n' "$name"
  done
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$wine_tmp/fonts.reg"
wine_run "$wine_tmp/regedit.log" "$wine_tmp/regedit.log" regedit /S "$(to_windows_path "$wine_tmp/fonts.reg")"

"$pellan_root/dist/linux/write_samples" "$wine_tmp/samples" >/dev/null
mkdir "$wine_tmp/plugins" "$wine_tmp/shots"
cp "$PELLAN_DIST"/*.tvp "$wine_tmp/samples/version-files"/* "$wine_tmp/plugins/"
plugins_win=$(to_windows_path "$wine_tmp/plugins")

# shoot NAME TVPHOST-ARGS... -- DRIVER-STEPS...: opens a dialog with tvphost.exe and lets the
# driver save it (its "shot" steps name files in the shots folder) and close it.
shoot() {
  local name=$1 host_args=() steps=()
  shift
  while [[ $1 != -- ]]; do host_args+=("$1"); shift; done
  shift
  steps=("$@")
  timeout "$PELLAN_TEST_TIMEOUT" "$WINE" "$PELLAN_DIST/tvphost.exe" --plugins "$plugins_win" "${host_args[@]}" >"$wine_tmp/$name.host.log" 2>&1 </dev/null &
  local host_pid=$! status=0
  (cd "$wine_tmp/shots" && wine_run "$wine_tmp/$name.driver.log" "$wine_tmp/$name.driver.log" "$driver" "${steps[@]}") || status=$?
  # A dialog the driver could not work would keep tvphost waiting: it goes with it.
  ((status == 0)) || kill "$host_pid" 2>/dev/null || true
  wait "$host_pid" || true
  if ((status)); then
    cat "$wine_tmp/$name.driver.log" "$wine_tmp/$name.host.log"
    echo "screenshots: $name failed" >&2
    exit 1
  fi
}

for plugin in varesk dunmere kolbrin quillet mossel peltra Skarn sundrel; do
  shoot "config_$plugin" --settings "$plugin" -- wait "設定" shot "config_$plugin.bmp" click 2
done
samples_win=$(to_windows_path "$wine_tmp/samples/replays")
shoot comment_editor --edit "$samples_win\\varesk_07.rpy" -- wait "コメントの編集" shot comment_editor.bmp click 2
shoot vortalis_editor --edit "$samples_win\\vortalis_match.rep" -- wait "リプレイ情報の編集" shot vortalis_editor.bmp click 2
shoot mistgale_editor --edit "$samples_win\\my_best.rep" -- \
  wait "リプレイ情報の編集" shot mistgale_editor.bmp click 1003 \
  wait "リプレイフォーマットの変更" shot mistgale_conversion.bmp click 7 \
  wait "リプレイ情報の編集" click 2

mkdir -p "$out"
for bmp in "$wine_tmp/shots"/*.bmp; do
  name=$(basename "$bmp" .bmp)
  python3 "$pellan_root/scripts/bmp-to-png.py" "$bmp" "$out/$name.png"
  echo "screenshots: docs/dialogs/$name.png"
done
