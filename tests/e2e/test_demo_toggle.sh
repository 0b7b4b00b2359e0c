#!/usr/bin/env bash
# The toggle-demo key (F) starts the built-in flight, which logs its frame
# times to demo.log, and a second press goes back to free flight: the log is
# closed and stops growing. --play starts a path from the first frame.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup
program="$(sf_private_program)"
log="$HOME/.local/state/shadowfog/demo.log" # the data folder is not the user's
# True while the program holds demo.log open.
log_open() { ls -l "/proc/$SF_PID/fd" 2>/dev/null | grep -q "$log\$"; }
# The log is written in blocks: one on disk shows many frames played.
log_written() { [ -s "$log" ]; }

sf_start "$program"
sf_wait_window
[ ! -e "$log" ] || sf_fail "demo.log before any playback"
sf_key f
sf_wait_until '[ -e "$log" ]' "$SF_WAIT" "F to start the built-in flight (demo.log)"
sf_wait_until log_written 60 "the flight's frame times in demo.log"
sf_key f # stopping closes the log, so all of it is written now
sf_wait_until '! log_open' "$SF_WAIT" "the second F to close demo.log"
head -n1 "$log" | grep -q "Beginning of demo" || sf_fail "demo.log does not begin a pass"
lines="$(wc -l <"$log")"
[ "$lines" -gt 10 ] || sf_fail "the flight played $lines frames"
sf_sync_frames # free flight goes on
[ "$(wc -l <"$log")" = "$lines" ] || sf_fail "demo.log still grows after the second F"
sf_log "ok: F played $lines frames and stopped"
sf_key Escape
sf_wait_exit

rm -f "$log"
sf_start "$program" --play "$SF_TMP/app/Textures/demo.path" # in its data folder
sf_wait_window
sf_wait_until log_open 20 "--play to open demo.log"
sf_sync_frames # frames played and logged
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
head -n1 "$log" | grep -q "Beginning of demo" || sf_fail "--play's demo.log does not begin a pass"
[ "$(wc -l <"$log")" -ge 2 ] || sf_fail "--play logged no frames"
sf_log "ok"
