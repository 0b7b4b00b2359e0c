#!/usr/bin/env bash
# On a desktop with a window manager and a real pointer: Preferences >
# Configure controls opens the modal "Controls" dialog. While it is up no key
# reaches the scene: Space leaves the frame counter as it was and F9 takes no
# screenshot. A combo box changed with real clicks and then Escape is Cancel:
# the binding stays. The same change and then Enter is OK: the binding is
# stored, and saved when the program ends.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

desktop="$(sf_desktop)"
configure_y=33
# The dialog is drawn centred in the window: its "Left" combo box, and the
# entry two below the selected one in its list, as offsets from the window's
# middle.
left_combo_dx=-170 left_combo_dy=-70 up_entry_dy=-17

# Near-white pixels per thousand where the frame counter is drawn: some 25
# with two of the counter's white digits over the orange wall, none without.
counter_pixels() {
    convert "$1" -crop 110x45+0+0 -colorspace Gray -threshold 70% -format '%[fx:int(1000*mean)]' info:
}

# Opens the dialog, waits until it is drawn (the middle of the window darker
# than scene_grey, its grey without it) and picks the entry in the "Left" list.
choose_up_for_left() {
    local x y w h
    scene_grey="$(sf_middle_grey)"
    sf_menu $SF_MENU_PREFERENCES $configure_y
    sf_poll_until '[ "$(sf_middle_grey)" -lt $((scene_grey - 10)) ]' "$SF_WAIT" ||
        sf_fail "no Controls dialog in the window (grey $scene_grey, then $(sf_middle_grey))"
    read -r x y w h <<<"$(sf_geometry)"
    sf_click_window $((w / 2 + left_combo_dx)) $((h / 2 + left_combo_dy))
    sf_sync_frames # the list is open
    sf_click_window $((w / 2 + left_combo_dx)) $((h / 2 + up_entry_dy))
    sf_sync_frames # and the entry taken
}
screenshot() { [ -f "$desktop/ScreenShot$1.png" ]; }

sf_start_window
choose_up_for_left
sf_key space
sf_key F9
sf_key Escape
# Only with the dialog gone does F9 reach the scene: the next one takes 00.
sf_key F9
sf_poll_until 'screenshot 00 || ! sf_running' "$SF_WAIT" || true
sf_running || sf_fail "Escape in the dialog ended the program"
screenshot 00 || sf_fail "no screenshot after Escape: the dialog is still up"
# And Space toggles the counter only now, which shows the count can tell.
sf_key space
sf_key F9
sf_wait_until 'screenshot 01' "$SF_WAIT" "a second screenshot"
sf_key space
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
[ "$(ls "$desktop")" = "$(printf 'ScreenShot00.png\nScreenShot01.png')" ] ||
    sf_fail "F9 reached the scene behind the dialog: $(ls "$desktop" | tr '\n' ' ')"
shown="$(counter_pixels "$desktop/ScreenShot00.png")" hidden="$(counter_pixels "$desktop/ScreenShot01.png")"
sf_log "counter pixels: $shown after the dialog, $hidden after Space"
# One digit at the least (a slow machine may count under ten frames a second).
[ "$shown" -ge 5 ] || sf_fail "Space behind the dialog hid the frame counter ($shown pixels)"
[ "$hidden" -lt 5 ] || sf_fail "Space with the dialog closed did not hide the counter"
sf_expect_setting LeftKey 37

sf_start_window
choose_up_for_left
sf_key Return
sf_poll_until '[ "$(sf_middle_grey)" -gt $((scene_grey - 5)) ] || ! sf_running' "$SF_WAIT" ||
    sf_fail "Enter left the dialog up (grey $(sf_middle_grey), $scene_grey without it)"
sf_running || sf_fail "Enter in the dialog ended the program"
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting LeftKey 38
sf_log "ok"
