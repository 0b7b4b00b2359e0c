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

# Mean grey (0-100) of the area a File menu opens over, in the window.
menu_grey() {
    import -window "$SF_WINDOW" "$SF_TMP/menu.png"
    convert "$SF_TMP/menu.png" -crop 140x60+5+25 -colorspace Gray -format '%[fx:int(100*mean)]' info:
}
closed="$(menu_grey)"

sf_click_window $SF_MENU_FILE $SF_MENU_Y
open="$(menu_grey)"
[ "$open" -lt $((closed - 10)) ] || sf_fail "the click on File opened no menu (grey $closed closed, $open now)"
sf_key F9
sf_key space
sf_key Escape
sleep 0.5
sf_running || sf_fail "Escape on the open menu ended the program"
after="$(menu_grey)"
[ "$after" -gt $((open + 10)) ] || sf_fail "Escape left the menu open (grey $open open, $after now)"
[ -z "$(ls -A "$desktop")" ] || sf_fail "a key reached the scene through the menu: $(ls "$desktop")"

# The keys go to the scene again once the menu is closed.
sf_key F9
sleep 0.5
[ -f "$desktop/ScreenShot00.png" ] || sf_fail "F9 with the menu closed took no screenshot"

# A pointer that is warped there rather than moved opens it as well.
read -r x y <<<"$(sf_window_point $SF_MENU_FILE $SF_MENU_Y)"
xdotool mousemove "$x" "$y"
sleep 0.3
xdotool click 1
sleep 0.3
warped="$(menu_grey)"
[ "$warped" -lt $((closed - 10)) ] || sf_fail "a click after a warp opened no menu (grey $warped)"
sf_key Escape

sf_click_window $SF_MENU_FILE $SF_MENU_Y
sf_key Up
sf_key Return
sf_wait_exit 10
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_log "ok"
