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
[ "$(identify -format '%m %w %h' "$SF_TMP/chart.png")" = "PNG 1200 600" ] ||
    sf_fail "chart: $(identify "$SF_TMP/chart.png" 2>&1), not its own 1200 x 600"
colours="$(identify -format '%k' "$SF_TMP/chart.png")"
[ "$colours" -gt 8 ] || sf_fail "the chart has $colours colours: nothing drawn"
# The legend (the renderer's name its longest line) ends inside the chart:
# its right and bottom edges are background alone.
edges_bright() { # the brightest channel (0-255) along the chart $1's right and bottom edges
    local right bottom
    right="$(convert "$1" -gravity east -crop 6x+0+0 +repage -format '%[fx:int(255*maxima)]' info:)"
    bottom="$(convert "$1" -gravity south -crop x4+0+0 +repage -format '%[fx:int(255*maxima)]' info:)"
    echo $((right > bottom ? right : bottom))
}
bright="$(edges_bright "$SF_TMP/chart.png")"
[ "$bright" -lt 60 ] || sf_fail "something is cut at the chart's edge (brightness $bright)"
sf_log "ok: 40 frames at a fixed step, a chart of $colours colours"

# The passes' times: in the summary, the JSON and the chart's bands, at a
# size of the chart's own.
bench --fixed-fps 50 --pass-times --json "$SF_TMP/passes.json" --plot "$SF_TMP/passes.png" \
    --plot-size 500x300
[ "$status" = 0 ] || sf_fail "--pass-times: status $status: $(cat "$SF_TMP/err")"
for pass in lighting shadowdepth darkening halo outside; do
    grep -Eq "^  $pass +[0-9.]+ ms +[0-9.]+ %$" "$SF_TMP/out" || sf_fail "no $pass time: $(cat "$SF_TMP/out")"
done
python3 - "$SF_TMP/passes.json" <<'PY' || sf_fail "pass times in the JSON: $(cat "$SF_TMP/passes.json")"
import json, sys
s = json.load(open(sys.argv[1]))
p = s["pass_ms"]
assert set(p) == {"lighting", "shadowdepth", "darkening", "halo"}, p
assert all(v > 0 for v in p.values()), p
assert abs(sum(p.values()) + s["pass_outside_ms"] - s["pass_frame_ms"]) < 1e-3, s
assert "glFinish" in s["pass_method"] or "queries" in s["pass_method"], s
PY
[ "$(identify -format '%w %h' "$SF_TMP/passes.png")" = "500 300" ] ||
    sf_fail "--plot-size: $(identify "$SF_TMP/passes.png" 2>&1)"
bright="$(edges_bright "$SF_TMP/passes.png")"
[ "$bright" -lt 60 ] || sf_fail "something is cut at the small chart's edge (brightness $bright)"
bench --plot "$SF_TMP/bad.png" --plot-size 20x10
[ "$status" = 2 ] && grep -q -- "--plot-size" "$SF_TMP/err" ||
    sf_fail "a chart too small: status $status: $(cat "$SF_TMP/err")"
sf_log "ok: pass times in the summary, the JSON and a 500 x 300 chart"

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
