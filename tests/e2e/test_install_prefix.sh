#!/usr/bin/env bash
# cmake --install into a fresh prefix puts the program, its tools, data,
# desktop entry and AppStream entry, icon, manual pages, bash completion,
# README, copyright file and changelog in their places; the installed
# program, started by an ordinary user from the home folder, finds its data
# and writes the user's files there.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
. "$(dirname "$0")/install_lib.sh"
sf_setup

prefix="$SF_TMP/prefix"
cmake --install "$SHADOWFOG_BUILD" --prefix "$prefix" >"$SF_TMP/install.log" 2>&1 ||
    sf_fail "install failed: $(tail -n 5 "$SF_TMP/install.log")"
for file in bin/shadowfog bin/imgconv \
    share/shadowfog/16tile01.jpg share/shadowfog/16tile01Bump.png share/shadowfog/font2.dds \
    share/shadowfog/demo.path \
    share/applications/shadowfog.desktop share/icons/hicolor/128x128/apps/shadowfog.png \
    share/man/man6/shadowfog.6.gz share/man/man1/imgconv.1.gz \
    share/bash-completion/completions/shadowfog share/bash-completion/completions/imgconv \
    share/doc/shadowfog/README.md share/doc/shadowfog/copyright share/doc/shadowfog/changelog.gz; do
    [ -s "$prefix/$file" ] || sf_fail "$file is not installed"
done
ls "$prefix"/share/metainfo/*.metainfo.xml >/dev/null 2>&1 || sf_fail "no AppStream entry installed"
sf_installed_session "$prefix/bin/shadowfog"
sf_log "ok"
