#!/usr/bin/env bash
# Every way of rebuilding the window, again and again under the window
# manager (SF_WM): Alt+Enter to full screen and back, File / Restart graphics
# and an FSAA change. The program goes on through each with no X error, and
# its close saves the window's mode and the key bindings.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

restart_y=30 fsaa_y=105
sf_write_settings 'dword "ShowFpsKey" 70'

# Waits at most $2 seconds until the one Render window is not $1 and its X
# window is "$3" wide ("full" for the whole screen, "framed" for less).
rebuilt_from() {
    local old="$1" limit="$2" want="$3" id w h i
    for i in $(seq 1 $((limit * 10))); do
        sf_running || sf_fail "the program ended (status: $(wait "$SF_PID"; echo $?))"
        id="$(xdotool search --onlyvisible --name '^Render$' 2>/dev/null | tail -n1 || true)"
        if [ -n "$id" ] && [ "$id" != "$old" ] && [ "$(sf_window_count)" = 1 ]; then
            read -r _ _ w h <<<"$(SF_WINDOW="$id" sf_geometry 2>/dev/null || echo 0 0 0 0)"
            if { [ "$want" = full ] && [ "$w $h" = "1280 1024" ]; } ||
                { [ "$want" = framed ] && [ "$w" -gt 0 ] && [ "$w" -lt 1280 ]; }; then
                SF_WINDOW="$id"
                sf_focus
                return 0
            fi
        fi
        sleep 0.1
    done
    sf_fail "no $want window replaced $old within $limit s"
}

sf_start
sf_wait_window
sleep 0.5

for round in 1 2 3; do
    old="$SF_WINDOW"
    sf_key alt+Return
    rebuilt_from "$old" 10 full
    old="$SF_WINDOW"
    sf_key alt+Return
    rebuilt_from "$old" 10 framed
    sf_log "round $round: full screen and back"
done

for round in 1 2; do
    old="$SF_WINDOW"
    sf_menu $SF_MENU_FILE $restart_y
    rebuilt_from "$old" 10 framed
    sf_log "restart $round"
done

# FSAA 2x, then Disabled: the submenu opens to the right of its row.
for row in 22 0; do
    old="$SF_WINDOW"
    sf_click_window $SF_MENU_PREFERENCES $SF_MENU_Y
    sf_move $(sf_window_point 190 $((fsaa_y - 1)))
    sf_click_window 200 $fsaa_y
    sf_move $(sf_window_point 345 $fsaa_y)
    sf_click_window 345 $((fsaa_y + row))
    rebuilt_from "$old" 10 framed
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
