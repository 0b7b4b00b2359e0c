#!/usr/bin/env bash
# A hang-up (the terminal closed) ends the program the way SIGTERM does: the
# window closes and the close and shutdown saves run (window rectangle,
# FullScreen, MouseSpeed, key bindings), and the exit status is 0. Started
# with the hang-up ignored (nohup), the program keeps running.
. "$(dirname "$0")/lib.sh"
sf_setup

saved_values="WindowedLeft WindowedRight WindowedTop WindowedBottom FullScreen MouseSpeed LeftKey ConsoleKey"

for signal in HUP TERM; do
    rm -f "$(sf_settings_file)"
    sf_start
    sf_wait_window
    sf_wait_drawn
    kill -"$signal" "$SF_PID"
    sf_wait_exit
    [ "$SF_STATUS" = 0 ] || sf_fail "SIG$signal: exit status $SF_STATUS"
    for name in $saved_values; do
        [ -n "$(sf_setting "$name")" ] || sf_fail "SIG$signal: $name was not saved"
    done
    width=$(( $(sf_setting WindowedRight) - $(sf_setting WindowedLeft) ))
    height=$(( $(sf_setting WindowedBottom) - $(sf_setting WindowedTop) ))
    [ "$width x $height" = "800 x 600" ] || sf_fail "SIG$signal: saved window is $width x $height"
    sf_expect_setting FullScreen 0
    sf_expect_setting MouseSpeed 5
    sf_expect_setting LeftKey 37
    sf_log "SIG$signal: closed and saved"
done

# nohup: the hang-up stays ignored.
(trap '' HUP; exec "$SF_PROGRAM" >"$SF_TMP/program.out" 2>"$SF_TMP/program.err") &
SF_PID=$!
sf_wait_window
sf_wait_drawn
kill -HUP "$SF_PID"
sf_sync_frames 3 # frames drawn after the hang-up
sf_running || sf_fail "a hang-up ended a program started with it ignored"
kill -TERM "$SF_PID"
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "SIGTERM after an ignored hang-up: exit status $SF_STATUS"
sf_log "ok"
