#!/usr/bin/env bash
# Benchmark results to look at and compare: --plot draws the frame times as
# a PNG chart; --baseline prints each figure beside an earlier --json
# summary's and exits 3 when the median is slower than --tolerance allows, 4
# (on stderr, every difference named) when the runs are not comparable:
# another size, another path, an interrupted run, a summary of an older
# version. A summary with figures no run gives (a zero run, a size that
# overflows) is refused before the run with 2. At a fixed step a pass takes
# one frame per 1/100 s of the path, and the progress line shows on a terminal.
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
bench --fixed-fps 50 --passes 2 --baseline "$SF_TMP/base.json" --tolerance 900
[ "$status" = 0 ] || sf_fail "against the baseline: status $status: $(cat "$SF_TMP/out" "$SF_TMP/err")"
for figure in "fps mean" "ms median" "ms p99" "fps 1 % low"; do
    grep -q "^$figure .* baseline .* %$" "$SF_TMP/out" || sf_fail "no '$figure' beside the baseline: $(cat "$SF_TMP/out")"
done
sf_log "ok: $(grep '^ms median' "$SF_TMP/out")"

# A baseline a hundred times faster: slower, status 3.
python3 - "$SF_TMP/base.json" "$SF_TMP/fast.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
for key in s:
    if key.startswith("ms_"):
        s[key] /= 100
    elif key.startswith("fps_"):
        s[key] *= 100
json.dump(s, open(sys.argv[2], "w"))
PY
bench --fixed-fps 50 --passes 2 --baseline "$SF_TMP/fast.json"
[ "$status" = 3 ] || sf_fail "slower than the baseline: status $status: $(cat "$SF_TMP/out")"
grep -q "^slower" "$SF_TMP/out" || sf_fail "slower not said: $(cat "$SF_TMP/out")"

# Unlike runs: status 4, every difference named on stderr, the figures not
# compared, the run's own results written all the same.
sf_write_line_path "$SF_TMP/other.path" 30
unlike() { # what is named, options...
    local named="$1"
    shift
    status=0
    timeout 120 "$SF_PROGRAM" --benchmark "$SF_TMP/line.path" \
        --baseline "$SF_TMP/base.json" --json "$SF_TMP/unlike.json" "$@" \
        >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
    [ "$status" = 4 ] || sf_fail "$*: status $status, expected 4: $(cat "$SF_TMP/out" "$SF_TMP/err")"
    grep -q "^shadowfog: Not comparable with the baseline:$" "$SF_TMP/err" ||
        sf_fail "$*: not comparable not said: $(cat "$SF_TMP/err")"
    grep -qF -- "$named" "$SF_TMP/err" || sf_fail "$*: '$named' not named: $(cat "$SF_TMP/err")"
    ! grep -q "baseline .* %$" "$SF_TMP/out" || sf_fail "$*: figures compared: $(cat "$SF_TMP/out")"
    [ -s "$SF_TMP/unlike.json" ] || sf_fail "$*: the run's own JSON not written"
    sf_log "ok (4): $*: $(tail -n +2 "$SF_TMP/err" | tr '\n' ';')"
    rm -f "$SF_TMP/unlike.json"
}
unlike "window size: baseline 320 x 240, this run 160 x 120" --warmup 3 --fixed-fps 50 --passes 2 --size 160x120
unlike "fixed step (fps): baseline 50, this run 0" --warmup 3 --size 320x240 --passes 2
unlike "warm-up: baseline 3, this run 0" --size 320x240 --fixed-fps 50 --passes 2 --warmup 0
unlike "technique fog_colour: baseline [1.0,0.4,0.1], this run [0.0,0.0,1.0]" --warmup 3 --size 320x240 \
    --fixed-fps 50 --passes 2 --exec "fog 0 0 1"
status=0
timeout 120 "$SF_PROGRAM" --benchmark "$SF_TMP/other.path" --warmup 3 --size 320x240 --fixed-fps 50 \
    --passes 2 --baseline "$SF_TMP/base.json" >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
[ "$status" = 4 ] && grep -q "camera path: baseline $SF_TMP/line.path (sha256 [0-9a-f]\{64\}), this run $SF_TMP/other.path" "$SF_TMP/err" ||
    sf_fail "another path: status $status: $(cat "$SF_TMP/err")"
sf_log "ok (4): another path: $(tail -n +2 "$SF_TMP/err")"

# An interrupted run, resized on the way, as the baseline: its JSON says
# incomplete and holds both sizes, and a comparison with it is refused.
sf_start "$SF_PROGRAM" --benchmark "$SF_TMP/line.path" --warmup 3 --size 320x240 --fixed-fps 50 \
    --passes 10000 --json "$SF_TMP/cut.json"
