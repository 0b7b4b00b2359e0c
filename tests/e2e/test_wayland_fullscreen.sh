#!/usr/bin/env bash
# On a Wayland desktop (weston) Alt+Enter goes full screen and back three
# times, through Xwayland (which cannot switch the display's mode) and as a
# Wayland client of its own (SF_WAY: xwayland or wayland). The program never
# ends on the way, full screen covers weston's output, and back in a window
# it has the size it had. Screenshots (F9) show what was drawn each time.
. "$(dirname "$0")/lib.sh"
way="${SF_WAY:-xwayland}"
sf_setup_weston 1024 768
mkdir -p "$HOME/Desktop"

# Keys go to weston's X server, which hands them to the window it focuses.
weston_key() { DISPLAY="$SF_XVFB_DISPLAY" xdotool key --delay 60 "$@"; }

# F9, and the size of the screenshot it wrote ("" when none came within 3 s:
# a key pressed while the window is being made again is lost with it).
shots() { find "$HOME/Desktop" -name 'ScreenShot*.png' | wc -l; }
shoot() {
    local before file
    before="$(shots)"
    weston_key F9
    sf_poll_until '[ "$(shots)" -gt "$before" ]' 3 || return 0
    file="$(find "$HOME/Desktop" -name 'ScreenShot*.png' | sort | tail -n1)"
    sf_poll_until 'identify "$file" >/dev/null 2>&1' "$SF_WAIT" || return 0
    identify -format '%w %h' "$file"
}

# Waits (at most SF_WAIT seconds) for F9 to give a picture of "$1": after
# Alt+Enter the window is made again, and until it is F9 shows the last one.
expect_shot() {
    local want="$1" what="$2" got="" start="$SECONDS"
    while [ $((SECONDS - start)) -lt "$SF_WAIT" ]; do
        sf_running || sf_fail "the program ended $what: $(cat "$SF_TMP/program.err")"
        got="$(shoot)"
        [ "$got" = "$want" ] && break
        sleep 0.3
    done
    [ "$got" = "$want" ] || sf_fail "$what the picture is '$got', not $want"
    sf_log "$what $got"
}

# F9 until a screenshot comes: the window is up and has the keyboard.
first_shot() {
    local got="" start="$SECONDS"
    while [ -z "$got" ] && [ $((SECONDS - start)) -lt "$SF_WAIT" ]; do
        sf_running || sf_fail "the program ended at its start: $(cat "$SF_TMP/program.err")"
        got="$(shoot)"
    done
    [ -n "$got" ] || sf_fail "no screenshot of the first window"
    echo "$got"
}

case "$way" in
wayland) sf_use_wayland ;;
*) sf_use_xwayland ;;
esac

# Full screen in 800 x 600, a mode weston's 1024 x 768 output lists: Xwayland
# takes the mode but keeps the window at the output's size, so the picture
# is the output's; a Wayland client draws the mode's size, which weston scales.
sf_write_settings 'dword "Width" 800' 'dword "Height" 600'
case "$way" in
wayland) full="800 600" ;;
*) full="1024 768" ;;
esac
sf_start "$SF_PROGRAM"
if [ "$way" = xwayland ]; then
    sf_wait_window
    windowed="$(sf_geometry | cut -d' ' -f3-)"
else
    # No X window to look at: the first screenshot says the picture is up.
    windowed=""
fi
first="$(first_shot)"
sf_log "windowed: $first (window $windowed)"

for round in 1 2 3; do
    weston_key alt+Return
    expect_shot "$full" "full screen, round $round,"
    weston_key alt+Return
    expect_shot "$first" "back in a window, round $round,"
    if [ "$way" = xwayland ]; then
        sf_wait_until '[ "$(sf_render_windows | wc -l)" = 1 ]' "$SF_WAIT" "one Render window"
        SF_WINDOW="$(sf_render_windows)"
        now="$(sf_geometry | cut -d' ' -f3-)"
        [ "$now" = "$windowed" ] || sf_fail "round $round: the window is $now, not $windowed"
    fi
done
grep -q "Could not set display mode" "$SF_TMP/program.err" &&
    sf_fail "a mode was refused: $(cat "$SF_TMP/program.err")"

weston_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_log "ok"
