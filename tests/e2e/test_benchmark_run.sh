#!/usr/bin/env bash
# Benchmark mode ends by itself with status 0 and a summary on stdout; the
# JSON, the CSV rows and the summary agree on the counted frames (passes x
# poses, the warm-up left out), fps_mean is 1000 / ms_mean, the size is the
# client area asked for, demo.log is written, and nothing reaches the settings.
# The summary and the JSON say what made the run, the same in two runs apart
# from timings and the date; "-" puts the JSON or the CSV on stdout and the
# summary on stderr, and /dev/stdout is written as it is.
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
for key in "sizes drawn   640 x 480" "gl version    " "options       fsaa 0, vsync off" \
    "camera path   $SF_TMP/line.path, 800 bytes, 40 poses, sha256 " \
    "counted       120 of 120, complete, warm-up 7, passes 3" "technique     {" \
    "preferences   defaults" "command line  $program --benchmark" "processor     " "date          20" \
    "schema        2"; do
    grep -qF -- "$key" "$out" || sf_fail "no '$key' in the summary: $(cat "$out")"
done

python3 - "$SF_TMP/run.json" "$SF_TMP/run.csv" "$(summary "fps mean")" "$SF_TMP/line.path" <<'PY' || sf_fail "JSON or CSV wrong"
import csv, json, sys
summary = json.load(open(sys.argv[1]))
keys = ["frames", "seconds", "fps_mean", "ms_mean", "ms_min", "ms_median", "ms_p95", "ms_p99",
        "ms_max", "fps_1pct_low", "startup_ms", "width", "height", "renderer", "version",
        "schema", "gl_vendor", "gl_version", "window_sizes", "fsaa", "vsync", "anisotropic",
        "keep_aspect_ratio", "fixed_fps", "time_scale", "debug_info", "frame_time_graph",
        "camera_path", "warmup", "passes", "frames_counted", "frames_planned", "complete",
        "technique", "preferences", "command_line", "processor", "date"]
assert sorted(summary) == sorted(keys), sorted(summary)
assert summary["schema"] == 2 and summary["window_sizes"] == [[640, 480]], summary
assert (summary["warmup"], summary["passes"]) == (7, 3), summary
assert (summary["frames_counted"], summary["frames_planned"], summary["complete"]) == (120, 120, True)
assert (summary["fsaa"], summary["vsync"], summary["fixed_fps"]) == (0, False, 0), summary
path = summary["camera_path"]
assert (path["bytes"], path["poses"]) == (800, 40) and len(path["sha256"]) == 64, path
assert path["file"].endswith("/line.path"), path
assert summary["command_line"][1:4] == ["--benchmark", sys.argv[4], "--warmup"], summary["command_line"]
assert set(summary["technique"]) >= {"fog_colour", "fog_range", "passes", "view", "panel_open"}
assert summary["preferences"] == "defaults" and summary["processor"]["threads"] >= 1
import re, datetime
assert re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", summary["date"]), summary["date"]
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

# Two runs of one command line: the same JSON but for the timings and the
# date. With "-" the JSON (then the CSV) is on stdout, the summary on stderr.
twice() {
    (cd "$SF_TMP" && exec "$program" --benchmark line.path --warmup 2 --size 320x240 \
        --fixed-fps 50 --json - --csv - >"$SF_TMP/$1.out" 2>"$SF_TMP/$1.err") ||
        sf_fail "run $1: status $?: $(cat "$SF_TMP/$1.err")"
}
twice a
twice b
python3 - "$SF_TMP/a.out" "$SF_TMP/b.out" <<'PY' || sf_fail "two runs: $(cat "$SF_TMP/a.out")"
import json, sys
def read(path):
    text = open(path).read()
    summary, end = json.JSONDecoder().raw_decode(text)
    assert text[end:].lstrip().startswith("frame,ms\n"), text[end:end + 40]
    return summary
a, b = read(sys.argv[1]), read(sys.argv[2])
timings = {"seconds", "fps_mean", "ms_mean", "ms_min", "ms_median", "ms_p95", "ms_p99", "ms_max",
           "fps_1pct_low", "startup_ms", "date"}
for s in (a, b):
    for key in timings:
        del s[key]
assert a == b, [(k, a[k], b.get(k)) for k in a if a[k] != b.get(k)]
assert a["frames"] == 20 and a["window_sizes"] == [[320, 240]] and a["fixed_fps"] == 50, a
PY
grep -q "^fps mean" "$SF_TMP/a.err" || sf_fail "with --json - the summary is not on stderr: $(cat "$SF_TMP/a.err")"
sf_log "ok: two runs record the same, the JSON and CSV on stdout"

# /dev/stdout is written as it is: after the summary into a file, and into a pipe.
"$program" --benchmark "$SF_TMP/line.path" --warmup 0 --size 160x120 --json /dev/stdout \
    >"$SF_TMP/stdout.txt" 2>"$SF_TMP/stdout.err" || sf_fail "--json /dev/stdout into a file: $(cat "$SF_TMP/stdout.err")"
grep -q "^fps mean" "$SF_TMP/stdout.txt" || sf_fail "the summary was lost: $(head -3 "$SF_TMP/stdout.txt")"
sed -n '/^{$/,$p' "$SF_TMP/stdout.txt" | python3 -c 'import json, sys; assert json.load(sys.stdin)["frames"] == 40' ||
    sf_fail "no JSON after the summary: $(cat "$SF_TMP/stdout.txt")"
"$program" --benchmark "$SF_TMP/line.path" --warmup 0 --size 160x120 --json /dev/stdout \
    2>"$SF_TMP/stdout.err" | cat >"$SF_TMP/piped.txt"
[ "${PIPESTATUS[0]}" = 0 ] || sf_fail "--json /dev/stdout into a pipe: status ${PIPESTATUS[0]}: $(cat "$SF_TMP/stdout.err")"
grep -q '"frames_counted": 40' "$SF_TMP/piped.txt" || sf_fail "no JSON through the pipe: $(cat "$SF_TMP/piped.txt")"
sf_log "ok: --json /dev/stdout into a file and a pipe"
