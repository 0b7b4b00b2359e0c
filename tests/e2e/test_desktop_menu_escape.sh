#!/usr/bin/env bash
# Under the window manager (SF_WM), with a real pointer: Escape with the
# pointer resting on an item of a submenu (Preferences, Multisample FSAA, 2x)
# closes that submenu alone, and it does not open again under the pointer
# (nor under one resting on its item in Preferences, until it moves);
# the next Escape closes Preferences, the next leaves the bar, and only the
# one after that ends the program. Nothing is chosen on the way. The keys
# alone do the same: Right on the submenu's item opens it, Left closes it.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

# Text pixels where the Preferences menu opens, and where its FSAA submenu
# opens on its right.
menu_text() { sf_text_pixels 140 25 170 150; }
submenu_text() { sf_text_pixels 330 95 80 75; }
# Waits until the menu ($1) and the submenu ($2) are each open or closed;
# $3 says what was done.
# "open" when text count $1 is above $2, "closed" when it is below $3.
state() {
    if [ "$1" -gt "$2" ]; then echo open; elif [ "$1" -lt "$3" ]; then echo closed; else echo between; fi
}
wait_shown() {
    local menu sub want_menu="$1" want_sub="$2"
    sf_poll_until 'menu="$(menu_text)" sub="$(submenu_text)"
        [ "$(state "$menu" 100 20)" = "$want_menu" ] && [ "$(state "$sub" 30 10)" = "$want_sub" ]' \
        "$SF_WAIT" ||
        sf_fail "after $3 the menu has $menu text pixels, the submenu $sub: not $1 and $2"
    sf_log "$3: menu $1 ($menu), submenu $2 ($sub)"
}

fsaa_y=105
sf_start_window
sf_key space # the frame counter off
sf_click_window $SF_MENU_PREFERENCES $SF_MENU_Y
sf_sync_frames
sf_move $(sf_window_point 190 $((fsaa_y - 1)))
sf_click_window 200 $fsaa_y
sf_sync_frames
sf_move $(sf_window_point 345 $((fsaa_y + 22)))
wait_shown open open "the pointer on 2x"
sf_key Escape
wait_shown open closed "Escape on the submenu"
sf_sync_frames 4
wait_shown open closed "four frames more with the pointer where the submenu was"
sf_key Escape
wait_shown closed closed "Escape on Preferences"
sf_key Escape # leaves the bar
sf_sync_frames
sf_running || sf_fail "Escape in the menus ended the program"
[ -z "$(sf_setting FSAALevel)" ] || sf_fail "an FSAA item was chosen"

# The pointer resting on Multisample FSAA itself, which opened the submenu:
# Escape closes it all the same, and it stays closed until the pointer moves.
sf_click_window $SF_MENU_PREFERENCES $SF_MENU_Y
sf_sync_frames
sf_move $(sf_window_point 200 $fsaa_y)
wait_shown open open "the pointer on Multisample FSAA"
sf_key Escape
wait_shown open closed "Escape with the pointer on the submenu's item"
sf_sync_frames 4
wait_shown open closed "four frames more with the pointer on it"
sf_move $(sf_window_point 205 $((fsaa_y + 1)))
wait_shown open open "the pointer moved on the item"
sf_key Escape Escape Escape
wait_shown closed closed "three Escapes"
sf_sync_frames
sf_running || sf_fail "Escape in the menus ended the program"

# With the keys alone: F10 and Right twice reach Preferences, Down opens it,
# and five more Downs reach Multisample FSAA (a separator is passed by).
sf_key F10 Right Right Down
wait_shown open closed "F10, Right, Right, Down"
sf_key Down Down Down Down Right
wait_shown open open "Down to Multisample FSAA and Right"
sf_key Left
wait_shown open closed "Left in the submenu"
sf_key Return
wait_shown open open "Enter on Multisample FSAA"
sf_key Escape
wait_shown open closed "Escape on the submenu"
sf_key Escape
wait_shown closed closed "Escape on Preferences"
sf_key Escape
sf_sync_frames
sf_running || sf_fail "Escape that left the bar ended the program"
[ -z "$(sf_setting FSAALevel)" ] || sf_fail "an FSAA item was chosen"
sf_key Escape
sf_wait_exit 10
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_log "ok"
