#!/usr/bin/env bash
# Preferences > Configure controls opens the "Controls" dialog while the
# scene goes on rendering, and a program asked to end with the dialog still
# open ends, saving its settings.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

configure_y=33
sf_start
sf_wait_window
sf_wait_drawn
sf_grab "$SF_TMP/before.xwd"
sf_menu $SF_MENU_PREFERENCES $configure_y

# The dialog is drawn in the middle of the window, dark over the bright fog.
grey() { convert "$1" -crop 300x200+250+150 -colorspace Gray -format '%[fx:int(100*mean)]' info:; }
shot() { sf_grab "$SF_TMP/$1.xwd"; }
before="$(grey "xwd:$SF_TMP/before.xwd")"
dialog_shown() { shot first && [ "$(grey "xwd:$SF_TMP/first.xwd")" -lt $((before - 10)) ]; }
sf_poll_until dialog_shown 10 ||
    sf_fail "no dialog in the window (grey $before before, $(grey "xwd:$SF_TMP/first.xwd") after)"
sf_running || sf_fail "opening the dialog ended the program"

# The light wanders, so the picture changes while the scene renders.
changed=0
scene_moved() {
    shot second
    changed="$(compare -metric AE "xwd:$SF_TMP/first.xwd" "xwd:$SF_TMP/second.xwd" null: 2>&1 || true)"
    [ "${changed%%.*}" -gt 100 ]
}
sf_poll_until scene_moved 10 || sf_fail "the scene stopped while the dialog was open ($changed pixels changed)"

kill -TERM "$SF_PID"
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting FullScreen 0
sf_log "ok"
