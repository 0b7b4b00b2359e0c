#!/usr/bin/env bash
# Ten first runs started together on a fresh home, each saving its settings
# as it closes (the window's mode, the mouse speed, the key bindings): every
# run ends with status 0 and no word of lost changes, and the one settings
# file holds what they saved. Repeated, as the runs meet differently each
# time. (--exec lines are the run's only, so values of their own cannot tell
# the runs apart here; the store's own test keeps ten processes' values.)
. "$(dirname "$0")/lib.sh"
sf_setup

runs=10 trials=3
for trial in $(seq 1 "$trials"); do
    rm -rf "$HOME/.config"
    pids=()
    for i in $(seq 1 "$runs"); do
        "$SF_PROGRAM" --size 160x120 --exec quit \
            >"$SF_TMP/out$i" 2>"$SF_TMP/err$i" &
        pids+=($!)
    done
    for i in $(seq 1 "$runs"); do
        status=0
        wait "${pids[$((i - 1))]}" || status=$?
        [ "$status" = 0 ] || sf_fail "trial $trial: run $i ended with $status: $(cat "$SF_TMP/err$i")"
        ! grep -q "cannot save settings" "$SF_TMP/err$i" ||
            sf_fail "trial $trial: run $i lost changes: $(cat "$SF_TMP/err$i")"
    done
    for name in FullScreen MouseSpeed LeftKey ConsoleKey; do
        grep -q "^dword \"$name\" " "$(sf_settings_file)" ||
            sf_fail "trial $trial: $name was not saved: $(cat "$(sf_settings_file)")"
    done
    sf_log "ok: trial $trial: $runs first runs at once saved their settings"
done
