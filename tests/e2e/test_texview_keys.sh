#!/usr/bin/env bash
# texview given a folder steps through its pictures in name order with real
# Page Down and Page Up presses (XTest), round at either end; a file among
# them that does not read shows its line in place of a picture and the
# stepping goes on; full screen and back (Alt+Enter) keep the file shown;
# Escape ends it with status 0, its keys saved in settings of its own.
. "$(dirname "$0")/lib.sh"
sf_setup
TV="$SHADOWFOG_BUILD/bin/texview"
# Its window has a title of its own.
sf_render_windows() { xdotool search --name '^texview$' 2>/dev/null || true; }
sf_shown_render_windows() { xdotool search --onlyvisible --name '^texview$' 2>/dev/null || true; }
S="$SF_TMP/pictures"
mkdir -p "$S"
convert -size 64x64 xc:red "$S/1-red.png"
convert -size 64x64 xc:lime -define dds:compression=none "$S/2-green.dds"
printf 'no picture\n' >"$S/3-broken.tga"
convert -size 64x64 xc:blue bmp3:"$S/4-blue.bmp"
echo notes >"$S/notes.txt"

# The colour at the window's centre, as "R,G,B".
centre() {
    sf_grab "$SF_TMP/view.xwd" &&
        convert "xwd:$SF_TMP/view.xwd" -gravity center -crop 1x1+0+0 +repage -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info: 2>/dev/null
}
# expect_centre COLOUR WHAT: waits for the centre to show COLOUR.
expect_centre() {
    want="$1"
    sf_poll_until '[ "$(centre)" = "$want" ]' || sf_fail "$2: the centre is $(centre), not $want"
    sf_log "ok: $2"
}

sf_start "$TV" "$S" --size 320x240
sf_wait_window
sf_wait_drawn
expect_centre 255,0,0 "the first picture, 1-red.png"
sf_key Next
expect_centre 0,255,0 "Page Down: 2-green.dds"
sf_key Next
expect_centre 46,46,51 "Page Down: 3-broken.tga, no picture but its line"
grep -q "texview: cannot show $S/3-broken.tga: " "$SF_TMP/program.err" ||
    sf_fail "the broken file is not said on stderr: $(cat "$SF_TMP/program.err")"
sf_key Next
expect_centre 0,0,255 "Page Down: 4-blue.bmp"
sf_key Next
expect_centre 255,0,0 "Page Down from the last: the first again"
sf_key Prior
expect_centre 0,0,255 "Page Up from the first: the last"
sf_key Prior Prior
expect_centre 0,255,0 "Page Up twice: 2-green.dds"
sf_running || sf_fail "texview ended: $(cat "$SF_TMP/program.err")"
# Full screen and back: the framework's rebuilt window and context show the
# same file again.
for state in "full screen" "a window again"; do
    old="$SF_WINDOW"
    sf_key alt+Return
    sf_wait_new_window "$old"
    sf_wait_drawn
    expect_centre 0,255,0 "Alt+Enter, $state: 2-green.dds still"
done
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "Escape: status $SF_STATUS: $(cat "$SF_TMP/program.err")"
# Its keys are kept in a settings file of its own, not shadowfog's.
settings="$HOME/.config/texview/settings"
grep -q '"NextFileKey" 34$' "$settings" && grep -q '"PreviousFileKey" 33$' "$settings" ||
    sf_fail "texview's keys are not saved: $(cat "$settings" 2>&1)"
[ ! -e "$HOME/.config/Ravlo" ] || sf_fail "texview wrote shadowfog's settings"
