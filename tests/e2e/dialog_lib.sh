# Helpers of the Controls dialog scripts; source after lib.sh and
# console_lib.sh. They see the dialog's keyboard focus where a user does: the
# frame drawn round the focused control.

# The row of "Configure controls ..." in the Preferences menu.
SF_CONFIGURE_Y=33

# The frame round the focused control in a picture of the window, "x y width
# height" (window points, the menu strip included); nothing when none is
# drawn. Its blue is the only one that bright and that blue there: the
# buttons and arrows are greyer, the scene orange. A frame is taken when at
# least half of its outline is seen (the room shows a little through the
# dialog).
sf_focus_frame() {
    local count box
    # (xwd: a window's pixels, quickly.)
    xwd -silent -id "$SF_WINDOW" >"$SF_TMP/focus.xwd" 2>/dev/null || return 0
    read -r count box <<<"$(convert "xwd:$SF_TMP/focus.xwd" \
        \( -clone 0 -channel B -separate +channel \) \( -clone 0 -channel R -separate +channel \) \
        \( -clone 1,2 -compose minus_src -composite -threshold 25% \) \( -clone 1 -threshold 60% \) \
        -delete 0-2 -compose multiply -composite -format '%[fx:int(mean*w*h)] %@' info: 2>/dev/null)"
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 0
    # (A picture with none has an empty box, 0x0.)
    [ "${count:-0}" -gt 0 ] && [ "$count" -ge $((BASH_REMATCH[1] + BASH_REMATCH[2])) ] || return 0
    echo "${BASH_REMATCH[3]} ${BASH_REMATCH[4]} ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# True when frames $1 and $2 ("x y width height") are round the same control:
# each side within 3 points.
sf_same_frame() {
    local a b i d
    read -ra a <<<"$1"
    read -ra b <<<"$2"
    [ "${#a[@]}" = 4 ] && [ "${#b[@]}" = 4 ] || return 1
    for i in 0 1 2 3; do
        d=$((a[i] - b[i]))
        [ "${d#-}" -le 3 ] || return 1
    done
}

# Waits for a focus frame round another control than $1 (any, when empty)
# and puts it in SF_FRAME; $2 says what was done, for the failure.
sf_wait_focus_moved() {
    local from="$1"
    sf_poll_until 'SF_FRAME="$(sf_focus_frame)"; [ -n "$SF_FRAME" ] && ! sf_same_frame "$SF_FRAME" "$from"' ||
        sf_fail "after $2 the focus is shown at [$SF_FRAME], not away from [$from]"
}

# Waits for the focus frame round the control framed by $1; $2 says why.
sf_wait_focus_at() {
    local at="$1"
    sf_poll_until 'SF_FRAME="$(sf_focus_frame)"; sf_same_frame "$SF_FRAME" "$at"' ||
        sf_fail "after $2 the focus is shown at [$SF_FRAME], not at [$at]"
}

# Presses a key (xdotool's names: space, shift+Tab) and waits until the frames
# that take it are drawn, so the next key is another press.
sf_press() {
    xdotool key "$1"
    sf_sync_frames
}

# In the focused drop-down box: Space opens its list, $1 presses of key $2
# (Down or Up) step through it, and Enter takes the entry.
sf_pick_in_list() {
    local i
    sf_press space
    for i in $(seq 1 "$1"); do sf_press "$2"; done
    sf_press Return
}

# Opens the dialog through the menu with real clicks and waits until it shows
# the focus; SF_FRAME is where.
sf_open_controls() {
    sf_menu $SF_MENU_PREFERENCES $SF_CONFIGURE_Y
    sf_wait_focus_moved "" "opening the dialog"
}
