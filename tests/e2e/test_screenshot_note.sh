#!/usr/bin/env bash
# F9 shows a line at the foot of the window for about two seconds, also when
# no picture could be saved; a screenshot taken while it shows does not hold
# it.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup
desktop="$(sf_desktop)"
sf_start_window

# Light pixels in the band of the note (its line at 92 % of the client's
# height), in a picture whose foot is the client's foot.
note_pixels() {
    local w h
    read -r w h <<<"$(sf_png_size "$desktop/ScreenShot00.png")"
    convert "$1" -gravity South -crop "$((w / 2))x$((h * 4 / 100))+0+$((h * 5 / 100))" +repage \
        -colorspace Gray -threshold 60% -format '%[fx:int(mean*w*h)]' info:
}
window_note_pixels() {
    sf_grab "$SF_TMP/window.xwd"
    # The capture starts at the menu strip; its foot is the client's.
    note_pixels "xwd:$SF_TMP/window.xwd"
}

sf_key F9
sf_wait_until '[ -f "$desktop/ScreenShot00.png" ]' "$SF_WAIT" "the screenshot of F9"
shown=0
sf_poll_until 'shown="$(window_note_pixels)"; [ "$shown" -gt 30 ]' 5 ||
    sf_fail "no note on screen after F9 ($shown light pixels)"
sf_key F9 # while the note shows
sf_wait_until '[ -f "$desktop/ScreenShot01.png" ]' "$SF_WAIT" "a second screenshot"
for n in 00 01; do
    held="$(note_pixels "$desktop/ScreenShot$n.png")"
    [ "$held" = 0 ] || sf_fail "ScreenShot$n.png holds the note ($held light pixels)"
done
sleep 2.5 # the note's two seconds
gone=0
sf_poll_until 'gone="$(window_note_pixels)"; [ "$gone" = 0 ]' 5 ||
    sf_fail "the note still shows after 2.5 s ($gone light pixels)"
sf_log "the note shows with $shown light pixels, in neither picture, and goes"

# Every name taken: no file, but a note all the same.
for n in $(seq -w 2 99); do : >"$desktop/ScreenShot$n.png"; done
before="$(ls "$desktop" | wc -l)"
sf_key F9
refused=0
sf_poll_until 'refused="$(window_note_pixels)"; [ "$refused" -gt 30 ]' 5 ||
    sf_fail "no note when every name is taken ($refused light pixels)"
[ "$(ls "$desktop" | wc -l)" = "$before" ] || sf_fail "a file was added with every name taken"

sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_log "ok"
