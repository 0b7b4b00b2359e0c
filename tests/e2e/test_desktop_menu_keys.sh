#!/usr/bin/env bash
# On a desktop with a window manager and a real pointer: a click on "File"
# opens the menu; while it is open no key reaches the scene (F9 takes no
# screenshot, Escape does not end the program); Escape closes the menu and
# nothing else. A warped pointer opens it too. The arrow keys and Enter work
# the menu: Up wraps to "Exit", Enter chooses it.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

desktop="$(sf_desktop)"
sf_start_window

# Text pixels where the File menu opens, below the frame counter.
menu_text() { sf_text_pixels 5 60 140 40; }
# Waits for the menu to open; $1 says how.
wait_open() {
    sf_poll_until '[ "$(menu_text)" -gt 50 ]' "$SF_WAIT" ||
        sf_fail "$1 opened no menu ($(menu_text) text pixels)"
}

sf_click_window $SF_MENU_FILE $SF_MENU_Y
wait_open "the click on File"
sf_key F9
sf_key space
sf_key Escape
sf_poll_until '[ "$(menu_text)" -lt 10 ] || ! sf_running' "$SF_WAIT" || true
sf_running || sf_fail "Escape on the open menu ended the program"
[ "$(menu_text)" -lt 10 ] || sf_fail "Escape left the menu open ($(menu_text) text pixels)"

# The keys go to the scene again once the menu is closed: the first
# screenshot is this one.
sf_key F9
sf_wait_until '[ -f "$desktop/ScreenShot00.png" ]' "$SF_WAIT" "a screenshot from F9 with the menu closed"

# A pointer that is warped there rather than moved opens it as well.
read -r x y <<<"$(sf_window_point $SF_MENU_FILE $SF_MENU_Y)"
xdotool mousemove "$x" "$y"
sf_sync_frames
xdotool click 1
wait_open "a click after a warp"
sf_key Escape

sf_click_window $SF_MENU_FILE $SF_MENU_Y
wait_open "the click on File"
sf_key Up
sf_key Return
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
[ "$(ls -A "$desktop")" = ScreenShot00.png ] ||
    sf_fail "a key reached the scene through the menu: $(ls "$desktop" | tr '\n' ' ')"
sf_log "ok"
