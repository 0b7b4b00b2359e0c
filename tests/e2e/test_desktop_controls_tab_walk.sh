#!/usr/bin/env bash
# Real keys through XTest walk the "Controls" dialog under a window manager.
# From the moment it opens the focus is on the first binding and shown: a
# frame is drawn round it. Tab goes through the bindings row by row, each row
# left to right, then to the mouse speed, OK and Cancel, and back to the
# first binding; Shift+Tab goes the same way back. Each stop is seen twice:
# where the focus frame is, and what keys do there. At each binding Space
# opens its list, steps up or down it, a number of its own at each stop, and
# Enter take the key there, so the saved binding tells at which stop its box
# was. At the mouse speed Space, Right, Right and Space raise it by two.
# Space on OK stores it all and closes the dialog; Space on Cancel closes it
# and stores nothing. Three Tabs typed with no delay move three stops.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
. "$(dirname "$0")/dialog_lib.sh"
sf_setup

# The bindings in their order on screen: the setting, the steps taken
# through its list at its stop (down, or up where negative; no two stops take
# the same, and none ends at an end of the list, where more steps would end
# too), and the key it has then.
walk=(
    "ForwardsKey -6 36"         # Up, then Home
    "LeftKey -5 32"             # Left, then Space
    "RightKey -4 35"            # Right, then End
    "UpKey -1 16"               # Ctrl, then Shift
    "BackwardsKey -3 37"        # Down, then Left
    "DownKey 1 17"              # Shift, then Ctrl
    "ResetKey 2 32"             # Enter, then Space
    "ToggleDemoKey -2 68"       # F, then D
    "TechniquePanelKey 3 116"   # F2, then F5
    "ConsoleKey 4 8"            # Tab, then Backspace
    "ScreenshotKey 5 20"        # F9, then Caps Lock
    "ShowFpsKey 6 39"           # Space, then Right
)
bindings=${#walk[@]}
speed=$bindings ok=$((bindings + 1)) cancel=$((bindings + 2)) stops=$((bindings + 3))
# frames[i]: the focus frame at stop i, counted from 0 (the first binding).
frames=()

# True when frame $2 comes after frame $1 in reading order: on a lower row
# (its top more than half a box lower), or on the same row further right.
reads_after() {
    local a b
    read -ra a <<<"$1"
    read -ra b <<<"$2"
    [ $((b[1] - a[1])) -gt $((a[3] / 2)) ] ||
        { [ $((b[1] - a[1])) -ge $((-a[3] / 2)) ] && [ "${b[0]}" -gt "${a[0]}" ]; }
}

sf_start_window
sf_open_controls
frames[0]="$SF_FRAME"
sf_log "at open the focus is shown at [${frames[0]}]"

# Forwards: Tab to each stop, and act there.
for stop in $(seq 0 $((stops - 1))); do
    if [ "$stop" -gt 0 ]; then
        sf_key Tab
        sf_wait_focus_moved "${frames[stop - 1]}" "Tab $stop"
        frames[stop]="$SF_FRAME"
    fi
    if [ "$stop" -lt "$bindings" ]; then
        read -r _ steps _ <<<"${walk[stop]}"
        if [ "$steps" -gt 0 ]; then sf_pick_in_list "$steps" Down; else sf_pick_in_list "${steps#-}" Up; fi
        sf_wait_focus_at "${frames[stop]}" "picking in the list of stop $stop"
    elif [ "$stop" = "$speed" ]; then
        sf_press space
        sf_press Right
        sf_press Right
        sf_press space
        sf_wait_focus_at "${frames[stop]}" "setting the mouse speed"
    fi
    sf_log "stop $stop: [${frames[stop]}]"
done
sf_key Tab
sf_wait_focus_at "${frames[0]}" "Tab from Cancel"

# Where the stops are: the bindings in reading order, then the mouse speed
# below them all and wider than two boxes, then OK and Cancel, one above the
# other, both away from every binding.
for stop in $(seq 1 $((bindings - 1))); do
    reads_after "${frames[stop - 1]}" "${frames[stop]}" ||
        sf_fail "stop $stop [${frames[stop]}] is not after stop $((stop - 1)) [${frames[stop - 1]}] on screen"
done
read -r _ speed_y speed_w _ <<<"${frames[speed]}"
read -r _ _ box_w _ <<<"${frames[0]}"
[ "$speed_w" -gt $((2 * box_w)) ] || sf_fail "stop $speed [${frames[speed]}] is no mouse-speed bar"
for stop in $(seq 0 $((bindings - 1))); do
    read -r _ y _ h <<<"${frames[stop]}"
    [ "$speed_y" -gt $((y + h)) ] || sf_fail "the mouse speed [${frames[speed]}] is not below stop $stop"
    for button in $ok $cancel; do
        ! sf_same_frame "${frames[button]}" "${frames[stop]}" || sf_fail "stop $button is binding $stop again"
    done
done
read -r ok_x ok_y ok_w _ <<<"${frames[ok]}"
read -r cancel_x cancel_y cancel_w _ <<<"${frames[cancel]}"
sf_same_frame "$ok_x 0 $ok_w 0" "$cancel_x 0 $cancel_w 0" && [ "$cancel_y" -gt "$ok_y" ] ||
    sf_fail "OK [${frames[ok]}] and Cancel [${frames[cancel]}] are not one above the other"

# Shift+Tab from the first binding: Cancel, then OK, where Space stores the
# walk's changes and closes the dialog.
sf_key shift+Tab
sf_wait_focus_at "${frames[cancel]}" "Shift+Tab from the first binding"
sf_key shift+Tab
sf_wait_focus_at "${frames[ok]}" "Shift+Tab from Cancel"
sf_key space
sf_poll_until '[ -z "$(sf_focus_frame)" ]' || sf_fail "Space on OK left the dialog up"

# Open again, the focus on the first binding once more: backwards through
# every stop to it, where a change is made that Cancel then drops.
sf_open_controls
sf_same_frame "$SF_FRAME" "${frames[0]}" || sf_fail "opened again, the focus is at [$SF_FRAME]"
# Quick presses all count, however many come between two frames: three Tabs
# with no delay go three stops on, three Shift+Tabs back.
xdotool key --delay 0 Tab Tab Tab
sf_sync_frames
sf_wait_focus_at "${frames[3]}" "three Tabs with no delay"
xdotool key --delay 0 shift+Tab shift+Tab shift+Tab
sf_sync_frames
sf_wait_focus_at "${frames[0]}" "three Shift+Tabs with no delay"
for stop in $(seq $((stops - 1)) -1 0); do
    sf_key shift+Tab
    sf_wait_focus_at "${frames[stop]}" "Shift+Tab to stop $stop"
done
sf_pick_in_list 1 Down
sf_wait_focus_at "${frames[0]}" "picking in the first list"
sf_key shift+Tab
sf_wait_focus_at "${frames[cancel]}" "Shift+Tab to Cancel"
sf_key space
sf_poll_until '[ -z "$(sf_focus_frame)" ]' || sf_fail "Space on Cancel left the dialog up"

# With the dialog gone Escape ends the program, which saves the bindings.
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
for row in "${walk[@]}"; do
    read -r setting _ key <<<"$row"
    sf_expect_setting "$setting" "$key"
done
sf_expect_setting MouseSpeed 7
sf_log "ok"
