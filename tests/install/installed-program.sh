#!/usr/bin/env bash
# Installs the build folder into a temporary prefix and starts the installed program as a user of
# its own, headless: it answers --help and --version, registers its two servers from the installed library
# folder, brings up its data folder and keeps running until it is ended.
#   installed-program.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"; version="$2"
work=$(mktemp -d)
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/out.txt" ] && cat "$work/out.txt" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/cranksheet lib/cranksheet/Tabwright.so lib/cranksheet/Measurix.so \
         lib/cranksheet/dbinfo.new lib/cranksheet/dbinfoVer3.new \
         share/applications/com.tallwyn.Cranksheet.desktop \
         share/metainfo/com.tallwyn.Cranksheet.metainfo.xml \
         share/icons/hicolor/48x48/apps/com.tallwyn.Cranksheet.png; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
# --help and --version answer without a display; anything else is refused.
bare=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/cranksheet")
[ "$("${bare[@]}" --version)" = "Cranksheet $version" ] || fail "--version"
"${bare[@]}" --help | grep -q -- "-v, --version" || fail "--help"
set +e
QT_QPA_PLATFORM=offscreen "$prefix/bin/cranksheet" --colour=red 2>"$work/err.txt"
refused=$?
set -e
[ "$refused" -eq 2 ] && grep -q "Unknown option 'colour'" "$work/err.txt" || fail "an unknown option"

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
(cd "$work" && exec "$prefix/bin/cranksheet" >"$work/out.txt" 2>&1) &
pid=$!

machine="$XDG_CONFIG_HOME/Tallwyn/Cranksheet-machine.conf"
registered() {
  grep -qF "\"$prefix/lib/cranksheet/Tabwright.so\"" "$machine" 2>/dev/null &&
    grep -qF "\"$prefix/lib/cranksheet/Measurix.so\"" "$machine" 2>/dev/null
}
for _ in $(seq 600); do
  registered && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended during start-up"
  sleep 0.1
done
registered || fail "the servers were not registered from $prefix/lib/cranksheet"
[ -f "$XDG_DATA_HOME/Tallwyn/Cranksheet/Cranksheet.mdb" ] || fail "no database in the data folder"
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the program ended after start-up"
echo "installed program started and registered its servers"
