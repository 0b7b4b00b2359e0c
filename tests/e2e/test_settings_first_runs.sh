#!/usr/bin/env bash
# Ten first runs started together on a fresh home, each storing a value from
# its console and closing: every run ends with status 0 and no word of lost
# changes, and every value is in the one settings file. Repeated, as the
# runs meet differently each time.
. "$(dirname "$0")/lib.sh"
sf_setup

runs=10 trials=3
for trial in $(seq 1 "$trials"); do
    rm -rf "$HOME/.config"
    pids=()
    for i in $(seq 1 "$runs"); do
        "$SF_PROGRAM" --size 160x120 --exec "set Run$i $i" --exec quit \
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
    for i in $(seq 1 "$runs"); do
        grep -q "^dword \"Run$i\" $i$" "$(sf_settings_file)" ||
            sf_fail "trial $trial: the value of run $i was lost: $(cat "$(sf_settings_file)")"
    done
    sf_log "ok: trial $trial: $runs first runs at once kept every value"
done
