#!/usr/bin/env bash
# A new user's way through the technique panel under a window manager, with
# real clicks: View > Technique panel opens it (and saves that it is open),
# it stays out of F9 screenshots, its check box freezes the light, its close
# box closes it, the key F2 opens it again and Reset puts the light back in
# motion; every change is in the settings file when the program ends. At
# 800 x 600, 640 x 480 and 333 x 257 the picture is whole beside the panel.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup
mkdir -p "$HOME/Desktop"

# Points of the 800 x 600 window (menu strip included): the panel's first
# row, and in the panel (the column at the client area's right edge) its
# freeze check box, its close box and its Reset button.
panel_item_y=33
freeze_x=516 freeze_y=259
close_x=788 close_y=27
reset_x=529 reset_y=601

# How orange (red minus blue, 0-255) the panel's readouts are, in a picture
# whose top is $2 pixels below the window's: the panel is grey, the room
# behind it orange.
orange() {
    convert "$1" -crop 200x60+560+$((300 - $2)) -format '%[fx:int(255*(mean.r-mean.b))]' info:
}
panel_orange() {
    sf_grab "$SF_TMP/window.xwd"
    orange "xwd:$SF_TMP/window.xwd" 0
}

# Waits until the panel's place is grey ("shown") or orange.
wait_panel() {
    if [ "$1" = shown ]; then
        sf_wait_until '[ "$(panel_orange)" -lt 20 ]' "$SF_WAIT" "the panel shown"
    else
        sf_wait_until '[ "$(panel_orange)" -gt 40 ]' "$SF_WAIT" "the panel hidden"
    fi
}

sf_start "$SF_PROGRAM" --size 800x600
sf_wait_window 20
wait_panel hidden

sf_menu $SF_MENU_VIEW $panel_item_y
sf_expect_setting TechniquePanel 1
wait_panel shown

sf_key F9
sf_wait_until '[ -f "$HOME/Desktop/ScreenShot00.png" ]' "$SF_WAIT" "the screenshot of F9"
shot="$(orange "$HOME/Desktop/ScreenShot00.png" 19)" # no menu strip in a screenshot
[ "$shot" -gt 40 ] || sf_fail "the screenshot shows the panel (red minus blue $shot)"

sf_click_window $freeze_x $freeze_y
sf_expect_setting FreezeLight 1

sf_click_window $close_x $close_y
sf_expect_setting TechniquePanel 0
wait_panel hidden

sf_key F2
sf_expect_setting TechniquePanel 1
wait_panel shown

# The console opens beside the panel, not over its lower half: the panel's
# foot (its Reset button) looks the same with the console open.
reset_look() {
    sf_grab "$SF_TMP/window.xwd"
    convert "xwd:$SF_TMP/window.xwd" -crop "40x12+$((reset_x - 20))+$((reset_y - 6))" \
        -format '%[fx:int(255*mean)]' info:
}
shut="$(reset_look)"
sf_key Tab
sf_console_sync
open_look="$(reset_look)"
[ $((shut - open_look)) -le 8 ] && [ $((open_look - shut)) -le 8 ] ||
    sf_fail "the console covers the panel's foot ($shut against $open_look)"
sf_key Escape
sf_sync_frames
sf_click_window $reset_x $reset_y
sf_expect_setting FreezeLight 0

sf_key Escape
sf_wait_exit 10
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting TechniquePanel 1
sf_expect_setting TechniquePanelKey 113

