#!/usr/bin/env bash
# Full screen at a size the screen lacks (1024 x 768 asked on 1280 x 1024):
# the window takes the closest mode the display offers, so the window, the
# viewport and a screenshot (F9) all have the screen's size and the scene
# covers all of it. The asked size stays saved.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

desktop="$HOME/Desktop"
mkdir -p "$desktop"
# The window and its screenshot cover the screen; $1 says how it got there,
# $2 names the screenshot F9 takes.
check_full_screen() {
    sf_wait_drawn
    [ -z "$(sf_find_box Error)" ] || sf_fail "$1: the closest mode was refused"
    sf_poll_until '[ "$(sf_geometry)" = "0 0 1280 1024" ]' 5 || true
    read -r x y w h <<<"$(sf_geometry)"
    [ "$x $y $w $h" = "0 0 1280 1024" ] || sf_fail "$1: full-screen window at $x $y $w $h"
    sf_key F9
    local shot="$desktop/$2" pw ph region peak
    sf_poll_until '[ -f "$shot" ]' "$SF_WAIT" || sf_fail "$1: no screenshot: $(ls "$desktop")"
    read -r pw ph <<<"$(sf_png_size "$shot")"
    [ "$pw $ph" = "1280 1024" ] || sf_fail "$1: screenshot ${pw}x${ph} of a 1280x1024 window"
    # A window smaller than the screen it claims leaves the top rows and the
    # right-hand columns of the picture black; the scene must be in both.
    for region in 1280x256+0+0 256x1024+1024+0; do
        peak="$(convert "$shot" -crop "$region" +repage -colorspace gray -format '%[fx:maxima]' info:)"
        awk -v p="$peak" 'BEGIN { exit !(p > 0.1) }' || sf_fail "$1: the picture is black in $region"
    done
    sf_log "$1: screenshot ${pw}x${ph}, covered by the scene"
}

sf_write_settings 'dword "FullScreen" 1' 'dword "Width" 1024' 'dword "Height" 768'
sf_start
sf_wait_window
check_full_screen "started full screen" ScreenShot00.png

# Windowed, and back to full screen with Alt+Enter: a window made again.
sf_key alt+Return
sf_wait_new_window "$SF_WINDOW"
sf_key alt+Return
sf_wait_new_window "$SF_WINDOW"
check_full_screen "after Alt+Enter" ScreenShot01.png

sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting FullScreen 1
sf_expect_setting Width 1024
sf_expect_setting Height 768
sf_log "ok"
