#!/usr/bin/env bash
# "Show frame-time graph" under Preferences shows the graph in the client
# area's top right corner and saves ShowFrameTimeGraph; the console's graph
# command hides it again and saves that; the next run starts as saved. F9
# screenshots leave the graph out, as they leave out the menu.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup
mkdir -p "$HOME/Desktop"
graph_y=144 # the row below "Show debug info"

# Mean colour saturation (0-255) of the graph's corner of a picture: the
# graph is grey and white, the fogged room there orange.
saturation() {
    convert "$1" -crop 200x50+560+"$2" -colorspace HSL -channel G -separate +channel \
        -format '%[fx:int(255*mean)]' info:
}
# ... of the window as the X server shows it, menu strip included.
corner_saturation() {
    sf_grab "$SF_TMP/window.xwd"
    saturation "xwd:$SF_TMP/window.xwd" 40
}

sf_start "$SF_PROGRAM" --size 800x600
sf_wait_window
sf_wait_drawn
before="$(corner_saturation)"
sf_menu $SF_MENU_PREFERENCES $graph_y
sf_expect_setting ShowFrameTimeGraph 1
sf_poll_until '[ "$(corner_saturation)" -lt 50 ]' "$SF_WAIT" || true
shown="$(corner_saturation)"
sf_log "corner saturation without the graph $before, with it $shown"
[ "$before" -gt 60 ] || sf_fail "the corner is grey without the graph"
[ "$shown" -lt 50 ] || sf_fail "no graph in the corner"

sf_key F9
sf_wait_until '[ -f "$HOME/Desktop/ScreenShot00.png" ]' "$SF_WAIT" "the screenshot of F9"
shot="$(saturation "$HOME/Desktop/ScreenShot00.png" 20)" # no menu strip in a screenshot
[ "$shot" -gt 60 ] || sf_fail "the screenshot shows the graph (saturation $shot)"

sf_key Tab
sf_console graph
sf_expect_setting ShowFrameTimeGraph 0
sf_console graph
sf_expect_setting ShowFrameTimeGraph 1
sf_close_console_and_quit
sf_wait_exit

# Saved on: the next run shows it from the start.
sf_start "$SF_PROGRAM" --size 800x600
sf_wait_window
sf_wait_drawn
sf_poll_until '[ "$(corner_saturation)" -lt 50 ]' "$SF_WAIT" || sf_fail "the saved graph is not shown at start"
sf_key Escape
sf_wait_exit
sf_log "ok"
