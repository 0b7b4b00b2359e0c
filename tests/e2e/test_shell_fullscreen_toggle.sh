#!/usr/bin/env bash
# Alt+Enter switches to full screen and back without leaving the loop: one
# live window, a running program, and a windowed close at the end.
. "$(dirname "$0")/lib.sh"
sf_setup

# After $1 the program runs on in one window, windowed in its frame again.
expect_windowed() {
    sf_running || sf_fail "program ended after $1"
    sf_wait_window
    [ "$(sf_window_count)" = 1 ] || sf_fail "$(sf_window_count) Render windows after $1"
    read -r x y w h <<<"$(sf_outer_geometry)"
    [ "$x $y $w $h" = "240 212 800 600" ] || sf_fail "after $1 the frame is at $x $y $w $h"
}

sf_start
sf_wait_window
first="$SF_WINDOW"

sf_key alt+Return
sleep 1
sf_running || sf_fail "program ended after the first Alt+Enter"
# A display mode the server cannot set gives a message box; dismiss it.
box="$(sf_find_box Error)"
if [ -n "$box" ]; then
    sf_log "display mode could not be set; dismissing the box"
    sf_press_box_ok "$box"
fi
sf_wait_window
[ "$(sf_window_count)" = 1 ] || sf_fail "$(sf_window_count) Render windows after the first switch"
[ "$SF_WINDOW" != "$first" ] || sf_fail "the window was not re-created"
read -r x y w h <<<"$(sf_geometry)"
sf_log "full screen window: $x $y $w $h"
[ "$x $y $w $h" = "0 0 1280 1024" ] || sf_fail "full screen window at $x $y $w $h, not the screen"

sf_key alt+Return
sleep 1
expect_windowed "the second Alt+Enter"

# Alt+Enter again the moment the full-screen window exists, before it is
# even shown: the second press is not lost, and the window comes back.
windowed="$SF_WINDOW"
xdotool key alt+Return
for i in $(seq 1 300); do
    SF_WINDOW="$(xdotool search --name '^Render$' 2>/dev/null | grep -v "^$windowed\$" | head -n1 || true)"
    [ -n "$SF_WINDOW" ] && break
    sleep 0.01
done
[ -n "$SF_WINDOW" ] || sf_fail "no full-screen window after Alt+Enter"
xdotool key alt+Return
sleep 2
expect_windowed "Alt+Enter right after a rebuild"

sleep 1
sf_running || sf_fail "program ended"
sf_key Escape
sf_wait_exit 10
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting FullScreen 0
sf_log "ok"
