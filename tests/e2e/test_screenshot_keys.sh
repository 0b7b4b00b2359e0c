#!/usr/bin/env bash
# F9 saves the client area as the next free ScreenShotNN.png on the desktop:
# two presses give 00 and 01 of the window's client size, without the menu.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

desktop="$(sf_desktop)"
sf_start_window
sf_key F9
sf_key F9
for n in 00 01; do
    sf_poll_until '[ -f "$desktop/ScreenShot$n.png" ]' "$SF_WAIT" || sf_fail "no ScreenShot$n.png: $(ls "$desktop")"
done
read -r x y w h <<<"$(sf_geometry)"
read -r pw ph <<<"$(sf_png_size "$desktop/ScreenShot00.png")"
[ "$pw" = "$w" ] || sf_fail "screenshot width $pw, window $w"
# The client area is the window below the menu strip.
[ "$ph" -lt "$h" ] && [ "$ph" -gt $((h - 40)) ] || sf_fail "screenshot height $ph, window $h"
sf_log "screenshots ${pw}x${ph} of a ${w}x${h} window"

# The menu strip is not in the picture: its colour at the top left of the
# window is not the picture's.
sf_grab "$SF_TMP/window.xwd"
strip="$(convert "xwd:$SF_TMP/window.xwd" -format '%[pixel:p{4,4}]' info:)"
top="$(convert "$desktop/ScreenShot00.png" -format '%[pixel:p{4,4}]' info:)"
[ "$strip" != "$top" ] || sf_fail "the screenshot starts with the menu strip ($strip)"

# A free name in between is taken first.
rm "$desktop/ScreenShot00.png"
sf_key F9
sf_poll_until '[ -f "$desktop/ScreenShot00.png" ] || [ -e "$desktop/ScreenShot02.png" ]' "$SF_WAIT" || true
[ -f "$desktop/ScreenShot00.png" ] || sf_fail "the free name 00 was not reused"

sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
# Three presses, two names: no third screenshot, and 02 never taken.
[ "$(ls "$desktop" | tr '\n' ' ')" = "ScreenShot00.png ScreenShot01.png " ] ||
    sf_fail "screenshots: $(ls "$desktop" | tr '\n' ' ')"
sf_log "ok"