sf_wait_window
sf_wait_drawn # frames are being counted
# A resize in the middle: recorded, not hidden.
xdotool windowsize "$SF_WINDOW" 400 340
sf_wait_until '[ "$(sf_geometry | cut -d" " -f3,4)" = "400 340" ]' "$SF_WAIT" "the window at 400 x 340"
sf_sync_frames 2
kill -INT "$SF_PID"
sf_wait_exit 30
[ "$SF_STATUS" = 130 ] || sf_fail "interrupted baseline: status $SF_STATUS"
python3 -c 'import json, sys; s = json.load(open(sys.argv[1])); assert s["complete"] is False and s["frames_planned"] == 200000, s
sizes = s["window_sizes"]; assert len(sizes) >= 2 and sizes[0] == [320, 240] and sizes[-1][0] == 400, sizes' \
    "$SF_TMP/cut.json" || sf_fail "interrupted JSON: $(cat "$SF_TMP/cut.json")"
bench --fixed-fps 50 --passes 2 --baseline "$SF_TMP/cut.json"
[ "$status" = 4 ] && grep -q "the baseline's run is incomplete: [0-9]* of 200000 frames" "$SF_TMP/err" &&
    grep -q "a resize: baseline 320 x 240, then 400 x [0-9]*, this run 320 x 240" "$SF_TMP/err" ||
    sf_fail "an interrupted baseline: status $status: $(cat "$SF_TMP/err")"
sf_log "ok (4): an interrupted baseline: $(grep incomplete "$SF_TMP/err")"

# A baseline of an older version: no schema, not comparable, and said so.
python3 - "$SF_TMP/base.json" "$SF_TMP/old.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
old = {k: s[k] for k in ["frames", "seconds", "fps_mean", "ms_mean", "ms_min", "ms_median", "ms_p95",
                         "ms_p99", "ms_max", "fps_1pct_low", "startup_ms", "width", "height", "renderer",
                         "version"]}
json.dump(old, open(sys.argv[2], "w"))
PY
bench --fixed-fps 50 --passes 2 --baseline "$SF_TMP/old.json"
[ "$status" = 4 ] && grep -q "older version" "$SF_TMP/err" || sf_fail "an older baseline: status $status: $(cat "$SF_TMP/err")"
sf_log "ok (4): $(tail -n 1 "$SF_TMP/err")"

# Figures no run gives: refused before the run (no display needed), status 2.
python3 - "$SF_TMP/base.json" "$SF_TMP" <<'PY'
import json, sys
base, folder = json.load(open(sys.argv[1])), sys.argv[2]
def write(name, **changes):
    s = dict(base, **changes)
    json.dump(s, open(f"{folder}/{name}.json", "w"))
write("zero", frames=0, seconds=0.0, fps_mean=0.0, ms_mean=0.0, ms_min=0.0, ms_median=0.0,
      ms_p95=0.0, ms_p99=0.0, ms_max=0.0, fps_1pct_low=0.0, frames_counted=0)
write("negative", ms_median=-4.0)
write("wide", width=4294968096)
write("sizes", window_sizes=[[320, 4294967536]])
PY
for row in "zero|frames is 0" "negative|ms_median -4.0 is out of range" \
    "wide|width 4294968096 is out of range" "sizes|window_sizes: height 4294967536 is out of range"; do
    name="${row%%|*}"
    status=0
    env -u DISPLAY timeout 20 "$SF_PROGRAM" --benchmark "$SF_TMP/line.path" \
        --baseline "$SF_TMP/$name.json" >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
    [ "$status" = 2 ] && grep -qF "${row#*|}" "$SF_TMP/err" ||
        sf_fail "$name baseline: status $status: $(cat "$SF_TMP/err")"
    sf_log "ok (2): $(cat "$SF_TMP/err")"
done

# On a terminal the benchmark shows the progress line as a capture does.
script -qec "'$SF_PROGRAM' --benchmark '$SF_TMP/line.path' --warmup 0 --passes 3 --size 160x120" \
    "$SF_TMP/typescript" >/dev/null 2>&1 || sf_fail "benchmark on a terminal: $(cat "$SF_TMP/typescript")"
grep -q "frame 120 of 120 (100 %)" "$SF_TMP/typescript" ||
    sf_fail "no progress line: $(tr '\r' '\n' <"$SF_TMP/typescript" | tail -5)"
sf_log "ok: benchmark results compared"
