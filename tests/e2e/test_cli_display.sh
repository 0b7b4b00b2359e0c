#!/usr/bin/env bash
# The display options hold for the run they are given to: --windowed over a
# stored full screen, --size as the client area (the window is taller by its
# menu strip), --fsaa and --vsync; the settings keep what they held.
# --fullscreen over a stored window is not saved either.
. "$(dirname "$0")/lib.sh"
sf_setup

stored=('dword "FullScreen" 1' 'dword "VSync" 1' 'dword "FSAALevel" 0' 'dword "Width" 1024'
    'dword "Height" 768')
sf_write_settings "${stored[@]}"
sf_start "$SF_PROGRAM" --windowed --size 640x360 --fsaa 2 --no-vsync
sf_wait_window
read -r x y w h <<<"$(sf_geometry)"
sf_log "window at $x $y, $w x $h"
[ "$w" = 640 ] || sf_fail "window $w wide, expected the client's 640"
[ "$h" -gt 360 ] && [ "$h" -lt 420 ] || sf_fail "window $h high, expected 360 and a menu strip"
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting FullScreen 1
sf_expect_setting VSync 1
sf_expect_setting FSAALevel 0
sf_expect_setting Width 1024
[ -z "$(sf_setting WindowedLeft)" ] || sf_fail "the --size window's place was saved"

# Full screen for one run: the stored windowed choice stays.
sf_write_settings 'dword "FullScreen" 0'
sf_start "$SF_PROGRAM" --fullscreen
# Either the mode is refused with a box, or the full-screen window draws.
sf_wait_until '[ -n "$(sf_box_id Error)" ] || [ -n "$(xdotool search --name "^Render$" 2>/dev/null)" ]' "$SF_WAIT" \
    "an Error box or the Render window"
box="$(sf_find_box Error)"
if [ -n "$box" ]; then
    sf_log "display mode could not be set; dismissing the box"
    sf_press_box_ok "$box"
fi
sf_wait_window
sf_wait_drawn
sf_key Escape
sf_running && sf_key Escape # the first one may only let go of the mouse
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "full screen: exit status $SF_STATUS"
sf_expect_setting FullScreen 0
sf_log "ok"
