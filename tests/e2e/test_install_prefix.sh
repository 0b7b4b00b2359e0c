#!/usr/bin/env bash
# cmake --install into a fresh prefix puts the program, its tools, data,
# desktop entry (named after the AppStream id) and AppStream entry, icons of
# every size, manual pages, bash completion, README, copyright file and
# changelog in their places; the manual pages send the reader to the README
# where it was installed, also under ~/.local; the installed program,
# started by an ordinary user from the home folder, finds its data and
# writes the user's files there.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
. "$(dirname "$0")/install_lib.sh"
sf_setup

prefix="$SF_TMP/prefix"
cmake --install "$SHADOWFOG_BUILD" --prefix "$prefix" >"$SF_TMP/install.log" 2>&1 ||
    sf_fail "install failed: $(tail -n 5 "$SF_TMP/install.log")"
metainfo="$(ls "$prefix"/share/metainfo/*.metainfo.xml 2>/dev/null | head -n1)"
[ -n "$metainfo" ] || sf_fail "no AppStream entry installed"
id="$(basename "$metainfo" .metainfo.xml)"
for file in bin/shadowfog bin/imgconv \
    share/shadowfog/16tile01.jpg share/shadowfog/16tile01Bump.png share/shadowfog/font2.dds \
    share/shadowfog/demo.path \
    "share/applications/$id.desktop" \
    share/man/man6/shadowfog.6.gz share/man/man1/imgconv.1.gz \
    share/bash-completion/completions/shadowfog share/bash-completion/completions/imgconv \
    share/doc/shadowfog/README.md share/doc/shadowfog/copyright share/doc/shadowfog/changelog.gz; do
    [ -s "$prefix/$file" ] || sf_fail "$file is not installed"
done
sf_expect_icons "$prefix"
sf_expect_manual_docdir "$prefix"

# A user's own install: the pages name the README under ~/.local.
local_prefix="$SF_TMP/home/.local"
cmake --install "$SHADOWFOG_BUILD" --prefix "$local_prefix" >"$SF_TMP/install_local.log" 2>&1 ||
    sf_fail "install into ~/.local failed: $(tail -n 5 "$SF_TMP/install_local.log")"
sf_expect_manual_docdir "$local_prefix"
sf_installed_session "$prefix/bin/shadowfog"
sf_log "ok"
