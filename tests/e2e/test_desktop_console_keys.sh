#!/usr/bin/env bash
# Under the window manager (SF_WM), with real keys: the open console keeps
# the keys it types with, but leaves the frame Alt+Enter, which switches to
# full screen and back, and F10, which enters the menu bar. Escape with the
# console open closes it and nothing else.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

sf_start_window
first="$SF_WINDOW"
sf_key Tab
sf_console version # the console is open and takes the typed line

# F10 enters the bar, Down opens File at its first item: its text shows
# below the strip (and below the frame counter). Escape twice closes it and
# leaves the bar, and the console has the keyboard again.
file_text() { sf_text_pixels 5 60 140 40; }
sf_key F10 Down
sf_wait_until '[ "$(file_text)" -gt 50 ]' "$SF_WAIT" "File opened from the console"
sf_key Escape Escape
sf_wait_until '[ "$(file_text)" -lt 10 ]' "$SF_WAIT" "the menu closed"
sf_console cpu

sf_key alt+Return
# A display mode the server cannot set is said in a box; dismiss it.
sf_wait_until '[ -n "$(sf_box_id Error)" ] || ! sf_running ||
    [ -n "$(sf_render_windows | grep -vx "$first")" ]' "$SF_WAIT" \
    "a full-screen window or an Error box after Alt+Enter in the console"
box="$(sf_find_box Error)"
[ -z "$box" ] || sf_press_box_ok "$box"
sf_wait_new_window "$first"
sf_log "Alt+Enter in the console: window $SF_WINDOW"
second="$SF_WINDOW"
sf_key alt+Return
sf_wait_new_window "$second"
sf_running || sf_fail "the program ended"

# The console of the new window starts hidden (its flag says shown): Tab
# shows it, Escape in it closes it, the program goes on; the next Escape ends it.
sf_key Tab
sf_key Tab
sf_console version
sf_key Escape
sf_sync_frames
sf_running || sf_fail "Escape in the console ended the program"
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_log "ok"
