#!/usr/bin/env bash
# A new user's way through the technique panel under a window manager, with
# real clicks: View > Technique panel opens it (and saves that it is open),
# it stays out of F9 screenshots, its check box freezes the light, its close
# box closes it, the key F2 opens it again and Reset puts the light back in
# motion; every change is in the settings file when the program ends.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup
mkdir -p "$HOME/Desktop"

# Points of the 800 x 600 window (menu strip included): the panel's first
# row, and in the panel (the column at the client area's right edge) its
# freeze check box, its close box and its Reset button.
panel_item_y=33
freeze_x=516 freeze_y=259
close_x=788 close_y=27
reset_x=529 reset_y=509

# How orange (red minus blue, 0-255) the panel's readouts are, in a picture
# whose top is $2 pixels below the window's: the panel is grey, the room
# behind it orange.
orange() {
    convert "$1" -crop 200x60+560+$((300 - $2)) -format '%[fx:int(255*(mean.r-mean.b))]' info:
}
panel_orange() {
    sf_grab "$SF_TMP/window.xwd"
    orange "xwd:$SF_TMP/window.xwd" 0
}

# Waits until the panel's place is grey ("shown") or orange.
wait_panel() {
    if [ "$1" = shown ]; then
        sf_wait_until '[ "$(panel_orange)" -lt 20 ]' "$SF_WAIT" "the panel shown"
    else
        sf_wait_until '[ "$(panel_orange)" -gt 40 ]' "$SF_WAIT" "the panel hidden"
    fi
}

sf_start "$SF_PROGRAM" --size 800x600
sf_wait_window 20
wait_panel hidden

sf_menu $SF_MENU_VIEW $panel_item_y
sf_expect_setting TechniquePanel 1
wait_panel shown

sf_key F9
sf_wait_until '[ -f "$HOME/Desktop/ScreenShot00.png" ]' "$SF_WAIT" "the screenshot of F9"
shot="$(orange "$HOME/Desktop/ScreenShot00.png" 19)" # no menu strip in a screenshot
[ "$shot" -gt 40 ] || sf_fail "the screenshot shows the panel (red minus blue $shot)"

sf_click_window $freeze_x $freeze_y
sf_expect_setting FreezeLight 1

sf_click_window $close_x $close_y
sf_expect_setting TechniquePanel 0
wait_panel hidden

sf_key F2
sf_expect_setting TechniquePanel 1
wait_panel shown
sf_click_window $reset_x $reset_y
sf_expect_setting FreezeLight 0

sf_key Escape
sf_wait_exit 10
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting TechniquePanel 1
sf_expect_setting TechniquePanelKey 113

# Full screen, where the mouse looks around: the panel, open from the start
# as saved, frees the pointer and takes its clicks.
sf_start "$SF_PROGRAM" --fullscreen --size 1280x1024
sf_wait_window 20
readouts_shown() { # the panel's readouts drawn at the right
    sf_grab "$SF_TMP/screen.xwd" root &&
        [ "$(convert "xwd:$SF_TMP/screen.xwd" -crop 200x50+1040+285 \
            -format '%[fx:int(255*(mean.r-mean.b))]' info:)" -lt 20 ]
}
sf_wait_until readouts_shown "$SF_WAIT" "the panel in full screen"
sf_click 996 240 # "Freeze light"
sf_expect_setting FreezeLight 1
sf_key F2
sf_expect_setting TechniquePanel 0
sf_key Escape
sf_wait_exit 10
[ "$SF_STATUS" = 0 ] || sf_fail "full screen: exit status $SF_STATUS"
sf_log "ok"
