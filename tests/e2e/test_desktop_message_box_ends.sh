#!/usr/bin/env bash
# A message box the main thread shows while it has no window to draw it in
# ("Could not set display mode" when Alt+Enter asks for full screen on a
# screen too small for it) is the window system's own, in a process of its
# own; it goes when the program goes, even when the program is killed
# outright.
SF_SCREEN=600x400x24
. "$(dirname "$0")/lib.sh"
sf_setup

sf_start
sf_wait_window
sf_wait_drawn
sf_key alt+Return
[ -n "$(sf_find_box Error "$SF_WAIT")" ] || sf_fail "no Error box within $SF_WAIT s of Alt+Enter"
kill -KILL "$SF_PID"
sf_wait_exit
sf_wait_until '[ -z "$(sf_box_id Error)" ]' 5 "the Error box to go with the program"
sf_log "ok"
