#!/usr/bin/env bash
# A full-screen start on a screen that offers no usable display mode (smaller
# than 640 x 480) tells the user "Could not set display mode" and goes on in
# a window.
SF_SCREEN=600x400x24
. "$(dirname "$0")/lib.sh"
sf_setup

sf_write_settings 'dword "FullScreen" 1'
sf_start
# The box is a top-level window of its own, titled "Error"; its OK button
# sits in the middle of its lower part.
box=""
for _ in $(seq 50); do
    box="$(xwininfo -root -tree | awk '$2 == "\"Error\":" {print $1; exit}')"
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || sf_fail "no Error box within 5 s"
sf_running || sf_fail "the program ended at the box"
read -r bx by bw bh <<<"$(SF_WINDOW="$box" sf_geometry)"
xdotool mousemove $((bx + bw / 2)) $((by + bh * 3 / 4))
sleep 0.3
xdotool click 1
sf_wait_window 5
sleep 1
sf_wait_window 5  # the window system may have replaced the first one by now
read -r x y w h <<<"$(sf_geometry)"
sf_log "window at $x $y, ${w}x${h}"
[ "$w" -le 600 ] && [ "$h" -le 400 ] || sf_fail "window ${w}x${h} does not fit the 600x400 screen"
sleep 1
sf_running || sf_fail "the program ended after the box"
# The start meant full screen, so the mouse starts captured: the first
# Escape frees it, the second closes.
sf_key Escape
sf_key Escape
sf_wait_exit 10
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting FullScreen 0
sf_log "ok"
