#!/usr/bin/env bash
# Writes that fail do not end the program: a recording into a named pipe
# whose reader went away, standard error into a pipe nobody reads, and a
# recording past the file-size limit (ulimit -f). Each time the program goes
# on, closes normally with status 0 and saves its settings.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

# Flies forwards for $1 seconds, so every frame records a pose.
fly() {
    sf_key Escape # the console closes; the keys reach the camera
    xdotool keydown Up
    sleep "$1"
    xdotool keyup Up
    sf_key Tab
}

# The program is still there, closes at "quit" with status 0, and saved.
expect_clean_close() {
    sf_running || sf_fail "$1: the program ended"
    sf_console "quit"
    sf_wait_exit
    [ "$SF_STATUS" = 0 ] || sf_fail "$1: exit status $SF_STATUS"
    [ -n "$(sf_setting WindowedLeft)" ] && [ -n "$(sf_setting LeftKey)" ] ||
        sf_fail "$1: the settings were not saved"
    rm -f "$(sf_settings_file)"
    sf_log "$1: went on and saved"
}

# A named pipe whose reader takes 100 bytes and leaves. A program that
# refuses pipes as recordings never feeds the reader; timeout ends it then.
fifo="$SF_TMP/path.fifo"
mkfifo "$fifo"
timeout 10 head -c 100 "$fifo" >/dev/null &
reader=$!
sf_start
sf_wait_window
sf_key Tab
sf_console "demorec $fifo"
fly 2
if kill -0 "$reader" 2>/dev/null; then
    sf_log "the recording did not reach the pipe's reader"
    kill "$reader" 2>/dev/null || true
else
    sf_log "the reader left while the program recorded"
    fly 1 # more records, into a pipe nobody reads
fi
wait "$reader" 2>/dev/null || true
sf_console "demostop"
expect_clean_close "recording into a pipe"

# Standard error into a pipe whose reader closed at once; a copy of the
# program without its Textures folder has lines to say there.
mkdir -p "$SF_TMP/bare/bin"
cp "$SF_PROGRAM" "$SF_TMP/bare/bin/shadowfog"
errfifo="$SF_TMP/stderr.fifo"
mkfifo "$errfifo"
"$SF_TMP/bare/bin/shadowfog" >"$SF_TMP/program.out" 2>"$errfifo" &
SF_PID=$!
exec 8<"$errfifo" # the program's stderr opens once a reader is there
exec 8<&-
sf_wait_window
sf_wait_drawn
sf_key Tab
expect_clean_close "standard error into a closed pipe"

# A file-size limit of 1 KiB: the recording outgrows it, the settings fit.
(ulimit -f 1; exec "$SF_PROGRAM" >"$SF_TMP/program.out" 2>"$SF_TMP/program.err") &
SF_PID=$!
sf_wait_window
sf_key Tab
sf_console "demorec $SF_TMP/limited.path"
fly 4
sf_console "demostop"
sf_console_sync
size=$(stat -c %s "$SF_TMP/limited.path")
[ "$size" = 1024 ] || sf_fail "the recording holds $size bytes, not the 1 KiB the limit allows"
expect_clean_close "recording past ulimit -f"
sf_log "ok"
