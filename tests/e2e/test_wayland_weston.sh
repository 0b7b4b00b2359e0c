#!/usr/bin/env bash
# Under weston (a Wayland compositor) the program runs and ends well both as
# a Wayland client of its own and as an X program through Xwayland.
. "$(dirname "$0")/lib.sh"
sf_setup_weston

# $1 names the way; the program draws its frames and exits 0, saying nothing.
expect_run() {
    local status=0
    timeout 60 "$SF_PROGRAM" --fixed-fps 30 --frames 5 >"$SF_TMP/program.out" 2>"$SF_TMP/program.err" || status=$?
    [ "$status" = 0 ] || sf_fail "$1: exit status $status"
    [ ! -s "$SF_TMP/program.err" ] || sf_fail "$1: $(cat "$SF_TMP/program.err")"
    sf_log "$1: ok"
}

sf_use_wayland
expect_run "Wayland"
sf_use_xwayland
expect_run "Xwayland"
