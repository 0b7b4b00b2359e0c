#!/usr/bin/env bash
# Under the window manager (SF_WM), with a real pointer: Escape with the
# pointer resting on an item of a submenu (Preferences, Multisample FSAA, 2x)
# closes the menus, all of them; nothing is chosen and the program goes on.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

# Text pixels where the Preferences menu and its FSAA submenu open.
menu_text() { sf_text_pixels 180 25 260 150; }

fsaa_y=105
sf_start_window
sf_click_window $SF_MENU_PREFERENCES $SF_MENU_Y
sf_sync_frames
sf_move $(sf_window_point 190 $((fsaa_y - 1)))
sf_click_window 200 $fsaa_y
sf_sync_frames
sf_move $(sf_window_point 345 $((fsaa_y + 22)))
sf_wait_until '[ "$(menu_text)" -gt 200 ]' "$SF_WAIT" "the menus open ($(menu_text) text pixels)"
sf_key Escape
sf_wait_until '[ "$(menu_text)" -lt 20 ]' "$SF_WAIT" "the menus closed ($(menu_text) text pixels)"
sf_sync_frames 4
[ "$(menu_text)" -lt 20 ] || sf_fail "a menu opened again under the pointer"
sf_running || sf_fail "Escape in the menus ended the program"
[ -z "$(sf_setting FSAALevel)" ] || sf_fail "an FSAA item was chosen"
sf_key Escape
sf_key Escape
sf_wait_exit 10
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_log "ok"
