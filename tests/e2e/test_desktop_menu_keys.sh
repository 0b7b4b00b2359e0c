#!/usr/bin/env bash
# On a desktop with a window manager and a real pointer and keyboard: a click
# on "File" opens the menu; while it is open no key reaches the scene but F9,
# which takes a screenshot without the menu. Escape closes the menu and the
# bar keeps the keyboard: Enter opens the menu again, Right and Left go from
# menu to menu with each opened, and Escape leaves the bar only after the
# menu is closed; then the keys are the scene's again. F10 works the bar
# without the pointer: the first Down opens a menu at its first item, Up
# wraps and Enter chooses; Alt and a title's letter open its menu. A warped pointer opens a menu too; Up wraps to
# "Exit" and Enter chooses it.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

desktop="$(sf_desktop)"
sf_start_window
# The frame counter off, so that only a menu writes text under the strip.
sf_key space

# The text mask of the band of a menu's first row (window points 0 to 500
# across, 24 to 38 down) in picture $1, cropped at $2 points down.
row_mask() {
    convert "$1" -crop "500x14+0+$2" +repage \
        \( -clone 0 -channel R -separate +channel \) \( -clone 0 -channel B -separate +channel \) \
        \( -clone 1,2 -compose difference -composite -threshold 5% -negate \) \
        \( -clone 1 -threshold 60% \) -delete 0-2 -compose multiply -composite "$3"
}
# Where the open menu is: the x of the leftmost text of its first row, or
# nothing when no menu is open.
menu_left() {
    local box
    sf_grab "$SF_TMP/row.xwd" || return 0
    row_mask "xwd:$SF_TMP/row.xwd" 24 "$SF_TMP/row.png"
    box="$(convert "$SF_TMP/row.png" -format '%[fx:int(mean*w*h)] %@' info: 2>/dev/null)"
    [[ "$box" =~ ^([0-9]+)\ [0-9]+x[0-9]+\+([0-9]+)\+ ]] && [ "${BASH_REMATCH[1]}" -gt 10 ] &&
        echo "${BASH_REMATCH[2]}"
}
# The menu whose text starts at x $1: the menus open below their titles.
menu_at() {
    local x="$1"
    if [ -z "$x" ]; then echo none
    elif [ "$x" -lt 40 ]; then echo File
    elif [ "$x" -lt 120 ]; then echo Fullscreen
    elif [ "$x" -lt 200 ]; then echo Preferences
    elif [ "$x" -lt 258 ]; then echo View
    else echo Help; fi
}
# Waits until menu $1 (or none) is the one shown; $2 says what was done.
wait_menu() {
    local want="$1" left
    sf_poll_until 'left="$(menu_left)"; [ "$(menu_at "$left")" = "$want" ]' "$SF_WAIT" ||
        sf_fail "after $2 the menu shown is $(menu_at "$left") (text from x ${left:-none}), not $want"
    sf_log "$2: $want (text from x ${left:-none})"
}

sf_click_window $SF_MENU_FILE $SF_MENU_Y
wait_menu File "the click on File"
sf_key F9
sf_wait_until '[ -f "$desktop/ScreenShot00.png" ]' "$SF_WAIT" "a screenshot from F9 over the open menu"
# The picture is the client area: the menu's first row lies 5 points into it.
row_mask "$desktop/ScreenShot00.png" 5 "$SF_TMP/shot_row.png"
[ "$(convert "$SF_TMP/shot_row.png" -format '%[fx:int(mean*w*h)]' info:)" -lt 10 ] ||
    sf_fail "the screenshot shows the open menu"
sf_key Escape
wait_menu none "Escape on File"
sf_running || sf_fail "Escape on the open menu ended the program"
# The bar still has the keyboard: Enter is its own, not the scene's.
sf_key Return
wait_menu File "Enter on the bar"
for step in "Right Fullscreen" "Right Preferences" "Right View" "Right Help" "Right File" \
    "Left Help" "Left View"; do
    read -r key menu <<<"$step"
    sf_key "$key"
    wait_menu "$menu" "$key"
done
sf_key Escape
wait_menu none "Escape on View"
sf_key Escape # leaves the bar
sf_sync_frames
sf_running || sf_fail "Escape that left the bar ended the program"
# Keys are the scene's again: Space shows the counter at the top left.
sf_key space
sf_wait_until '[ "$(sf_text_pixels 5 22 80 45)" -gt 20 ]' "$SF_WAIT" "the counter shown by Space"
sf_key space
sf_sync_frames

# F10 enters the bar; Right, Right and Down open Preferences at its first
# item, Up wraps to the last, twice more is "Show debug info", Enter chooses.
sf_key F10
sf_key Right Right Down
wait_menu Preferences "F10, Right, Right, Down"
sf_key Up Up Up Return
sf_expect_setting ShowDebugInfo 1
wait_menu none "Enter on Show debug info"

# Alt and a title's letter open that menu; Escape twice closes it and leaves.
sf_key alt+h
wait_menu Help "Alt+H"
sf_key alt+v
wait_menu View "Alt+V over the open Help"
sf_key Escape Escape
wait_menu none "Escape twice"

# A pointer that is warped there rather than moved opens it as well.
read -r x y <<<"$(sf_window_point $SF_MENU_FILE $SF_MENU_Y)"
xdotool mousemove "$x" "$y"
sf_sync_frames
xdotool click 1
wait_menu File "a click after a warp"
sf_key Escape Escape
wait_menu none "Escape twice"

sf_click_window $SF_MENU_FILE $SF_MENU_Y
wait_menu File "the click on File"
sf_key Up
sf_key Return
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
[ "$(ls -A "$desktop")" = ScreenShot00.png ] ||
    sf_fail "a key reached the scene through the menu: $(ls "$desktop" | tr '\n' ' ')"
sf_log "ok"
