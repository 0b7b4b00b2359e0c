#!/usr/bin/env bash
# Alt+Enter switches to full screen and back without leaving the loop: one
# live window, a running program, and a windowed close at the end.
. "$(dirname "$0")/lib.sh"
sf_setup
# SDL tells each key and window event on stderr, which a failure's report
# shows: now and then an Alt+Enter is not acted on, and this says whether
# the program got it.
export SDL_EVENT_LOGGING=1

# After $1 the program runs on in one window made again, windowed in its
# frame; $2 is the window it replaced.
expect_windowed() {
    sf_wait_new_window "$2"
    if [ "${SF_WM:-}" = weston ]; then
        # Weston places windows itself: the window has its size again.
        sf_poll_until '[ "$(sf_geometry | cut -d" " -f3-)" = "800 600" ]' 5 || true
        read -r x y w h <<<"$(sf_geometry)"
        [ "$w $h" = "800 600" ] || sf_fail "after $1 the window is $w x $h"
        return 0
    fi
    sf_poll_until '[ "$(sf_outer_geometry)" = "240 212 800 600" ]' 5 || true
    read -r x y w h <<<"$(sf_outer_geometry)"
    [ "$x $y $w $h" = "240 212 800 600" ] || sf_fail "after $1 the frame is at $x $y $w $h"
}

sf_start
sf_wait_window
first="$SF_WINDOW"

sf_key alt+Return
# A display mode the server cannot set gives a message box; dismiss it.
sf_wait_until '[ -n "$(sf_box_id Error)" ] || ! sf_running ||
    [ -n "$(xdotool search --name "^Render$" 2>/dev/null | grep -vx "$first")" ]' "$SF_WAIT" \
    "a full-screen window or an Error box"
box="$(sf_find_box Error)"
if [ -n "$box" ]; then
    sf_log "display mode could not be set; dismissing the box"
    sf_press_box_ok "$box"
fi
sf_wait_new_window "$first"
fullscreen="$SF_WINDOW"
sf_poll_until '[ "$(sf_geometry)" = "0 0 1280 1024" ]' 5 || true
read -r x y w h <<<"$(sf_geometry)"
sf_log "full screen window: $x $y $w $h"
[ "$x $y $w $h" = "0 0 1280 1024" ] || sf_fail "full screen window at $x $y $w $h, not the screen"

sf_key alt+Return
expect_windowed "the second Alt+Enter" "$fullscreen"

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
expect_windowed "Alt+Enter right after a rebuild" "$SF_WINDOW"

sf_sync_frames 3
sf_running || sf_fail "program ended"
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting FullScreen 0
sf_log "ok"
