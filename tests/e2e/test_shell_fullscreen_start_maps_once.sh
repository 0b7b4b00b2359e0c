#!/usr/bin/env bash
# A full-screen start maps one window: the pixel format is chosen before the
# window is shown, so none is seen to appear and be replaced. On a bare
# server every top-level window is the program's, so the root's map
# notifications count them. Alt+Enter to a window and back maps one each.
SF_NO_WM=1
. "$(dirname "$0")/lib.sh"
sf_setup

sf_write_settings 'dword "FullScreen" 1'
xev -root -event substructure >"$SF_TMP/xev.txt" 2>&1 &
xev_pid=$!
# It listens once it reports the map of a probe window, mapped again until
# it does; the probe's maps are not counted.
xev -geometry 1x1+0+0 -name probe >/dev/null 2>&1 &
probe=$!
sf_wait_until 'probe_id="$(xdotool search --name "^probe\$" 2>/dev/null | head -n1)"; [ -n "$probe_id" ]' \
    "$SF_WAIT" "the probe window"
root_maps() { grep -c '^MapNotify' "$SF_TMP/xev.txt" || true; }
sf_wait_until 'xdotool windowunmap "$probe_id" windowmap "$probe_id" 2>/dev/null; [ "$(root_maps)" -gt 0 ]' \
    "$SF_WAIT" "xev listening on the root"
kill "$probe"
wait "$probe" 2>/dev/null || true
sf_wait_until '! xwininfo -id "$probe_id" >/dev/null 2>&1' "$SF_WAIT" "the probe gone"
probe_maps="$(root_maps)"
maps() { echo $(($(root_maps) - probe_maps)); }

sf_start
sf_wait_window
read -r x y w h <<<"$(sf_geometry)"
[ "$x $y $w $h" = "0 0 1280 1024" ] || sf_fail "full-screen window at $x $y $w $h"
sf_sync_frames 3 # a window made again would be mapped before these frames
[ "$(maps)" = 1 ] || sf_fail "$(maps) windows mapped for a full-screen start"

first="$SF_WINDOW"
sf_key alt+Return
sf_poll_until '[ "$(maps)" -ge 2 ]' "$SF_WAIT" || true
sf_wait_new_window "$first"
sf_sync_frames 3
[ "$(maps)" = 2 ] || sf_fail "$(maps) windows mapped after going windowed"
sf_key alt+Return
sf_poll_until '[ "$(maps)" -ge 3 ]' "$SF_WAIT" || true
windowed="$SF_WINDOW"
sf_wait_new_window "$windowed"
sf_sync_frames 3
[ "$(maps)" = 3 ] || sf_fail "$(maps) windows mapped after going full screen again"
[ "$SF_WINDOW" != "$first" ] || sf_fail "the window was not made again"
read -r x y w h <<<"$(sf_geometry)"
[ "$x $y $w $h" = "0 0 1280 1024" ] || sf_fail "full screen again at $x $y $w $h"

sf_key Escape
sf_wait_exit 10
kill "$xev_pid" 2>/dev/null || true
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting FullScreen 1
sf_log "ok"
