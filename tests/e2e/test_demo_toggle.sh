#!/usr/bin/env bash
# The toggle-demo key (F) starts the built-in flight, which logs its frame
# times to demo.log, and a second press goes back to free flight: the log
# stops growing. --play starts a path from the first frame.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup
program="$(sf_private_program)"
log="$HOME/.local/state/shadowfog/demo.log" # the data folder is not the user's

sf_start "$program"
sf_wait_window 10
[ ! -e "$log" ] || sf_fail "demo.log before any playback"
sf_key f
sleep 1.5
[ -e "$log" ] || sf_fail "F did not start the built-in flight (no demo.log)"
sf_key f # stopping closes the log, so all of it is written now
sleep 0.5
head -n1 "$log" | grep -q "Beginning of demo" || sf_fail "demo.log does not begin a pass"
lines="$(wc -l <"$log")"
[ "$lines" -gt 10 ] || sf_fail "the flight played $lines frames in 1.5 s"
sleep 1
[ "$(wc -l <"$log")" = "$lines" ] || sf_fail "demo.log still grows after the second F"
sf_log "ok: F played $lines frames and stopped"
sf_key Escape
sf_wait_exit 10

sf_start "$program" --play "$SHADOWFOG_BUILD/Textures/demo.path"
sf_wait_window 10
sleep 1
sf_key Escape
sf_wait_exit 10
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
[ "$(wc -l <"$log")" -gt 10 ] || sf_fail "--play logged no frames"
sf_log "ok"
