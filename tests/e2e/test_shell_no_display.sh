#!/usr/bin/env bash
# Without an X display the program says so on standard error and exits 1.
. "$(dirname "$0")/lib.sh"
sf_fresh_home

status=0
env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$SF_PROGRAM" >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
[ "$status" = 1 ] || sf_fail "exit status $status, expected 1"
grep -qi "display" "$SF_TMP/err" || sf_fail "no message about the display: $(cat "$SF_TMP/err")"
sf_log "ok: $(cat "$SF_TMP/err")"

# A display that does not exist behaves the same.
status=0
DISPLAY=:987 timeout 20 "$SF_PROGRAM" >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
[ "$status" = 1 ] || sf_fail "bad display: exit status $status, expected 1"
grep -qi "display" "$SF_TMP/err" || sf_fail "bad display: no message"
# In words a user knows: the display by name, not the window system's
# internal "x11 not available".
grep -q '":987"' "$SF_TMP/err" || sf_fail "bad display: not named: $(cat "$SF_TMP/err")"
! grep -qi "not available" "$SF_TMP/err" || sf_fail "bad display: $(cat "$SF_TMP/err")"
