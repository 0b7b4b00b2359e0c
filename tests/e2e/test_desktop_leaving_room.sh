#!/usr/bin/env bash
# Free flight has no walls: four seconds of Up from the start pose take the
# camera out through the far wall, looking away from the room. There nothing
# covers the picture, so each frame starts from black: no wall of the last
# frames inside, no console text after it closes, no pile of frame-rate
# digits. Under the window manager (SF_WM), as the user sees the window.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

# Brightest grey (0-1) of the window's picture below its top fifth, where
# the frame-rate counter and the menu strip are.
lower_peak() {
    sf_grab "$SF_TMP/view.xwd" &&
        convert "xwd:$SF_TMP/view.xwd" -gravity south -crop 100%x80%+0+0 +repage -colorspace gray \
            -format '%[fx:maxima]' info: 2>/dev/null
}
black_below() { awk -v p="$(lower_peak)" 'BEGIN { exit !(p != "" && p < 0.05) }'; }

sf_start_window
black_below && sf_fail "the room is not in view at the start"
xdotool keydown Up
sleep 4
xdotool keyup Up
sf_wait_until black_below "$SF_WAIT" "a black view outside the room (peak $(lower_peak))"

sf_key Tab
sf_console "pos"
sf_wait_until '! black_below' "$SF_WAIT" "the open console"
sf_key Escape
sf_wait_until black_below "$SF_WAIT" "no console text after it closed (peak $(lower_peak))"
sf_running || sf_fail "the program ended"
sf_key Escape
sf_wait_exit 10
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_log "ok"
