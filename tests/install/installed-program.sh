#!/usr/bin/env bash
# Installs the build folder into a temporary prefix and starts the installed program as a user of
# its own, headless: it answers --help and --version, registers its two servers from the installed library
# folder, brings up its data folder and keeps running until it is ended.
#   installed-program.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"; version="$2"
source "$(dirname "$0")/program-check.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/cranksheet lib/cranksheet/Tabwright.so lib/cranksheet/Measurix.so \
         lib/cranksheet/dbinfo.new lib/cranksheet/dbinfoVer3.new \
         share/applications/com.tallwyn.Cranksheet.desktop \
         share/metainfo/com.tallwyn.Cranksheet.metainfo.xml \
         share/icons/hicolor/48x48/apps/com.tallwyn.Cranksheet.png; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
# --help and --version answer without a display, also after Qt's own options; anything else is
# refused before a display is looked for.
bare=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/cranksheet")
[ "$("${bare[@]}" --version)" = "Cranksheet $version" ] || fail "--version"
[ "$("${bare[@]}" -style fusion -reverse -v)" = "Cranksheet $version" ] || fail "Qt's options"
"${bare[@]}" --help | grep -q -- "-v, --version" || fail "--help"
refused() {
  set +e
  "${bare[@]}" "$@" >"$work/out.txt" 2>"$work/err.txt"
  local code=$?
  set -e
  [ "$code" -eq 2 ] && [ ! -s "$work/out.txt" ]
}
refused --colour=red && grep -q "Unknown option 'colour'" "$work/err.txt" || fail "an unknown option"
refused -platform offscreen -bogus && grep -q "Unknown option 'bogus'" "$work/err.txt" ||
  fail "an unknown option after Qt's"
refused notes.txt && grep -q "takes no file or other argument: notes.txt" "$work/err.txt" ||
  fail "a file argument"

first_start "$prefix/bin/cranksheet" "$prefix/lib/cranksheet"
echo "installed program started and registered its servers"
