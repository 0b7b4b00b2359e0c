#!/usr/bin/env bash
# Console history and completion as a user meets them: lines entered are
# kept in $XDG_STATE_HOME/shadowfog/console_history across runs; Up and Down
# bring them back into the input; Tab completes a command and its arguments
# (after set a setting name, after pass a pass's name, on or off). Without XDG_STATE_HOME the file is under ~/.local/state.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup
export XDG_STATE_HOME="$SF_TMP/state"
history="$XDG_STATE_HOME/shadowfog/console_history"

type_keys() { xdotool type --delay 25 -- "$1"; sleep 0.1; }
# Waits for the history file's last line to be $1; $2 says after what.
expect_last_line() {
    local want="$1"
    sf_poll_until '[ "$(tail -n1 "$history" 2>/dev/null)" = "$want" ]' "$SF_WAIT" ||
        sf_fail "$2: last history line '$(tail -n1 "$history")', expected '$want'"
}

sf_start
sf_wait_window
sf_key Tab # opens the console
sf_console "setpos 1,2,3"
sf_console "pos"
sf_poll_until '[ "$(cat "$history" 2>/dev/null)" = "$(printf "setpos 1,2,3\npos")" ]' "$SF_WAIT" ||
    sf_fail "history file: $(cat "$history")"

# Up twice brings back "setpos 1,2,3"; edited at its end and entered.
sf_key Up Up
type_keys "0"
sf_key Return
expect_last_line "setpos 1,2,30" "Up Up"
# Up three times reaches the oldest line; Down goes back to the newer "pos".
sf_key Up Up Up Down Return
expect_last_line "pos" "Up Up Up Down"

# Tab: "demop" becomes "demoplay", "set LeftK" becomes "set LeftKey".
type_keys "demop"
sf_key Tab
type_keys "missing.path"
sf_key Return
expect_last_line "demoplay missing.path" "Tab on a command"
type_keys "set LeftK"
sf_key Tab
type_keys "65"
sf_key Return
expect_last_line "set LeftKey 65" "Tab on a setting"
sf_expect_setting LeftKey 65
# Arguments: "pass ha" becomes "pass halo", then "o" + "f" + Tab "off".
type_keys "pass ha"
sf_key Tab
type_keys "of"
sf_key Tab Return
expect_last_line "pass halo off" "Tab on a command's arguments"
type_keys "panel of"
sf_key Tab Return
expect_last_line "panel off" "Tab on on or off"
sf_running || sf_fail "Tab in the input closed the program"
sf_close_console_and_quit
sf_wait_exit

# The next run starts from the saved lines.
sf_start
sf_wait_window
sf_key Tab
sf_key Up Up Return
sf_poll_until '[ "$(wc -l <"$history")" = 9 ]' "$SF_WAIT" && [ "$(tail -n1 "$history")" = "pass halo off" ] ||
    sf_fail "history after a restart: $(cat "$history")"
sf_close_console_and_quit
sf_wait_exit

# Without XDG_STATE_HOME: ~/.local/state/shadowfog/.
unset XDG_STATE_HOME
sf_start
sf_wait_window
sf_key Tab
sf_console "cpu"
sf_wait_until '[ "$(cat "$HOME/.local/state/shadowfog/console_history" 2>/dev/null)" = cpu ]' "$SF_WAIT" \
    "the history under ~/.local/state"
sf_close_console_and_quit
sf_wait_exit
sf_log "ok"
