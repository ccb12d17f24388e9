#!/usr/bin/env bash
# Builds the Debian package from the build folder into a temporary folder, reads its control data
# and contents, checks it with lintian (when installed) for errors, unpacks it and starts the
# unpacked program headless: --version, then a first start on an empty profile.
#   package-check.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"; version="$2"
source "$(dirname "$0")/program-check.sh"

cmake --build "$build" --target package_contents >/dev/null
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null) ||
  fail "cpack"
deb="$work/deb/cranksheet_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb")"

info=$(dpkg-deb --info "$deb")
for field in "Package: cranksheet" "Version: $version" "Architecture: amd64" \
             "Depends: .*libqt6widgets6" "Depends: .*libqt6sql6-sqlite" "Maintainer: .*<.*@.*>" \
             "Description: ride log"; do
  grep -q "^ $field" <<<"$info" || fail "control data has no '$field'"
done
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for f in ./usr/bin/cranksheet ./usr/lib/cranksheet/Tabwright.so ./usr/lib/cranksheet/Measurix.so \
         ./usr/lib/cranksheet/dbinfo.new ./usr/lib/cranksheet/dbinfoVer3.new \
         ./usr/share/applications/com.tallwyn.Cranksheet.desktop \
         ./usr/share/metainfo/com.tallwyn.Cranksheet.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/com.tallwyn.Cranksheet.png \
         ./usr/share/doc/cranksheet/copyright ./usr/share/man/man1/cranksheet.1.gz; do
  grep -qxF "$f" <<<"$contents" || fail "the package does not hold $f"
done
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1 || { cat "$work/lintian.txt" >&2; fail "lintian"; }
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
bare=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/cranksheet")
[ "$("${bare[@]}" --version)" = "Cranksheet $version" ] || fail "--version"
first_start "$root/usr/bin/cranksheet" "$root/usr/lib/cranksheet" --timing
# --timing names every start-up step on standard error once the main window is painted.
for step in "splash pause" "first start's install" "data source, database file and servers" \
            "calendar window" "first painting" "whole"; do
  grep -q "^start-up: $step: " "$work/out.txt" || fail "--timing does not name '$step'"
done
echo "the package is sound and its program starts"
