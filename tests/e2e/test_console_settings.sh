#!/usr/bin/env bash
# Tab opens the console; "set" with a number and with a quoted string lands
# in the settings file at once; rm deletes; strange and overlong lines get an
# answer and leave the program running; "quit" ends it.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

sf_start
sf_wait_window
sf_key Tab
sf_console "set Width 640"
sf_console 'set Greeting "hello world"'
sf_console "set Doomed 1"
sf_expect_setting Width 640
sf_expect_setting Doomed 1
grep -q '^sz "Greeting" "hello world"$' "$(sf_settings_file)" || sf_fail "no Greeting string"
sf_console "rm Doomed"
sf_wait_until '[ -z "$(sf_setting Doomed)" ]' "$SF_WAIT" "rm to take Doomed out"

# Lines no command knows, overlong tokens and bare white space.
sf_console "frobnicate ,,, -- \"\" 1.2.3"
sf_console_type "set $(printf 'x%.0s' $(seq 1 300)) 5"
sf_console_type "   " # stays in the input, ahead of the next line
sf_console_type "help"
sf_console "list"
sf_console "setpos 1,-2,3"
sf_console "cpu"
sf_console "version"
sf_console_sync
sf_running || sf_fail "the program ended on a strange line"
grep -qi '"xxxxxxxx' "$(sf_settings_file)" && sf_fail "an overlong name was stored"

sf_console "quit"
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting Width 640

# --exec lines hold for their run only; what is typed by hand after them is
# saved, and a save of the whole technique does not carry theirs along.
sf_start "$SF_PROGRAM" --exec "set Width 320" --exec "fog 0 0 1" --exec "panel on"
sf_wait_window
sf_key Tab
sf_console "set Height 480"
sf_console "fogrange 500"
sf_console "quit"
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "--exec then by hand: exit status $SF_STATUS"
sf_expect_setting Height 480
sf_expect_setting Width 640
grep -q '^sz "FogRange" "500"$' "$(sf_settings_file)" || sf_fail "fogrange typed by hand was not saved"
! grep -q '"FogColor" "0 0 1"\|"TechniquePanel" 1' "$(sf_settings_file)" ||
    sf_fail "--exec lines were saved: $(cat "$(sf_settings_file)")"
sf_log "ok"
