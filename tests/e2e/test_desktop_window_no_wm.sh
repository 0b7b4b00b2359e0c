#!/usr/bin/env bash
# Without a window manager there is no frame and nobody answers requests:
# a fresh start still opens "Render" windowed, 800 x 600 centred on the
# 1280 x 1024 screen; moving it and pressing Escape saves the windowed
# rectangle, and the next start puts the window back there.
. "$(dirname "$0")/lib.sh"
SF_NO_WM=1 sf_setup

start=$(date +%s%N)
sf_start
sf_wait_window
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
sf_log "window after ${elapsed_ms} ms"

read -r x y w h <<<"$(sf_geometry)"
sf_log "geometry $x $y $w $h"
[ "$w" = 800 ] && [ "$h" = 600 ] || sf_fail "window is ${w}x${h}, expected 800x600"
[ "$x" = 240 ] && [ "$y" = 212 ] || sf_fail "window at $x,$y, expected 240,212 (centred)"

sf_wait_drawn
sf_running || sf_fail "program ended by itself"

xdotool windowmove "$SF_WINDOW" 100 50
sf_poll_until '[ "$(sf_geometry)" = "100 50 800 600" ]' "$SF_WAIT" || true
read -r x y w h <<<"$(sf_geometry)"
[ "$x" = 100 ] && [ "$y" = 50 ] || sf_fail "window did not move: $x,$y"

sf_focus
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"

sf_expect_setting FullScreen 0
sf_expect_setting WindowedLeft 100
sf_expect_setting WindowedTop 50
sf_expect_setting WindowedRight 900
sf_expect_setting WindowedBottom 650
sf_expect_setting MouseSpeed 5
# Shutdown saves the default bindings.
sf_expect_setting LeftKey 37
sf_expect_setting ConsoleKey 9
[ -z "$(sf_setting SoundVolume)" ] || sf_fail "SoundVolume must never be written"

# The next start uses the saved rectangle.
sf_start
sf_wait_window
read -r x y w h <<<"$(sf_geometry)"
[ "$x $y $w $h" = "100 50 800 600" ] || sf_fail "restart at $x $y $w $h, expected 100 50 800 600"
sf_key Escape
sf_wait_exit
sf_log "ok"