# Full screen, where the mouse looks around: the panel, open from the start
# as saved, frees the pointer and takes its clicks.
sf_start "$SF_PROGRAM" --fullscreen --size 1280x1024
sf_wait_window 20
readouts_shown() { # the panel's readouts drawn at the right
    sf_grab "$SF_TMP/screen.xwd" root &&
        [ "$(convert "xwd:$SF_TMP/screen.xwd" -crop 200x50+1040+285 \
            -format '%[fx:int(255*(mean.r-mean.b))]' info:)" -lt 20 ]
}
sf_wait_until readouts_shown "$SF_WAIT" "the panel in full screen"
# (In the window: weston now and then places a full-screen window below
# its panel, which the full-screen scripts check, not this one.)
sf_click_window 996 240 # "Freeze light"
sf_expect_setting FreezeLight 1
sf_key F2
sf_expect_setting TechniquePanel 0
sf_key Escape
sf_wait_exit 10
[ "$SF_STATUS" = 0 ] || sf_fail "full screen: exit status $SF_STATUS"
# The whole picture beside the panel: with time stopped, the halo in the
# window (left of the column) sits where the whole picture of the F9
# screenshot has it, scaled about the picture's centre by the share of the
# width left of the column. Under the panel (as the columns were once cut
# away) it would sit at the same pixel instead.
brightest() { # x y of the blurred picture's brightest point
    convert "$1" -colorspace Gray -blur 0x4 "$SF_TMP/grey.png"
    identify -define identify:locate=maximum -define identify:limit=1 "$SF_TMP/grey.png" |
        awk '/Gray:/ {split($NF, p, ","); print p[1], p[2]}'
}
for size in 800x600 640x480 333x257; do
    w="${size%x*}" h="${size#*x}"
    panel=$((w / 2 < 300 ? w / 2 : 300)) beside=$((w - (w / 2 < 300 ? w / 2 : 300)))
    sf_write_settings 'dword "TechniquePanel" 1'
    rm -f "$HOME/Desktop/ScreenShot00.png"
    sf_start "$SF_PROGRAM" --size "$size" --exec pause
    sf_wait_window 20
    sf_wait_drawn
    sf_key F9
    sf_wait_until '[ -f "$HOME/Desktop/ScreenShot00.png" ]' "$SF_WAIT" "the screenshot at $size"
    read -r sw sh <<<"$(identify -format '%w %h' "$HOME/Desktop/ScreenShot00.png")"
    [ "$sw x $sh" = "$w x $h" ] || sf_fail "$size: the screenshot is $sw x $sh, not the whole picture"
    sf_grab "$SF_TMP/window.xwd"
    strip=$(($(identify -format '%h' "xwd:$SF_TMP/window.xwd") - h))
    convert "xwd:$SF_TMP/window.xwd" -crop "${beside}x${h}+0+${strip}" +repage "$SF_TMP/beside.png"
    # The F9 note (white, at the picture's foot, for two seconds) ends left of
    # the column rather than under it.
    note="$(convert "$SF_TMP/beside.png" -crop "${beside}x$((h / 4))+0+$((h - h / 4))" +repage \
        -colorspace Gray -threshold 65% -format '%@' info:)"
    note_end="$(echo "$note" | awk -F'[x+]' '$1 > 10 {print $1 + $3}')"
    [ -n "$note_end" ] && [ "$note_end" -le $((beside - 2)) ] ||
        sf_fail "$size: the F9 note (${note:-none}) does not end left of the $panel-pixel column"
    read -r fx fy <<<"$(brightest "$HOME/Desktop/ScreenShot00.png")"
    read -r nx ny <<<"$(brightest "$SF_TMP/beside.png")"
    awk -v fx="$fx" -v fy="$fy" -v nx="$nx" -v ny="$ny" -v w="$w" -v h="$h" -v b="$beside" 'BEGIN {
        s = b / w; ex = fx * s; ey = h / 2 + (fy - h / 2) * s
        d = (nx - ex) ^ 2 + (ny - ey) ^ 2
        exit !(d < 25 && (fx - nx) ^ 2 > 4 * d + 25)
    }' || sf_fail "$size: the halo at $nx,$ny beside the panel, at $fx,$fy in the whole picture"
    # Left of the column the room, the column itself the panel.
    right_edge="$(convert "$SF_TMP/beside.png" -crop "4x$((h / 2))+$((beside - 4))+$((h / 4))" \
        -format '%[fx:int(255*(mean.r-mean.b))]' info:)"
    [ "$right_edge" -gt 40 ] || sf_fail "$size: the picture's right edge is not room ($right_edge)"
    sf_key Escape
    sf_wait_exit 10
    sf_log "$size: halo at $nx,$ny beside a $panel-pixel column, at $fx,$fy in the whole picture"
done
sf_log "ok"
