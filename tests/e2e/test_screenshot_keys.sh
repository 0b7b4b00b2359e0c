#!/usr/bin/env bash
# F9 saves the client area as the next free ScreenShotNN.png on the desktop:
# two presses give 00 and 01 of the window's client size, without the menu.
# F9 works with the console open and with a menu open, and the picture is
# the scene without them.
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

# Three presses, two names: no third screenshot, and 02 never taken.
[ "$(ls "$desktop" | tr '\n' ' ')" = "ScreenShot00.png ScreenShot01.png " ] ||
    sf_fail "screenshots: $(ls "$desktop" | tr '\n' ' ')"

# Text pixels (bright and grey) in the band where the console's log is
# drawn, at the client area's foot, in picture $1 ($2: how far down the
# client area starts in it).
console_text() {
    convert "$1" -crop "500x180+0+$(($2 + ph - 210))" +repage \
        \( -clone 0 -channel R -separate +channel \) \( -clone 0 -channel B -separate +channel \) \
        \( -clone 1,2 -compose difference -composite -threshold 5% -negate \) \
        \( -clone 1 -threshold 60% \) -delete 0-2 -compose multiply -composite \
        -format '%[fx:int(mean*w*h)]' info:
}
# With the console open, its log full of the help text, F9 is still the
# screenshot key, and the picture is the scene without the console; with a
# menu open too.
sf_key Tab
sf_console help
shown=0
sf_poll_until 'sf_grab "$SF_TMP/console.xwd"
    shown="$(console_text "xwd:$SF_TMP/console.xwd" $((h - ph)))"; [ "$shown" -gt 500 ]' "$SF_WAIT" ||
    sf_fail "no console text in the window ($shown pixels)"
sf_key F9
sf_wait_until '[ -f "$desktop/ScreenShot02.png" ]' "$SF_WAIT" "a screenshot from F9 in the console"
in_shot="$(console_text "$desktop/ScreenShot02.png" 0)"
sf_log "console text pixels: $shown in the window, $in_shot in the screenshot"
[ "$in_shot" -lt 20 ] || sf_fail "the screenshot shows the console ($in_shot text pixels)"
sf_click_window $SF_MENU_FILE $SF_MENU_Y
sf_sync_frames
sf_key F9
sf_wait_until '[ -f "$desktop/ScreenShot03.png" ]' "$SF_WAIT" "a screenshot from F9 over the menu"
sf_key Escape Escape # the menu, then the bar
sf_sync_frames
# The console kept the keyboard and took nothing from F9: Escape closes it,
# the next one ends the program.
sf_close_console_and_quit
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_log "ok"
