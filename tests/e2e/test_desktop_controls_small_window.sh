#!/usr/bin/env bash
# The "Controls" dialog in a window too small for it, under a window manager
# with real keys and clicks: it is kept inside the window, cut to it, and
# Tab brings every control into view there, whole, so OK is clicked where the
# focus shows it. A window made that small while the dialog is open takes
# the dialog in: its close box is then at the window's top right, where a
# click closes it as Cancel.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
. "$(dirname "$0")/dialog_lib.sh"
sf_setup

small_w=320 small_h=240
stops=15 ok=13 cancel=14

# True when frame $1 lies inside the client area (below the menu strip) of
# a window whose picture is $2 x $3 with a $4-point strip.
inside() {
    local f
    read -ra f <<<"$1"
    [ "${#f[@]}" = 4 ] && [ "${f[0]}" -ge 0 ] && [ "${f[1]}" -ge "$4" ] &&
        [ $((f[0] + f[2])) -le "$2" ] && [ $((f[1] + f[3])) -le "$3" ]
}
# True when frames $1 and $2 have the same size, each side within 3 points.
same_size() {
    local a b
    read -ra a <<<"$1"
    read -ra b <<<"$2"
    [ "${#a[@]}" = 4 ] && [ "${#b[@]}" = 4 ] && sf_same_frame "0 0 ${a[2]} ${a[3]}" "0 0 ${b[2]} ${b[3]}"
}

# Started that small. The frame counter goes off first: it would show
# through the dialog's title bar, where the two meet.
sf_start_window "$SF_PROGRAM" --size ${small_w}x$small_h
read -r _ _ w h <<<"$(sf_geometry)"
strip=$((h - small_h))
sf_press space
sf_open_controls
first="$SF_FRAME"
inside "$first" "$w" "$h" "$strip" || sf_fail "at open the focus [$first] is outside the ${w}x$h window"
sf_pick_in_list 1 Down # Forwards: Up, then Down
sf_wait_focus_at "$first" "picking in the first list"
# Where the dialog has scrolled, two stops may show their frames at one
# place: each Tab is waited for through the frames that take it and the one
# that scrolls.
frames=("$first")
for stop in $(seq 1 $((stops - 1))); do
    sf_press Tab
    sf_sync_frames 1
    if [ "$stop" = 12 ]; then
        # The mouse speed's bar is wider than the window: only its frame is seen.
        sf_wait_focus_moved "${frames[stop - 1]}" "Tab $stop"
    elif [ "$stop" -lt $ok ]; then
        sf_poll_until 'SF_FRAME="$(sf_focus_frame)"; inside "$SF_FRAME" "$w" "$h" "$strip" && same_size "$SF_FRAME" "$first"' ||
            sf_fail "after Tab $stop the focus [$SF_FRAME] is not a whole box inside the ${w}x$h window"
    else
        sf_poll_until 'SF_FRAME="$(sf_focus_frame)"; inside "$SF_FRAME" "$w" "$h" "$strip"' ||
            sf_fail "after Tab $stop the focus [$SF_FRAME] is not inside the ${w}x$h window"
    fi
    frames[stop]="$SF_FRAME"
    sf_log "stop $stop: [$SF_FRAME]"
done
same_size "${frames[ok]}" "${frames[cancel]}" || sf_fail "OK [${frames[ok]}] or Cancel [${frames[cancel]}] is cut"
! sf_same_frame "${frames[ok]}" "${frames[cancel]}" || sf_fail "OK and Cancel show one frame [${frames[ok]}]"
# Back to OK, and a real click in the middle of its frame.
sf_key shift+Tab
sf_wait_focus_at "${frames[ok]}" "Shift+Tab from Cancel"
read -r x y fw fh <<<"${frames[ok]}"
sf_click_window $((x + fw / 2)) $((y + fh / 2))
sf_poll_until '[ -z "$(sf_focus_frame)" ]' || sf_fail "a click on OK left the dialog up"
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting ForwardsKey 40

# Made small with the dialog open, a change made in it first.
sf_start_window "$SF_PROGRAM" --size 800x600
sf_press space
sf_open_controls
sf_pick_in_list 1 Down # Forwards: Down, then 0
xdotool windowsize "$SF_WINDOW" "$small_w" "$((small_h + strip))"
sf_wait_until '[ "$(sf_geometry | cut -d" " -f3-)" = "$small_w $((small_h + strip))" ]' "$SF_WAIT" \
    "the window to be made ${small_w}x$((small_h + strip))"
read -r _ _ w h <<<"$(sf_geometry)"
sf_poll_until 'SF_FRAME="$(sf_focus_frame)"; inside "$SF_FRAME" "$w" "$h" "$strip" && same_size "$SF_FRAME" "$first"' ||
    sf_fail "made small, the window shows the focus at [$SF_FRAME], not whole inside it"
# The close box, at the right end of the dialog's title bar.
sf_click_window $((w - 10)) $((strip + 9))
sf_poll_until '[ -z "$(sf_focus_frame)" ]' || sf_fail "a click at the window's top right left the dialog up"
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting ForwardsKey 40
sf_log "ok"
