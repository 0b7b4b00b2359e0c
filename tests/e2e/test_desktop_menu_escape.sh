#!/usr/bin/env bash
# Under the window manager (SF_WM), with a real pointer: Escape with the
# pointer resting on an item of a submenu (Preferences, Multisample FSAA, 2x)
# closes the menus, all of them; nothing is chosen and the program goes on.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

# Mean grey of the window where the Preferences menu and its FSAA submenu
# open: the menus are dark over the orange room.
menus_grey() {
    import -window "$SF_WINDOW" "$SF_TMP/menus.png" 2>/dev/null &&
        convert "$SF_TMP/menus.png" -crop 260x90+180+60 +repage -colorspace gray \
            -format '%[fx:int(100*mean)]' info: 2>/dev/null
}

fsaa_y=105
sf_start_window
closed="$(menus_grey)"
sf_click_window $SF_MENU_PREFERENCES $SF_MENU_Y
sf_sync_frames
sf_move $(sf_window_point 190 $((fsaa_y - 1)))
sf_click_window 200 $fsaa_y
sf_sync_frames
sf_move $(sf_window_point 345 $((fsaa_y + 22)))
sf_wait_until '[ "$(menus_grey)" -lt $((closed - 10)) ]' "$SF_WAIT" \
    "the menus open (grey $(menus_grey), closed $closed)"
sf_key Escape
sf_wait_until '[ "$(menus_grey)" -gt $((closed - 5)) ]' "$SF_WAIT" \
    "the menus closed (grey $(menus_grey), closed $closed)"
sf_sync_frames 4
[ "$(menus_grey)" -gt $((closed - 5)) ] || sf_fail "a menu opened again under the pointer"
sf_running || sf_fail "Escape in the menus ended the program"
[ -z "$(sf_setting FSAALevel)" ] || sf_fail "an FSAA item was chosen"
sf_key Escape
sf_key Escape
sf_wait_exit 10
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_log "ok"
