#!/usr/bin/env bash
# Starting shows one window: the "Render" window appears once, in its place,
# and is not replaced a moment later; the pixel-format probe ("PFormat")
# never shows at all.
. "$(dirname "$0")/lib.sh"
sf_setup

shown="$SF_TMP/shown"
: >"$shown"
sf_start
# Every window seen on screen during the first two seconds.
for i in $(seq 1 100); do
    xdotool search --onlyvisible --name '^(Render|PFormat)$' 2>/dev/null |
        while read -r id; do echo "$id $(xdotool getwindowname "$id" 2>/dev/null)"; done >>"$shown" || true
    sleep 0.02
done
sf_running || sf_fail "the program ended"
sf_log "seen on screen: $(sort -u "$shown" | tr '\n' ';')"
! grep -q PFormat "$shown" || sf_fail "the pixel-format probe window was shown"
[ "$(sort -u "$shown" | grep -c Render)" = 1 ] || sf_fail "more than one Render window was shown"
sf_wait_window
sf_key Escape
sf_wait_exit
sf_log "ok"
