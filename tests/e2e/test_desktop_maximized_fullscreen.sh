#!/usr/bin/env bash
# Under the window manager (SF_WM): a maximised window that goes full screen
# (Alt+Enter) comes back maximised, and restored it has its size from before
# (800 x 600 in the middle); the rectangle saved at close is that one, not the
# maximised one. The window is maximised as a taskbar does it (wmctrl).
. "$(dirname "$0")/lib.sh"
sf_setup
command -v wmctrl >/dev/null || sf_skip "wmctrl is not installed"

maximized() {
    xprop -id "$SF_WINDOW" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED_VERT &&
        xprop -id "$SF_WINDOW" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED_HORZ
}
saved_rect() {
    echo "$(sf_setting WindowedLeft) $(sf_setting WindowedTop)" \
        "$(sf_setting WindowedRight) $(sf_setting WindowedBottom)"
}

# Starts the program, maximises its window and goes full screen and back:
# the window comes back maximised, as large as before.
round_trip_from_maximised() {
    local old
    sf_start
    sf_wait_window
    sf_wait_until '[ "$(sf_outer_geometry)" = "240 212 800 600" ]' "$SF_WAIT" "the frame in the middle"
    wmctrl -i -r "$SF_WINDOW" -b add,maximized_vert,maximized_horz
    sf_wait_until maximized "$SF_WAIT" "a maximised window"
    read -r _ _ mw mh <<<"$(sf_outer_geometry)"
    [ "$mw" -gt 800 ] && [ "$mh" -gt 600 ] || sf_fail "maximised, the frame is ${mw}x${mh}"
    old="$SF_WINDOW"
    sf_key alt+Return
    sf_wait_new_window "$old"
    sf_wait_until '[ "$(sf_geometry)" = "0 0 1280 1024" ]' "$SF_WAIT" "the full-screen window"
    old="$SF_WINDOW"
    sf_key alt+Return
    sf_wait_new_window "$old"
    sf_wait_until maximized "$SF_WAIT" "the window back maximised"
    sf_wait_until '[ "$(sf_outer_geometry | cut -d" " -f3,4)" = "$mw $mh" ]' "$SF_WAIT" \
        "the maximised size $mw x $mh (now $(sf_outer_geometry))"
}
quit() {
    sf_focus
    sf_key Escape
    sf_wait_exit 10
    [ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
}

# Restored, it has its own size again.
round_trip_from_maximised
wmctrl -i -r "$SF_WINDOW" -b remove,maximized_vert,maximized_horz
sf_wait_until '[ "$(sf_outer_geometry | cut -d" " -f3,4)" = "800 600" ]' "$SF_WAIT" \
    "restored to 800 x 600 (now $(sf_outer_geometry))"
quit
# Closed while maximised, it saves its own rectangle.
round_trip_from_maximised
quit
[ "$(saved_rect)" = "240 212 1040 812" ] || sf_fail "saved $(saved_rect), not the window's own size"
sf_log "ok"
