#!/usr/bin/env bash
# A benchmark stopped by SIGINT or by Escape prints the summary of the frames
# it counted, writes its JSON and CSV from them, and exits 130. Escape also
# stops it while the window holds the mouse (where it would only let go of it).
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup
program="$(sf_private_program)"

for how in sigint escape captured; do
    rm -f "$SF_TMP/run.json" "$SF_TMP/run.csv"
    sf_start "$program" --benchmark --warmup 0 --passes 50 --size 640x480 \
        --json "$SF_TMP/run.json" --csv "$SF_TMP/run.csv"
    sf_wait_window
    sf_wait_drawn # frames are being counted
    case "$how" in
    sigint) kill -INT "$SF_PID" ;;
    escape) sf_key Escape ;;
    captured) sf_click_window 320 300 && sf_sync_frames && sf_key Escape ;;
    esac
    sf_wait_exit
    [ "$SF_STATUS" = 130 ] || sf_fail "$how: exit status $SF_STATUS, expected 130"
    out="$SF_TMP/program.out"
    grep -q "interrupted" "$out" || sf_fail "$how: the summary does not say it was interrupted"
    frames="$(awk '/^frames/ { print $2 }' "$out")"
    [ -n "$frames" ] && [ "$frames" -gt 0 ] && [ "$frames" -lt 100000 ] ||
        sf_fail "$how: counted frames '$frames'"
    python3 - "$SF_TMP/run.json" "$SF_TMP/run.csv" "$frames" <<'PY' || sf_fail "$how: JSON or CSV wrong"
import json, sys
summary = json.load(open(sys.argv[1]))
rows = open(sys.argv[2]).read().splitlines()
assert summary["frames"] == int(sys.argv[3]) == len(rows) - 1, (summary["frames"], len(rows))
assert summary["fps_mean"] > 0
PY
    sf_log "ok: $how stopped the benchmark after $frames frames"
done
