#!/usr/bin/env bash
# cpack -G DEB makes shadowfog_<version>_<arch>.deb with the program, the
# tools, the data, the desktop entry, the icon, the manual page and the
# README, and dependencies worked out from the binaries. What it ships is
# checked as a user meets it: the entry validates, the icon is the generated
# picture, the manual page renders and documents the options.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh" # sf_png_size
sf_fresh_home

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$SHADOWFOG_BUILD/CMakeCache.txt")"
[ -n "$version" ] || sf_fail "no project version in the build's cache"
(cd "$SHADOWFOG_BUILD" && cpack -G DEB -B "$SF_TMP/package" >"$SF_TMP/cpack.log" 2>&1) ||
    sf_fail "cpack failed: $(tail -n 20 "$SF_TMP/cpack.log")"
deb="$(ls "$SF_TMP"/package/shadowfog_"$version"_*.deb 2>/dev/null | head -n1)"
[ -n "$deb" ] || sf_fail "no shadowfog_${version}_*.deb: $(ls "$SF_TMP/package")"
sf_log "built $(basename "$deb")"

dpkg-deb -c "$deb" >"$SF_TMP/contents" || sf_fail "dpkg-deb cannot list $deb"
for file in usr/bin/shadowfog usr/bin/imgconv \
    usr/share/shadowfog/16tile01.jpg usr/share/shadowfog/16tile01Bump.png usr/share/shadowfog/font2.dds \
    usr/share/shadowfog/demo.path \
    usr/share/applications/shadowfog.desktop usr/share/icons/hicolor/128x128/apps/shadowfog.png \
    usr/share/man/man6/shadowfog.6 usr/share/doc/shadowfog/README.md; do
    grep -q " \./$file\$" "$SF_TMP/contents" || sf_fail "$file is not in the package"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || sf_fail "package version $(dpkg-deb -f "$deb" Version)"
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libsdl2 libpng libjpeg62-turbo libc6; do
    echo "$depends" | grep -q "$library" || sf_fail "no dependency on $library: $depends"
done
sf_log "depends: $depends"

root="$SF_TMP/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/shadowfog.desktop" >"$SF_TMP/validate" 2>&1 ||
    sf_fail "desktop entry refused: $(cat "$SF_TMP/validate")"
[ -s "$SF_TMP/validate" ] && sf_fail "desktop-file-validate has remarks: $(cat "$SF_TMP/validate")"
icon="$(sed -n 's/^Icon=//p' "$root/usr/share/applications/shadowfog.desktop")"
[ -f "$root/usr/share/icons/hicolor/128x128/apps/$icon.png" ] || sf_fail "no icon named $icon"
[ "$(sf_png_size "$root/usr/share/icons/hicolor/128x128/apps/$icon.png")" = "128 128" ] ||
    sf_fail "the icon is not 128 x 128"

page="$root/usr/share/man/man6/shadowfog.6"
MANWIDTH=100 man -l "$page" >"$SF_TMP/manual" 2>"$SF_TMP/manual.err" ||
    sf_fail "man cannot render the page: $(cat "$SF_TMP/manual.err")"
[ -s "$SF_TMP/manual.err" ] && sf_fail "man warns: $(cat "$SF_TMP/manual.err")"
for text in --help --version --play Keys "Console commands" FILES demorec ScreenShot00.png share/shadowfog; do
    grep -q -- "$text" "$SF_TMP/manual" || sf_fail "the manual page does not name $text"
done
sf_log "ok"
