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
sleep 0.5
maps() { grep -c '^MapNotify' "$SF_TMP/xev.txt" || true; }

sf_start
sf_wait_window
read -r x y w h <<<"$(sf_geometry)"
[ "$x $y $w $h" = "0 0 1280 1024" ] || sf_fail "full-screen window at $x $y $w $h"
sleep 1
[ "$(maps)" = 1 ] || sf_fail "$(maps) windows mapped for a full-screen start"

first="$SF_WINDOW"
sf_key alt+Return
sf_poll_until '[ "$(maps)" -ge 2 ]' "$SF_WAIT" || true
sleep 1
[ "$(maps)" = 2 ] || sf_fail "$(maps) windows mapped after going windowed"
sf_key alt+Return
sf_poll_until '[ "$(maps)" -ge 3 ]' "$SF_WAIT" || true
sleep 1
[ "$(maps)" = 3 ] || sf_fail "$(maps) windows mapped after going full screen again"
sf_wait_window
[ "$SF_WINDOW" != "$first" ] || sf_fail "the window was not made again"
read -r x y w h <<<"$(sf_geometry)"
[ "$x $y $w $h" = "0 0 1280 1024" ] || sf_fail "full screen again at $x $y $w $h"

sf_key Escape
sf_wait_exit 10
kill "$xev_pid" 2>/dev/null || true
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting FullScreen 1
sf_log "ok"
