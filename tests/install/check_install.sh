#!/usr/bin/env bash
# Installs the built program into a temporary DESTDIR and builds the Debian package from the
# same tree, then checks both: the program with its program folder, the command on the path,
# the desktop entry and the icon, and nothing else; the package's contents and its control data.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log"
root="$work/root"
expected=(
  usr/bin/pelto-browser
  usr/lib/pelto-browser/pelto-browser
  usr/lib/pelto-browser/kpp.wav
  usr/lib/pelto-browser/Help/index.html
  usr/lib/pelto-browser/default.skn
  usr/lib/pelto-browser/Skins/Aurora.skn
  usr/lib/pelto-browser/Skins/Slate.skn
  usr/share/applications/pelto-browser.desktop
  usr/share/icons/hicolor/scalable/apps/pelto-browser.svg
)
for path in "${expected[@]}"; do
  [ -e "$root/$path" ] || fail "$path is not installed"
done
for folder in Lang Skins; do
  [ -d "$root/usr/lib/pelto-browser/$folder" ] || fail "the program folder has no $folder/"
done
# The command is a relative link to the program, so that the program finds its folder.
[ -L "$root/usr/bin/pelto-browser" ] || fail "usr/bin/pelto-browser is not a link"
[ "$(readlink "$root/usr/bin/pelto-browser")" = "../lib/pelto-browser/pelto-browser" ] ||
  fail "usr/bin/pelto-browser points to $(readlink "$root/usr/bin/pelto-browser")"
[ -x "$root/usr/lib/pelto-browser/pelto-browser" ] || fail "the program is not executable"
grep -qx 'Exec=pelto-browser %U' "$root/usr/share/applications/pelto-browser.desktop" ||
  fail "the desktop entry does not start pelto-browser with %U"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/pelto-browser.desktop"
fi
# Nothing but the program's own files: no tests, no headers, no libraries of the build.
unexpected=$(cd "$root" && find . \( -type f -o -type l \) | grep -v -e '^./usr/lib/pelto-browser/' \
  -e '^./usr/bin/pelto-browser$' -e '^./usr/share/applications/pelto-browser.desktop$' \
  -e '^./usr/share/icons/hicolor/scalable/apps/pelto-browser.svg$' || true)
[ -z "$unexpected" ] || fail "installed beyond the program: $unexpected"

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log") ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/package/pelto-browser_*.deb)
listing=$(dpkg-deb -c "$deb")
for path in "${expected[@]}"; do
  grep -q " \./$path\( \|$\)" <<<"$listing" || fail "the package lacks $path"
done
info=$(dpkg-deb -I "$deb")
grep -q '^ Package: pelto-browser$' <<<"$info" || fail "the package is not named pelto-browser"
grep -q '^ Depends:.*libqt6webenginecore6' <<<"$info" || fail "the package does not depend on the web engine"
grep -q '^ Architecture: ' <<<"$info" || fail "the package names no architecture"
echo "installed tree and package are as expected: $(basename "$deb")"
