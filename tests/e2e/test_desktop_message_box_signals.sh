#!/usr/bin/env bash
# A message box open on the main thread does not hold the program: SIGTERM,
# SIGINT and SIGHUP end it, with its saves, and the box goes with it. Every
# such message is on stderr too.
SF_SCREEN=600x400x24
. "$(dirname "$0")/lib.sh"
sf_setup

# "Could not set display mode" (Alt+Enter on a screen too small for full
# screen): the program would go on in its window once the box is dismissed.
# A script's background job starts with SIGINT ignored, as a program
# started from a terminal does not: it is given back its default.
for signal in TERM INT HUP; do
    rm -f "$(sf_settings_file)"
    sf_start env --default-signal=INT "$SF_PROGRAM"
    sf_wait_window
    sf_wait_drawn
    sf_key alt+Return
    [ -n "$(sf_find_box Error 5)" ] || sf_fail "$signal: no Error box within 5 s of Alt+Enter"
    kill -"$signal" "$SF_PID"
    sf_wait_exit 15
    [ "$SF_STATUS" = 0 ] || sf_fail "$signal: exit status $SF_STATUS"
    sf_expect_setting FullScreen 0
    [ -n "$(sf_setting WindowedLeft)" ] || sf_fail "$signal: the window was not saved"
    [ -z "$(sf_find_box Error)" ] || sf_fail "$signal: the box outlived the program"
    grep -q "^shadowfog: Error: Could not set display mode$" "$SF_TMP/program.err" ||
        sf_fail "$signal: not on stderr: $(cat "$SF_TMP/program.err")"
done

# "Missing extensions" at start-up, with someone to read it: a box, and the
# line on stderr; SIGTERM ends the program as a failure.
sf_start env MESA_EXTENSION_OVERRIDE="-GL_ARB_texture_cube_map" "$SF_PROGRAM"
[ -n "$(sf_find_box "Missing extensions" 20)" ] || sf_fail "no Missing extensions box"
grep -q "^shadowfog: Missing extensions: " "$SF_TMP/program.err" || sf_fail "missing extensions: not on stderr"
kill -TERM "$SF_PID"
sf_wait_exit 15
[ "$SF_STATUS" = 1 ] || sf_fail "missing extensions: exit status $SF_STATUS"
sf_log "ok"
