#!/usr/bin/env bash
# On a desktop (openbox): the window's rectangle is its frame's. A fresh start
# puts the frame, 800 x 600, in the middle of the 1280 x 1024 screen; the
# rectangle saved at close is where the frame really is, after a move too;
# ten restarts put the window back exactly there and save the same rectangle.
# A rectangle saved off the screen is pulled back onto it.
. "$(dirname "$0")/lib.sh"
sf_setup

saved_rect() {
    echo "$(sf_setting WindowedLeft) $(sf_setting WindowedTop)" \
        "$(sf_setting WindowedRight) $(sf_setting WindowedBottom)"
}

# Starts, checks the frame is at "$1" (x y width height), closes with Escape.
start_at() {
    sf_start
    sf_wait_window 5
    sleep 0.3
    read -r x y w h <<<"$(sf_outer_geometry)"
    [ "$x $y $w $h" = "$1" ] || sf_fail "$2: frame at $x $y $w $h, expected $1"
    sf_key Escape
    sf_wait_exit 10
    [ "$SF_STATUS" = 0 ] || sf_fail "$2: exit status $SF_STATUS"
}

start_at "240 212 800 600" "fresh start"
[ "$(saved_rect)" = "240 212 1040 812" ] || sf_fail "saved $(saved_rect) after a fresh start"
sf_expect_setting FullScreen 0

# Moved by the user: the frame's new place is saved.
sf_start
sf_wait_window 5
xdotool windowmove "$SF_WINDOW" 100 50
sleep 0.5
read -r x y w h <<<"$(sf_outer_geometry)"
[ "$x $y" != "240 212" ] || sf_fail "the window did not move"
[ "$w $h" = "800 600" ] || sf_fail "the move changed the frame to ${w}x${h}"
moved="$x $y $w $h"
sf_focus
sf_key Escape
sf_wait_exit 10
[ "$(saved_rect)" = "$x $y $((x + w)) $((y + h))" ] || sf_fail "saved $(saved_rect), frame was $moved"

before="$(saved_rect)"
for i in $(seq 1 10); do
    start_at "$moved" "restart $i"
    [ "$(saved_rect)" = "$before" ] || sf_fail "restart $i saved $(saved_rect), was $before"
done
sf_log "ten restarts at $moved"

# Saved far off the screen: the window comes back onto it, its size kept.
sf_write_settings 'dword "WindowedLeft" 3000' 'dword "WindowedTop" 2500' \
    'dword "WindowedRight" 3800' 'dword "WindowedBottom" 3100'
start_at "480 424 800 600" "off-screen rectangle"
[ "$(saved_rect)" = "480 424 1280 1024" ] || sf_fail "saved $(saved_rect) after the off-screen start"
sf_log "ok"
