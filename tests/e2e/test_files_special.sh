#!/usr/bin/env bash
# Pipes and devices where the program expects files: a settings file that is
# a link to /dev/zero or /dev/urandom or a named pipe, named pipes given to
# demoplay and demorec, a pipe and a device in place of textures. The program
# starts, says once what it could not read or save (and its status that
# changes were lost), keeps answering, and leaves what is not a regular file
# as it was.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

settings="$(sf_settings_file)"
mkdir -p "$(dirname "$settings")"

for kind in /dev/zero /dev/urandom fifo; do
    rm -f "$settings"
    if [ "$kind" = fifo ]; then mkfifo "$settings"; else ln -s "$kind" "$settings"; fi
    sf_start
    sf_wait_window
    sf_wait_drawn
    sf_key Escape # the close saves, and cannot
    sf_wait_exit
    [ "$SF_STATUS" = 1 ] || sf_fail "$kind: exit status $SF_STATUS, expected 1 (changes lost)"
    err="$SF_TMP/program.err"
    read_lines=$(grep -c "^shadowfog: cannot read settings from $settings: not a regular file; the defaults stand$" "$err" || true)
    [ "$read_lines" = 1 ] || sf_fail "$kind: $read_lines lines about reading the settings"
    grep -q "^shadowfog: cannot save settings to $settings: not a regular file; changes are lost$" "$err" ||
        sf_fail "$kind: the lost changes were not told"
    if [ "$kind" = fifo ]; then
        [ -p "$settings" ] || sf_fail "the named pipe was replaced"
    else
        [ "$(readlink "$settings")" = "$kind" ] || sf_fail "the link to $kind was replaced"
    fi
    sf_log "$kind: defaults, told once, left alone"
done
rm -f "$settings"

# A copy of the program whose tile texture is a named pipe and whose bump map
# is a link to /dev/zero: both are missing textures, and the program runs.
mkdir -p "$SF_TMP/app/bin" "$SF_TMP/app/Textures"
cp "$SF_PROGRAM" "$SF_TMP/app/bin/shadowfog"
cp "$SHADOWFOG_BUILD"/Textures/* "$SF_TMP/app/Textures/"
rm -f "$SF_TMP/app/Textures/16tile01.jpg" "$SF_TMP/app/Textures/16tile01Bump.png"
mkfifo "$SF_TMP/app/Textures/16tile01.jpg"
ln -s /dev/zero "$SF_TMP/app/Textures/16tile01Bump.png"

fifo="$SF_TMP/path.fifo"
read_fifo="$SF_TMP/read.fifo"
mkfifo "$fifo" "$read_fifo"
sf_start "$SF_TMP/app/bin/shadowfog"
sf_wait_window
sf_wait_drawn
sf_key Tab
sf_console "set Ready 1"
sf_expect_setting Ready 1 # the console has the keyboard
sf_console "demoplay $fifo"
sf_console "demorec $fifo"
# A pipe that someone reads is still no file to record into.
sleep 30 <>"$read_fifo" &
holder=$!
sf_console "demorec $read_fifo"
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
sf_console "set Alive 1"
sf_expect_setting Alive 1 # the console still answers: nothing froze
sf_console "quit"
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
[ -p "$fifo" ] && [ -p "$read_fifo" ] || sf_fail "a named pipe was replaced"
[ -p "$SF_TMP/app/Textures/16tile01.jpg" ] || sf_fail "the texture pipe was replaced"
sf_log "ok"
