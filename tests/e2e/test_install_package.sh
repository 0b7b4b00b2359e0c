#!/usr/bin/env bash
# cpack -G DEB makes shadowfog_<version>_<arch>.deb with the program, texview,
# the tools, the data, the desktop entry named after its AppStream entry's id
# (and texview's, which opens image files),
# the icons of every size, the
# manual pages, the bash completion, the README, the copyright file and the
# changelog, and dependencies worked out from the binaries. What it ships is
# checked as a user and a distribution meet it: lintian finds no error or
# warning, the entries validate, the icon is the generated picture, the
# manual pages render and document the options, the changelog's top entry
# is this version. Beside it, shadowfog-dev holds the framework's headers,
# libraries and packages for programs of one's own, which the program's
# package does not.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh" # sf_png_size
. "$(dirname "$0")/install_lib.sh"
sf_fresh_home

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$SHADOWFOG_BUILD/CMakeCache.txt")"
[ -n "$version" ] || sf_fail "no project version in the build's cache"
(cd "$SHADOWFOG_BUILD" && cpack -G DEB -B "$SF_TMP/package" >"$SF_TMP/cpack.log" 2>&1) ||
    sf_fail "cpack failed: $(tail -n 20 "$SF_TMP/cpack.log")"
deb="$(ls "$SF_TMP"/package/shadowfog_"$version"_*.deb 2>/dev/null | head -n1)"
[ -n "$deb" ] || sf_fail "no shadowfog_${version}_*.deb: $(ls "$SF_TMP/package")"
sf_log "built $(basename "$deb")"

dpkg-deb -c "$deb" >"$SF_TMP/contents" || sf_fail "dpkg-deb cannot list $deb"
for file in usr/bin/shadowfog usr/bin/imgconv usr/bin/texview \
    usr/share/shadowfog/16tile01.jpg usr/share/shadowfog/16tile01Bump.png usr/share/shadowfog/font2.dds \
    usr/share/shadowfog/demo.path \
    usr/share/man/man6/shadowfog.6.gz usr/share/man/man1/imgconv.1.gz usr/share/man/man1/texview.1.gz \
    usr/share/bash-completion/completions/shadowfog usr/share/bash-completion/completions/imgconv \
    usr/share/bash-completion/completions/texview \
    usr/share/doc/shadowfog/README.md usr/share/doc/shadowfog/copyright \
    usr/share/doc/shadowfog/changelog.gz; do
    grep -q " \./$file\$" "$SF_TMP/contents" || sf_fail "$file is not in the package"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || sf_fail "package version $(dpkg-deb -f "$deb" Version)"
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libsdl2 libpng libjpeg62-turbo libc6; do
    echo "$depends" | grep -q "$library" || sf_fail "no dependency on $library: $depends"
done
sf_log "depends: $depends"

# Debian's own checks: no error, no warning (informational tags aside).
# The framework's own package, beside it: headers and libraries only there.
dev="$(ls "$SF_TMP"/package/shadowfog-dev_"$version"_*.deb 2>/dev/null | head -n1)"
[ -n "$dev" ] || sf_fail "no shadowfog-dev_${version}_*.deb: $(ls "$SF_TMP/package")"
dpkg-deb -c "$dev" >"$SF_TMP/dev.list"
dpkg-deb -c "$deb" >"$SF_TMP/deb.list"
grep -q '/ShadowfogConfig.cmake$' "$SF_TMP/dev.list" || sf_fail "shadowfog-dev has no CMake package"
grep -q '/usr/include/shadowfog/app/demo_app.h$' "$SF_TMP/dev.list" || sf_fail "shadowfog-dev has no headers"
grep -qE '/usr/include/|\.a$' "$SF_TMP/deb.list" && sf_fail "the program's package holds the framework's files"
if command -v lintian >/dev/null; then
    lintian --tag-display-limit 0 "$deb" "$dev" >"$SF_TMP/lintian" 2>&1
    grep -E '^[EW]: ' "$SF_TMP/lintian" && sf_fail "lintian: $(cat "$SF_TMP/lintian")"
    sf_log "lintian: no error, no warning"
else
    sf_log "lintian is not installed: the package's Debian checks are skipped"
