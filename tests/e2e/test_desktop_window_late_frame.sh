#!/usr/bin/env bash
# A window manager that does not tell a window's frame before it is shown
# (openbox with _NET_REQUEST_FRAME_EXTENTS taken off its list): the window is
# fitted into its frame once shown, so the frame still has the asked size and
# place, and restarts keep the saved rectangle.
. "$(dirname "$0")/lib.sh"
sf_setup

supported="$(xprop -root _NET_SUPPORTED | sed 's/^[^=]*= //; s/ //g')"
xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED \
    "$(echo "$supported" | tr ',' '\n' | grep -vx _NET_REQUEST_FRAME_EXTENTS | paste -sd,)"
xprop -root _NET_SUPPORTED | grep -q _NET_REQUEST_FRAME_EXTENTS && sf_fail "the request is still listed"

for i in 1 2 3; do
    sf_start_at_frame "240 212 800 600" "start $i"
    sf_expect_setting WindowedRight 1040
    sf_expect_setting WindowedBottom 812
done
sf_log "ok"
