#!/usr/bin/env bash
# With FSAA 4x the F9 picture is what the window shows: the smoothed edges,
# not the hard steps of one sample a pixel. The scene stands still (time
# scale 0, the light frozen), so the screenshot and a grab of the window
# taken after it show the same frame; they may differ only where the
# frame-rate counter and the screenshot's note are, which are left out.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

desktop="$(sf_desktop)"
sf_start_window "$SF_PROGRAM" --fsaa 4 --exec "timescale 0" --exec "freezelight on"
sf_sync_frames 3
sf_key F9
sf_wait_until '[ -f "$desktop/ScreenShot00.png" ]' "$SF_WAIT" "a screenshot from F9"
sf_grab "$SF_TMP/window.xwd"
read -r pw ph <<<"$(sf_png_size "$desktop/ScreenShot00.png")"
# The client area is the window's foot; the band compared lies between the
# counter at the top and the note at the foot, and holds the slab.
top=$((ph / 10)) band=$((ph * 7 / 10))
convert "xwd:$SF_TMP/window.xwd" -gravity south -crop "${pw}x${ph}+0+0" +repage \
    -gravity northwest -crop "${pw}x${band}+0+${top}" +repage "$SF_TMP/screen.png"
convert "$desktop/ScreenShot00.png" -crop "${pw}x${band}+0+${top}" +repage "$SF_TMP/shot.png"
# Pixels that differ by more than 3 %: the outline of the slab alone, read
# from one sample a pixel, is hundreds of them.
differ="$(compare -metric AE -fuzz 3% "$SF_TMP/shot.png" "$SF_TMP/screen.png" null: 2>&1 || true)"
sf_log "$differ pixels of ${pw}x${band} differ"
[[ "$differ" =~ ^[0-9]+$ ]] || sf_fail "compare failed: $differ"
[ "$differ" -le 20 ] || sf_fail "the screenshot differs from the screen in $differ pixels"

sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_log "ok"
