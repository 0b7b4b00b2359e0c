#!/usr/bin/env bash
# A full-screen start on a screen that offers no usable display mode (smaller
# than 640 x 480) tells the user "Could not set display mode" and goes on in
# a window, where the user's window was: the stored windowed rectangle is
# used and kept, and FullScreen 1 is not saved.
SF_SCREEN=600x400x24
. "$(dirname "$0")/lib.sh"
sf_setup

sf_write_settings 'dword "FullScreen" 1' 'dword "WindowedLeft" 20' 'dword "WindowedTop" 30' \
    'dword "WindowedRight" 420' 'dword "WindowedBottom" 330'
sf_start
box="$(sf_find_box Error "$SF_WAIT")"
[ -n "$box" ] || sf_fail "no Error box within $SF_WAIT s"
sf_running || sf_fail "the program ended at the box"
sf_press_box_ok "$box"
sf_wait_window
sf_wait_drawn
sf_poll_until '[ "$(sf_outer_geometry)" = "20 30 400 300" ]' 5 || true
read -r x y w h <<<"$(sf_outer_geometry)"
sf_log "window at $x $y, ${w}x${h}"
[ "$x $y $w $h" = "20 30 400 300" ] || sf_fail "window at $x $y ${w}x${h}, not the stored 20 30 400x300"
sf_sync_frames
sf_running || sf_fail "the program ended after the box"
# The start meant full screen, so the mouse starts captured: the first
# Escape frees it, the second closes.
sf_key Escape
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting FullScreen 0
sf_expect_setting WindowedLeft 20
sf_expect_setting WindowedTop 30
sf_expect_setting WindowedRight 420
sf_expect_setting WindowedBottom 330
sf_log "ok"
