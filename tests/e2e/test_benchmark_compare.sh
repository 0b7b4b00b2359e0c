#!/usr/bin/env bash
# Benchmark results to look at and compare: --plot draws the frame times as
# a PNG chart; --baseline prints each figure beside an earlier --json
# summary's and exits 3 when the median is slower than --tolerance allows, 2
# when the runs are not comparable. At a fixed step a pass takes one frame
# per 1/100 s of the path, and the progress line shows on a terminal.
. "$(dirname "$0")/lib.sh"
sf_setup

sf_write_line_path "$SF_TMP/line.path" 40
bench() { # more options...: status in $status, stdout in out
    status=0
    timeout 120 "$SF_PROGRAM" --benchmark "$SF_TMP/line.path" --warmup 3 --size 320x240 "$@" \
        >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
}
summary() { awk -v k="$1" 'index($0, k) == 1 { print $2 }' "$SF_TMP/out" | head -n1; }

# 40 poses at 50 fps: two poses a frame, 20 frames a pass.
bench --fixed-fps 50 --passes 2 --json "$SF_TMP/base.json" --plot "$SF_TMP/chart.png"
[ "$status" = 0 ] || sf_fail "first run: status $status: $(cat "$SF_TMP/err")"
[ "$(summary frames)" = 40 ] || sf_fail "fixed step: $(summary frames) frames, expected 2 x 20"
[ "$(identify -format '%m %w %h' "$SF_TMP/chart.png")" = "PNG 320 240" ] ||
    sf_fail "chart: $(identify "$SF_TMP/chart.png" 2>&1)"
colours="$(identify -format '%k' "$SF_TMP/chart.png")"
[ "$colours" -gt 8 ] || sf_fail "the chart has $colours colours: nothing drawn"
sf_log "ok: 40 frames at a fixed step, a chart of $colours colours"

# Against itself with room to spare: each figure and its change, status 0.
bench --fixed-fps 50 --baseline "$SF_TMP/base.json" --tolerance 900
[ "$status" = 0 ] || sf_fail "against the baseline: status $status: $(cat "$SF_TMP/out" "$SF_TMP/err")"
for figure in "fps mean" "ms median" "ms p99" "fps 1 % low"; do
    grep -q "^$figure .* baseline .* %$" "$SF_TMP/out" || sf_fail "no '$figure' beside the baseline: $(cat "$SF_TMP/out")"
done
sf_log "ok: $(grep '^ms median' "$SF_TMP/out")"

# A baseline a hundred times faster: slower, status 3.
python3 - "$SF_TMP/base.json" "$SF_TMP/fast.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
s["ms_median"] /= 100
json.dump(s, open(sys.argv[2], "w"))
PY
bench --baseline "$SF_TMP/fast.json"
[ "$status" = 3 ] || sf_fail "slower than the baseline: status $status: $(cat "$SF_TMP/out")"
grep -q "^slower" "$SF_TMP/out" || sf_fail "slower not said: $(cat "$SF_TMP/out")"

# Another window size: not comparable, status 2.
status=0
timeout 120 "$SF_PROGRAM" --benchmark "$SF_TMP/line.path" --warmup 0 --size 160x120 \
    --baseline "$SF_TMP/base.json" >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
[ "$status" = 2 ] || sf_fail "another size: status $status: $(cat "$SF_TMP/out")"
grep -q "not comparable" "$SF_TMP/out" || sf_fail "not comparable not said: $(cat "$SF_TMP/out")"
sf_log "ok: slower gives 3, another size 2"

# On a terminal the benchmark shows the progress line as a capture does.
script -qec "'$SF_PROGRAM' --benchmark '$SF_TMP/line.path' --warmup 0 --passes 3 --size 160x120" \
    "$SF_TMP/typescript" >/dev/null 2>&1 || sf_fail "benchmark on a terminal: $(cat "$SF_TMP/typescript")"
grep -q "frame 120 of 120 (100 %)" "$SF_TMP/typescript" ||
    sf_fail "no progress line: $(tr '\r' '\n' <"$SF_TMP/typescript" | tail -5)"
sf_log "ok: benchmark results compared"
