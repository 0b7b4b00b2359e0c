#!/usr/bin/env bash
# help2man is needed for the manual pages only: configured without it, the
# build says so in one line and leaves the pages out, instead of failing.
# help2man is hidden in a mount namespace of this script's own (root only).
. "$(dirname "$0")/lib.sh"
sf_fresh_home

configure=(cmake -S "$SHADOWFOG_SOURCE" -B "$SF_TMP/build" -G Ninja
    -DSHADOWFOG_TESTS=OFF -DSHADOWFOG_BENCH=OFF)
if helper="$(command -v help2man)"; then
    if [ "$(id -u)" != 0 ] || ! unshare -m true 2>/dev/null; then
        sf_log "skipped: hiding the installed help2man needs root and mount namespaces"
        exit 0
    fi
    unshare -m bash -c 'mount --bind /dev/null "$1" && shift && "$@"' _ "$helper" "${configure[@]}" \
        >"$SF_TMP/configure.log" 2>&1 || sf_fail "configure failed: $(tail -n 20 "$SF_TMP/configure.log")"
else
    "${configure[@]}" >"$SF_TMP/configure.log" 2>&1 ||
        sf_fail "configure failed: $(tail -n 20 "$SF_TMP/configure.log")"
fi
[ "$(grep -c help2man "$SF_TMP/configure.log")" = 1 ] ||
    sf_fail "expected one line about help2man: $(grep help2man "$SF_TMP/configure.log")"
sf_log "$(grep help2man "$SF_TMP/configure.log")"
grep -q "manual pages.*left out" "$SF_TMP/configure.log" || sf_fail "the line does not say the pages are left out"
grep -rq -e '\.6\.gz' -e '\.1\.gz' -e help2man "$SF_TMP/build/build.ninja" "$SF_TMP/build/packaging" &&
    sf_fail "the build still makes or installs manual pages"
sf_log "ok"
