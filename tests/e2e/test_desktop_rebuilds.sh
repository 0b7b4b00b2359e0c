#!/usr/bin/env bash
# Every way of rebuilding the window, again and again under the window
# manager (SF_WM): Alt+Enter to full screen and back, File / Restart graphics
# and an FSAA change. The program goes on through each with no X error, and
# its close saves the window's mode and the key bindings.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

restart_y=30
sf_write_settings 'dword "ShowFpsKey" 70'

# The one Render window that replaced $1, with an X window of "$2" size:
# "full" for the whole screen, "framed" for less.
rebuilt_from() {
    local want="$2" w h
    sf_wait_new_window "$1"
    sf_wait_until 'read -r _ _ w h <<<"$(sf_geometry 2>/dev/null || echo 0 0 0 0)"
        if [ "$want" = full ]; then [ "$w $h" = "1280 1024" ]; else [ "$w" -gt 0 ] && [ "$w" -lt 1280 ]; fi' \
        "$SF_WAIT" "a $want window"
}

sf_start
sf_wait_window

for round in 1 2 3; do
    old="$SF_WINDOW"
    sf_key alt+Return
    rebuilt_from "$old" full
    old="$SF_WINDOW"
    sf_key alt+Return
    rebuilt_from "$old" framed
    sf_log "round $round: full screen and back"
done

for round in 1 2; do
    old="$SF_WINDOW"
    sf_menu $SF_MENU_FILE $restart_y
    rebuilt_from "$old" framed
    sf_log "restart $round"
done

# True while the dark FSAA submenu covers the orange room right of its row.
submenu_open() {
    sf_grab "$SF_TMP/menu.xwd" &&
        [ "$(convert "xwd:$SF_TMP/menu.xwd" -crop 50x30+320+110 +repage -colorspace gray \
            -format '%[fx:mean < 0.25]' info: 2>/dev/null)" = 1 ]
}

# FSAA 2x, then Disabled: the submenu opens to the right of its row.
fsaa_y=105
for row in 22 0; do
    old="$SF_WINDOW"
    sf_open_fsaa_submenu $fsaa_y
    sf_wait_until submenu_open "$SF_WAIT" "the FSAA submenu"
    sf_click_window 345 $((fsaa_y + row))
    rebuilt_from "$old" framed
    sf_log "FSAA row $row"
done

sf_key Escape
sf_wait_exit 10
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
! grep -i "X error" "$SF_TMP/program.err" || sf_fail "X errors on the way"
sf_expect_setting FullScreen 0
sf_expect_setting FSAALevel 0
sf_expect_setting ShowFpsKey 70
sf_log "ok"
