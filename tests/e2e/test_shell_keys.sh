#!/usr/bin/env bash
# Function keys and letters reach OnKey with their virtual-key codes, pressed
# and released. A small program derived from the application object logs
# every OnKey call to the file named on its command line.
. "$(dirname "$0")/lib.sh"
sf_setup

logger="$SHADOWFOG_BUILD/tests/shell_key_logger"
[ -x "$logger" ] || sf_fail "no key logger at $logger"
log="$SF_TMP/keys.log"
sf_start "$logger" "$log"
sf_wait_window

keys=(F1 F2 F5 F9 F12 a m z q space Return)
codes=(112 113 116 120 123 65 77 90 81 32 13)
for k in "${keys[@]}"; do sf_key "$k"; done
sf_wait_until 'grep -qx "13 0" "$log"' "$SF_WAIT" "the last key's release in the log"
for i in "${!codes[@]}"; do
    grep -qx "${codes[$i]} 1" "$log" || sf_fail "no key-down ${codes[$i]} for ${keys[$i]}: $(tr '\n' ' ' <"$log")"
    grep -qx "${codes[$i]} 0" "$log" || sf_fail "no key-up ${codes[$i]} for ${keys[$i]}"
done
# Alt+Enter goes to the system-key handler, not OnKey, and switches modes.
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
grep -qx "27 1" "$log" || sf_fail "Escape did not reach OnKey"
sf_log "ok: $(wc -l <"$log") OnKey calls"