fi

root="$SF_TMP/root"
dpkg-deb -x "$deb" "$root"
metainfo="$(ls "$root"/usr/share/metainfo/*.metainfo.xml 2>/dev/null | head -n1)"
[ -n "$metainfo" ] || sf_fail "no AppStream entry in usr/share/metainfo"
id="$(basename "$metainfo" .metainfo.xml)"
grep -q "<id>$id</id>" "$metainfo" || sf_fail "$(basename "$metainfo") is not named after its id"
desktop="$root/usr/share/applications/$id.desktop"
[ -f "$desktop" ] || sf_fail "no desktop entry $id.desktop: $(ls "$root/usr/share/applications")"
viewer="$root/usr/share/applications/${id%.shadowfog}.texview.desktop"
[ "$(ls "$root/usr/share/applications" | wc -l)" = 2 ] && [ -f "$viewer" ] ||
    sf_fail "not shadowfog's and texview's desktop entries: $(ls "$root/usr/share/applications")"
for entry in "$desktop" "$viewer"; do
    desktop-file-validate "$entry" >"$SF_TMP/validate" 2>&1 ||
        sf_fail "desktop entry $(basename "$entry") refused: $(cat "$SF_TMP/validate")"
    [ -s "$SF_TMP/validate" ] && sf_fail "desktop-file-validate has remarks: $(cat "$SF_TMP/validate")"
    icon="$(sed -n 's/^Icon=//p' "$entry")"
    [ "$icon" = shadowfog ] || sf_fail "the icon of $(basename "$entry") is $icon"
done
# texview opens the files it reads, given as files.
grep -qx 'Exec=texview %F' "$viewer" || sf_fail "texview's entry runs: $(grep '^Exec=' "$viewer")"
for type in image/x-dds image/png image/jpeg image/bmp image/x-tga image/x-pcx; do
    grep '^MimeType=' "$viewer" | tr ';=' '\n\n' | grep -qx "$type" || sf_fail "texview's entry does not open $type"
done
sf_expect_icons "$root/usr"
sf_expect_manual_docdir "$root/usr" share /usr
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    sf_fail "the AppStream entry does not name the desktop entry $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || sf_fail "the AppStream entry has no release $version"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >"$SF_TMP/appstream" 2>&1 ||
        sf_fail "appstreamcli refuses $(basename "$metainfo"): $(cat "$SF_TMP/appstream")"
    sf_log "appstreamcli: $(tail -n1 "$SF_TMP/appstream")"
else
    sf_log "appstreamcli is not installed: the AppStream entry is not validated"
fi

zcat "$root/usr/share/doc/shadowfog/changelog.gz" | head -n1 | grep -q "^shadowfog ($version) " ||
    sf_fail "the changelog begins: $(zcat "$root/usr/share/doc/shadowfog/changelog.gz" | head -n1)"
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "$root/usr/share/doc/shadowfog/copyright" || sf_fail "the copyright file is not machine-readable"
grep -q "^License: Expat" "$root/usr/share/doc/shadowfog/copyright" || sf_fail "the copyright file lacks our licence"
grep -q "^License: Bitstream-Vera" "$root/usr/share/doc/shadowfog/copyright" ||
    sf_fail "the copyright file lacks the font's licence"

# manual page | what it names
while read -r page names; do
    MANWIDTH=100 man -l "$root/usr/share/man/$page" >"$SF_TMP/manual" 2>"$SF_TMP/manual.err" ||
        sf_fail "man cannot render $page: $(cat "$SF_TMP/manual.err")"
    [ -s "$SF_TMP/manual.err" ] && sf_fail "man warns about $page: $(cat "$SF_TMP/manual.err")"
    for text in $names; do
        grep -q -- "$text" "$SF_TMP/manual" || sf_fail "$page does not name $text"
    done
done <<'PAGES'
man6/shadowfog.6.gz --help --version --play Keys Console FILES demorec ScreenShot00.png share/shadowfog
man1/imgconv.1.gz --help --version --info --raw --quality .jpeg Exit
man1/texview.1.gz --help --version --level --channel --face --capture Keys Page Console EXAMPLES shadowfog
PAGES
sf_log "ok"
