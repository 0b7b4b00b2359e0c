#!/usr/bin/env bash
# On a desktop (openbox): the window's rectangle is its frame's. A fresh start
# puts the frame, 800 x 600, in the middle of the 1280 x 1024 screen; the
# rectangle saved at close is where the frame really is, after a move too;
# ten restarts, Restart graphics, an FSAA change and a full-screen round trip
# put the window back exactly there and save the same rectangle. A rectangle
# saved off the screen is pulled back onto it.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

saved_rect() {
    echo "$(sf_setting WindowedLeft) $(sf_setting WindowedTop)" \
        "$(sf_setting WindowedRight) $(sf_setting WindowedBottom)"
}

sf_start_at_frame "240 212 800 600" "fresh start"
[ "$(saved_rect)" = "240 212 1040 812" ] || sf_fail "saved $(saved_rect) after a fresh start"
sf_expect_setting FullScreen 0

# Moved by the user: the frame's new place is saved.
sf_start
sf_wait_window
xdotool windowmove "$SF_WINDOW" 100 50
sf_poll_until '[ "$(sf_outer_geometry | cut -d" " -f1,2)" != "240 212" ]' "$SF_WAIT" || true
read -r x y w h <<<"$(sf_outer_geometry)"
[ "$x $y" != "240 212" ] || sf_fail "the window did not move"
[ "$w $h" = "800 600" ] || sf_fail "the move changed the frame to ${w}x${h}"
moved="$x $y $w $h"
sf_focus
sf_key Escape
sf_wait_exit
[ "$(saved_rect)" = "$x $y $((x + w)) $((y + h))" ] || sf_fail "saved $(saved_rect), frame was $moved"

before="$(saved_rect)"
for i in $(seq 1 10); do
    sf_start_at_frame "$moved" "restart $i"
    [ "$(saved_rect)" = "$before" ] || sf_fail "restart $i saved $(saved_rect), was $before"
done
sf_log "ten restarts at $moved"

# Rebuilt in one run: the window is made again each time (another than
# $last), in the same place.
expect_frame_kept() {
    sf_wait_new_window "$last"
    last="$SF_WINDOW"
    sf_poll_until '[ "$(sf_outer_geometry)" = "$moved" ]' 5 || true
    read -r x y w h <<<"$(sf_outer_geometry)"
    [ "$x $y $w $h" = "$moved" ] || sf_fail "after $1 the frame is at $x $y $w $h, was $moved"
    sf_wait_drawn
}
sf_start
sf_wait_window
last="$SF_WINDOW"
sf_wait_drawn
sf_menu $SF_MENU_FILE 30 30
expect_frame_kept "Restart graphics"
# Preferences, Multisample FSAA, 4x: the submenu opens right of its row.
sf_click_window $SF_MENU_PREFERENCES $SF_MENU_Y
sf_sync_frames
sf_move $(sf_window_point 190 104)
sf_sync_frames
sf_click_window 200 105
sf_sync_frames
sf_move $(sf_window_point 345 105)
sf_sync_frames
sf_click_window 345 144
expect_frame_kept "the FSAA change"
sf_expect_setting FSAALevel 4
sf_key alt+Return
sf_wait_new_window "$last"
last="$SF_WINDOW"
sf_key alt+Return
expect_frame_kept "a full-screen round trip"
sf_key Escape
sf_wait_exit
[ "$(saved_rect)" = "$before" ] || sf_fail "saved $(saved_rect) after the rebuilds, was $before"

# Saved far off the screen: the window comes back onto it, its size kept.
sf_write_settings 'dword "WindowedLeft" 3000' 'dword "WindowedTop" 2500' \
    'dword "WindowedRight" 3800' 'dword "WindowedBottom" 3100'
sf_start_at_frame "480 424 800 600" "off-screen rectangle"
[ "$(saved_rect)" = "480 424 1280 1024" ] || sf_fail "saved $(saved_rect) after the off-screen start"
sf_log "ok"
