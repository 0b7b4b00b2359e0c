#!/usr/bin/env bash
# Benchmark mode ends by itself with status 0 and a summary on stdout; the
# JSON, the CSV rows and the summary agree on the counted frames (passes x
# poses, the warm-up left out), fps_mean is 1000 / ms_mean, the size is the
# client area asked for, demo.log is written, and nothing reaches the settings.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup
program="$(sf_private_program)"

# A path of 40 poses on a line through the room.
sf_write_line_path "$SF_TMP/line.path" 40

sf_start "$program" --benchmark "$SF_TMP/line.path" --warmup 7 --passes 3 --size 640x480 \
    --json "$SF_TMP/run.json" --csv "$SF_TMP/run.csv"
sf_wait_exit 60
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
out="$SF_TMP/program.out"
cat "$out" >&2

summary() { awk -v k="$1" 'index($0, k) == 1 { print $NF }' "$out"; }
[ "$(summary "frames")" = 120 ] || sf_fail "summary frames: $(summary frames), expected 3 x 40"
for key in "seconds" "fps mean" "ms mean" "ms min" "ms median" "ms p95" "ms p99" "ms max" \
    "fps 1 % low" "startup ms"; do
    [ -n "$(summary "$key")" ] || sf_fail "no '$key' in the summary"
done
grep -q "^window *640 x 480$" "$out" || sf_fail "window size not 640 x 480"
grep -q "^renderer *llvmpipe" "$out" || sf_fail "no renderer line"

python3 - "$SF_TMP/run.json" "$SF_TMP/run.csv" "$(summary "fps mean")" <<'PY' || sf_fail "JSON or CSV wrong"
import csv, json, sys
summary = json.load(open(sys.argv[1]))
keys = ["frames", "seconds", "fps_mean", "ms_mean", "ms_min", "ms_median", "ms_p95", "ms_p99",
        "ms_max", "fps_1pct_low", "startup_ms", "width", "height", "renderer", "version"]
assert sorted(summary) == sorted(keys), sorted(summary)
rows = list(csv.reader(open(sys.argv[2])))
assert rows[0] == ["frame", "ms"], rows[0]
ms = [float(r[1]) for r in rows[1:]]
assert [int(r[0]) for r in rows[1:]] == list(range(1, 121))
assert summary["frames"] == len(ms) == 120, (summary["frames"], len(ms))
assert abs(summary["fps_mean"] - 1000 / summary["ms_mean"]) < 1e-6 * summary["fps_mean"]
assert abs(summary["ms_mean"] - sum(ms) / len(ms)) < 1e-3
assert abs(summary["seconds"] - sum(ms) / 1000) < 1e-3
assert summary["ms_min"] <= summary["ms_median"] <= summary["ms_p95"] <= summary["ms_p99"] <= summary["ms_max"]
assert abs(summary["ms_max"] - max(ms)) < 1e-3 and abs(summary["ms_min"] - min(ms)) < 1e-3
assert (summary["width"], summary["height"]) == (640, 480)
assert summary["startup_ms"] > 0
assert summary["renderer"].startswith("llvmpipe"), summary["renderer"]
assert abs(summary["fps_mean"] - float(sys.argv[3])) < 0.06
PY

# demo.log as playback writes it: the warm-up and three passes, each pass
# begun with its line.
log="$SF_TMP/demo.log" # beside the played path
[ -f "$log" ] || sf_fail "no demo.log"
[ "$(grep -c 'Beginning of demo' "$log")" -ge 4 ] || sf_fail "demo.log has $(grep -c 'Beginning of demo' "$log") pass lines"
[ ! -f "$(sf_settings_file)" ] || ! grep -q "Windowed\|Width\|Height\|VSync" "$(sf_settings_file)" ||
    sf_fail "the benchmark's window went into the settings: $(cat "$(sf_settings_file)")"

# The built-in flight, by default: at least 20 s of poses in one pass.
# Without a warm-up the first frame counted is the first frame drawn: it is
# timed from the moment the scene was ready, not taken as 0.
sf_start "$program" --benchmark --warmup 0 --size 320x240 --csv "$SF_TMP/flight.csv"
sf_wait_exit 120
[ "$SF_STATUS" = 0 ] || sf_fail "built-in flight: exit status $SF_STATUS"
frames="$(summary "frames")"
[ "$frames" -ge 2000 ] && [ "$frames" -le 3000 ] || sf_fail "built-in flight: $frames frames"
first="$(sed -n 2p "$SF_TMP/flight.csv")"
awk -F, '{ exit !($2 > 0) }' <<<"$first" || sf_fail "first frame timed as $first"
# Results that cannot be written whole (the file-size limit stops the CSV at
# 1 KiB) make a failed run: said on stderr, status 1, not 0.
(
    ulimit -f 1
    exec "$program" --benchmark "$SF_TMP/line.path" --warmup 0 --passes 3 --size 320x240 \
        --csv "$SF_TMP/cut.csv" >"$SF_TMP/cut.out" 2>"$SF_TMP/cut.err"
) && status=0 || status=$?
[ "$status" = 1 ] || sf_fail "a cut CSV: exit status $status: $(cat "$SF_TMP/cut.err")"
grep -q "could not write $SF_TMP/cut.csv" "$SF_TMP/cut.err" ||
    sf_fail "a cut CSV is not said: $(cat "$SF_TMP/cut.err")"
sf_log "ok: benchmark summaries, JSON and CSV agree"
