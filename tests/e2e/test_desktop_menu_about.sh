#!/usr/bin/env bash
# Help > About shows its box in the program's own window, not as a window of
# its own that could outlive the program: Enter dismisses it, and a program
# ended with the box up (SIGTERM) leaves no box behind.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

help_x=$SF_MENU_HELP about_y=33

# Mean grey (0-100) of the middle of the window, where the box is drawn.
middle_grey() {
    sf_grab "$SF_TMP/window.xwd"
    convert "xwd:$SF_TMP/window.xwd" -crop 400x120+200+240 -colorspace Gray -format '%[fx:int(100*mean)]' info:
}
# Waits for the About box to show: the middle darker than $1 by 10.
wait_shown() {
    local before="$1"
    sf_poll_until '[ "$(middle_grey)" -lt $((before - 10)) ]' "$SF_WAIT" ||
        sf_fail "no About box in the window (grey $before, then $(middle_grey))"
}

# True while a top-level window titled "About" exists on the display.
about_window() { [ -n "$(sf_find_box About)" ]; }

sf_start_window
before="$(middle_grey)"
sf_menu $help_x $about_y
wait_shown "$before"
shown="$(middle_grey)"
about_window && sf_fail "the About box is a window of its own"
sf_key Return
sf_poll_until '[ "$(middle_grey)" -gt $((shown + 10)) ] || ! sf_running' "$SF_WAIT" ||
    sf_fail "Enter left the About box up (grey $shown, then $(middle_grey))"
sf_running || sf_fail "Enter on the About box ended the program"

sf_menu $help_x $about_y
wait_shown "$before"
kill -TERM "$SF_PID"
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
about_window && sf_fail "an About box is left after the program ended"
sf_log "ok"
