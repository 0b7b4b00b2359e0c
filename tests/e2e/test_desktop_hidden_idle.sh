#!/usr/bin/env bash
# Under the window manager (SF_WM): a window nobody can see is not drawn. The
# program's processor time while minimised, and while another window covers
# it wholly, is a small part of what it takes over as long a time in view;
# once shown again it draws at once (F9 takes its screenshot from a drawn
# frame). A window destroyed by another program closes as the close box
# does: the close-time saves are made and the program ends with status 0.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup
desktop="$(sf_desktop)"

# Processor time (clock ticks) the program takes in the next two seconds.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$SF_PID/stat"; }
ticks_over_two_seconds() {
    local before
    before="$(cpu_ticks)"
    sleep 2
    echo $(($(cpu_ticks) - before))
}
# Waits until xwininfo says the window's map state is $1.
wait_map_state() {
    sf_wait_until "xwininfo -id \"\$SF_WINDOW\" 2>/dev/null | grep -q 'Map State: $1'" "$SF_WAIT" \
        "the window's map state $1"
}
# $1 ticks with the window out of sight against $2 in view.
expect_idle() {
    sf_log "$3: $1 ticks, in view $2"
    [ "$2" -ge 20 ] || sf_fail "only $2 ticks in view: the scene is not being drawn"
    [ $(($1 * 10)) -lt "$2" ] || sf_fail "$3: $1 ticks against $2 in view"
}
expect_drawing() {
    rm -f "$desktop"/*.png
    sf_focus
    sf_key F9
    sf_poll_until '[ -f "$desktop/ScreenShot00.png" ]' "$SF_WAIT" || true
    [ -f "$desktop/ScreenShot00.png" ] || sf_fail "$1: no frame drawn for F9"
}

sf_write_settings 'dword "ShowFpsKey" 70'
sf_start_window
visible="$(ticks_over_two_seconds)"

# Processor time in the next half second: at most a tick once it has gone idle.
idle_now() {
    local before
    before="$(cpu_ticks)"
    sleep 0.5
    [ $(($(cpu_ticks) - before)) -le 1 ]
}

xdotool windowminimize "$SF_WINDOW"
sf_wait_until '! xwininfo -id "$SF_WINDOW" | grep -q "Map State: IsViewable" ||
    xprop -id "$SF_WINDOW" _NET_WM_STATE | grep -q HIDDEN' "$SF_WAIT" "the window minimised"
expect_idle "$(ticks_over_two_seconds)" "$visible" "minimised"
xdotool windowmap "$SF_WINDOW" 2>/dev/null || true
xdotool windowactivate "$SF_WINDOW" 2>/dev/null || true
wait_map_state IsViewable
expect_drawing "shown again"

# Another window over all of the screen (xev's own) covers it wholly.
xev -geometry 1280x1024+0+0 -name cover >/dev/null 2>&1 &
cover=$!
sf_wait_until "xdotool search --name '^cover\$' >/dev/null 2>&1" "$SF_WAIT" "the covering window"
# Until the program has seen that it is covered and stopped drawing.
sf_poll_until idle_now "$SF_WAIT" || true
expect_idle "$(ticks_over_two_seconds)" "$visible" "covered"
kill "$cover"
wait "$cover" 2>/dev/null || true
expect_drawing "uncovered"

xdotool windowclose "$SF_WINDOW"
sf_wait_exit 10
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS after the window was destroyed"
sf_expect_setting FullScreen 0
sf_expect_setting ShowFpsKey 70
[ -n "$(sf_setting WindowedLeft)" ] || sf_fail "no window rectangle saved"
sf_log "ok"
