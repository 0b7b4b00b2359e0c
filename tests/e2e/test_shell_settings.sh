#!/usr/bin/env bash
# Values written by hand are read back at the next start; a garbled file
# still starts windowed with the defaults; an unwritable settings folder
# loses nothing and says once that its changes are lost.
. "$(dirname "$0")/lib.sh"
sf_setup

sf_write_settings 'dword "MouseSpeed" 9' 'dword "Width" 1280' 'dword "Height" 1024' \
    'dword "FullScreen" 0' 'dword "ConsoleKey" 112' 'sz "Comment" "by hand"'
sf_start
sf_wait_window
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting MouseSpeed 9
sf_expect_setting Width 1280
sf_expect_setting Height 1024
sf_expect_setting ConsoleKey 112
grep -q '"Comment"' "$(sf_settings_file)" || sf_fail "a value written by hand was lost"

# Garbled: binary noise and broken lines around one good value.
mkdir -p "$HOME/.config/Ravlo"
{ head -c 300 /dev/urandom; printf '\ndword "MouseSpeed"\ndword "WindowedLeft" x\n'
  printf 'dword "MouseSpeed" 3\n'; head -c 100 /dev/urandom; } >"$(sf_settings_file)"
sf_start
sf_wait_window
read -r x y w h <<<"$(sf_outer_geometry)"
[ "$w" = 800 ] && [ "$h" = 600 ] || sf_fail "garbled file: window ${w}x${h}"
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "garbled file: exit status $SF_STATUS"
sf_expect_setting MouseSpeed 3

# A settings folder that cannot be made: the program runs and closes, says
# once that the changes are lost, and its status says so too.
rm -rf "$HOME/.config"
echo "not a folder" >"$HOME/.config"
sf_start
sf_wait_window
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 1 ] || sf_fail "unwritable folder: exit status $SF_STATUS, expected 1"
[ "$(cat "$HOME/.config")" = "not a folder" ] || sf_fail "the blocking file was changed"
[ "$(grep -c "^shadowfog: cannot save settings to $(sf_settings_file): Not a directory; changes are lost$" "$SF_TMP/program.err")" = 1 ] &&
    [ "$(wc -l <"$SF_TMP/program.err")" = 1 ] ||
    sf_fail "unwritable folder not told once: $(cat "$SF_TMP/program.err")"
sf_log "ok"
