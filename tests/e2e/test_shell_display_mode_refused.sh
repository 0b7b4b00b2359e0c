#!/usr/bin/env bash
# A full-screen start on a screen that offers no usable display mode (smaller
# than 640 x 480) tells the user "Could not set display mode" and goes on in
# a window.
SF_SCREEN=600x400x24
. "$(dirname "$0")/lib.sh"
sf_setup

sf_write_settings 'dword "FullScreen" 1'
sf_start
box="$(sf_find_box Error 5)"
[ -n "$box" ] || sf_fail "no Error box within 5 s"
sf_running || sf_fail "the program ended at the box"
sf_press_box_ok "$box"
sf_wait_window 5
sleep 1
sf_wait_window 5  # the window system may have replaced the first one by now
read -r x y w h <<<"$(sf_geometry)"
sf_log "window at $x $y, ${w}x${h}"
[ "$w" -le 600 ] && [ "$h" -le 400 ] || sf_fail "window ${w}x${h} does not fit the 600x400 screen"
sleep 1
sf_running || sf_fail "the program ended after the box"
# The start meant full screen, so the mouse starts captured: the first
# Escape frees it, the second closes.
sf_key Escape
sf_key Escape
sf_wait_exit 10
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting FullScreen 0
sf_log "ok"
