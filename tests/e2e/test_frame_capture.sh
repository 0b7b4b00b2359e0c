#!/usr/bin/env bash
# Frame-exact runs: --fixed-fps 60 --frames 120 --capture gives the same PNG
# files byte for byte run after run, and a run.json of what made them, the
# same apart from the date; a folder of an earlier capture is refused unless
# --overwrite, which removes only its frames; --start-time moves the scene's clock;
# --capture-overlay keeps the overlay text; the progress line shows on a
# terminal and in the title; a full disk names the frame that did not fit
# (status 1); bad values are refused before any window (status 2) and leave
# nothing behind.
. "$(dirname "$0")/lib.sh"
sf_setup

capture() { # folder, more options...: a 160 x 120 run, status in $status
    local folder="$1"
    shift
    status=0
    timeout 120 "$SF_PROGRAM" --size 160x120 --fixed-fps 60 --capture "$folder" "$@" \
        >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
}

capture "$SF_TMP/one" --frames 120
[ "$status" = 0 ] || sf_fail "capture: status $status: $(cat "$SF_TMP/err")"
capture "$SF_TMP/two" --frames 120
[ "$status" = 0 ] || sf_fail "second capture: status $status: $(cat "$SF_TMP/err")"
[ "$(ls "$SF_TMP/one" | wc -l)" = 121 ] || sf_fail "$(ls "$SF_TMP/one" | wc -l) files, not 120 and run.json"
[ -f "$SF_TMP/one/frame000000.png" ] && [ -f "$SF_TMP/one/frame000119.png" ] ||
    sf_fail "not frame000000.png to frame000119.png: $(ls "$SF_TMP/one" | head -3)"
diff -r -x run.json "$SF_TMP/one" "$SF_TMP/two" >&2 || sf_fail "two runs gave different frames"
# What made them: the same in both runs but for the date and the folder.
python3 - "$SF_TMP/one/run.json" "$SF_TMP/two/run.json" <<'PY' || sf_fail "run.json: $(cat "$SF_TMP/one/run.json")"
import json, sys
one, two = (json.load(open(p)) for p in sys.argv[1:])
assert one["schema"] == 2 and one["frames_written"] == 120 and one["frames_counted"] == 120, one
assert one["frames_planned"] == 120 and one["complete"] is True, one
assert one["window_sizes"] == [[160, 120]] and one["fixed_fps"] == 60, one
assert one["camera_path"]["file"] == "none", one["camera_path"]
assert abs(one["scene_time_first"] - 0.0) < 1e-9 and abs(one["scene_time_last"] - 119 / 60) < 1e-6, one
assert one["renderer"].startswith("llvmpipe") and one["gl_version"] and one["technique"], one
assert one["preferences"] == "defaults" and one["processor"]["threads"] >= 1, one
for key in ("date", "command_line"):
    del one[key], two[key]
assert one == two, (one, two)
PY
sf_log "ok: run.json: $(python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); print(r["frames_written"], r["scene_time_last"], r["camera_path"])' "$SF_TMP/one/run.json")"

# A second, shorter capture into the used folder: refused, nothing removed;
# with --overwrite the old frames go and the user's other files stay.
echo mine >"$SF_TMP/two/notes.txt"
echo mine >"$SF_TMP/two/frame12.png"
capture "$SF_TMP/two" --frames 5
[ "$status" = 2 ] || sf_fail "a used folder: status $status: $(cat "$SF_TMP/err")"
grep -qx "shadowfog: $SF_TMP/two already holds 120 frames of an earlier capture (--overwrite removes them first)" "$SF_TMP/err" ||
    sf_fail "a used folder is not said: $(cat "$SF_TMP/err")"
[ "$(ls "$SF_TMP/two" | grep -c '^frame[0-9]\{6\}\.png$')" = 120 ] || sf_fail "a refused capture removed frames"
capture "$SF_TMP/two" --frames 5 --overwrite
[ "$status" = 0 ] || sf_fail "--overwrite: status $status: $(cat "$SF_TMP/err")"
[ "$(ls "$SF_TMP/two" | grep -c '^frame[0-9]\{6\}\.png$')" = 5 ] || sf_fail "--overwrite left: $(ls "$SF_TMP/two" | head)"
[ "$(cat "$SF_TMP/two/notes.txt" "$SF_TMP/two/frame12.png")" = "mine
mine" ] || sf_fail "--overwrite removed the user's files"
cmp -s "$SF_TMP/two/frame000004.png" "$SF_TMP/one/frame000004.png" || sf_fail "--overwrite: another frame 4"
sf_log "ok: a used folder refused, emptied of its frames by --overwrite"
identify -format '%w %h\n' "$SF_TMP/one/frame000000.png" | grep -qx "160 120" ||
    sf_fail "frame size: $(identify "$SF_TMP/one/frame000000.png")"
# The light moves from frame to frame; the camera stands still.
! cmp -s "$SF_TMP/one/frame000000.png" "$SF_TMP/one/frame000119.png" ||
    sf_fail "the first and last frames are the same: the scene's clock did not move"
sf_log "ok: 120 frames, byte-identical in two runs"

# The start time: a run started at 1 s begins where the first one was at
# frame 60, near enough for a picture of 160 x 120.
capture "$SF_TMP/late" --frames 1 --start-time 1
[ "$status" = 0 ] || sf_fail "--start-time: status $status: $(cat "$SF_TMP/err")"
near="$(compare -metric AE -fuzz 2% "$SF_TMP/late/frame000000.png" "$SF_TMP/one/frame000060.png" null: 2>&1 || true)"
far="$(compare -metric AE -fuzz 2% "$SF_TMP/late/frame000000.png" "$SF_TMP/one/frame000000.png" null: 2>&1 || true)"
[ "${near%% *}" -lt 20 ] && [ "${far%% *}" -gt 200 ] ||
    sf_fail "--start-time 1: $near pixels off frame 60, $far off frame 0"
sf_log "ok: --start-time 1 starts at frame 60's picture"

# The overlay text (the frame-rate counter, top left) only when asked for.
capture "$SF_TMP/overlay" --frames 3 --capture-overlay
[ "$status" = 0 ] || sf_fail "--capture-overlay: status $status: $(cat "$SF_TMP/err")"
off="$(compare -metric AE "$SF_TMP/overlay/frame000002.png" "$SF_TMP/one/frame000002.png" null: 2>&1 || true)"
[ "${off%% *}" -gt 20 ] || sf_fail "--capture-overlay: only $off pixels differ from a frame without it"
sf_log "ok: --capture-overlay keeps the counter"

# The technique panel (here wider than the window) is not in captured frames,
# and the scene beneath it is drawn for them as without it.
capture "$SF_TMP/panel" --frames 3 --exec panel
[ "$status" = 0 ] || sf_fail "--exec panel: status $status: $(cat "$SF_TMP/err")"
cmp -s "$SF_TMP/panel/frame000002.png" "$SF_TMP/one/frame000002.png" ||
    sf_fail "with the technique panel open, frame 2 is not the frame without it"
sf_log "ok: the technique panel open, the captured frames are whole"

# On a terminal the progress line counts the frames; the title shows it too.
env -u NO_COLOR TERM=xterm script -qec "'$SF_PROGRAM' --size 160x120 --fixed-fps 60 --frames 90 --capture '$SF_TMP/tty'" \
    "$SF_TMP/typescript" >/dev/null 2>&1 || sf_fail "run on a terminal failed: $(cat "$SF_TMP/typescript")"
grep -q "frame 90 of 90 (100 %)" "$SF_TMP/typescript" ||
    sf_fail "no progress line: $(tr '\r' '\n' <"$SF_TMP/typescript" | tail -3)"
grep -q "left" "$SF_TMP/typescript" || sf_fail "the progress line has no time left"
grep -q $'\033' "$SF_TMP/typescript" || sf_fail "the progress line does not clear its end"
# A dumb terminal, or NO_COLOR, gets no escape sequence.
for env in TERM=dumb NO_COLOR=1; do
    env "$env" script -qec "'$SF_PROGRAM' --size 160x120 --fixed-fps 60 --frames 30 --capture '$SF_TMP/tty-$env'" \
        "$SF_TMP/typescript-$env" >/dev/null 2>&1 || sf_fail "$env: run failed"
    grep -q "frame 30 of 30" "$SF_TMP/typescript-$env" || sf_fail "$env: no progress line"
    ! grep -q $'\033' "$SF_TMP/typescript-$env" || sf_fail "$env: an escape sequence on stderr"
done
sf_start "$SF_PROGRAM" --size 160x120 --fixed-fps 60 --frames 100000 --capture "$SF_TMP/title"
sf_wait_until 'title="$(xdotool search --name "^Render - frame [0-9]+ of 100000" getwindowname 2>/dev/null | head -n1)"
    [ -n "$title" ] || ! sf_running' "$SF_WAIT" "progress in the window title"
sf_running || sf_fail "the long capture ended early"
kill "$SF_PID"
sf_wait_exit 20
sf_log "ok: progress on the terminal and in the title ($title)"
# Closed before its last frame: the frames so far stay, and the status and
# stderr say that the run is not whole.
[ "$SF_STATUS" = 130 ] || sf_fail "a capture closed early: exit status $SF_STATUS, expected 130"
grep -q "stopped after [0-9]* of 100000 frames" "$SF_TMP/program.err" ||
    sf_fail "a capture closed early does not say so: $(cat "$SF_TMP/program.err")"
python3 - "$SF_TMP/title/run.json" <<'PY' || sf_fail "run.json of a capture closed early: $(cat "$SF_TMP/title/run.json")"
import json, sys
r = json.load(open(sys.argv[1]))
assert r["complete"] is False and r["frames_planned"] == 100000, r
assert 0 < r["frames_written"] <= r["frames_counted"] < 100000, r
PY
[ -f "$SF_TMP/title/frame000000.png" ] || sf_fail "a capture closed early lost its frames"
sf_log "ok: a capture closed early keeps its frames and exits 130"

# A disk that takes no more (the file-size limit stands in for it): the
# frame that did not fit is named, status 1, no half-written frame left.
status=0
(
    ulimit -f 8
    exec "$SF_PROGRAM" --size 160x120 --fixed-fps 60 --frames 30 --capture "$SF_TMP/full"
) >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
[ "$status" = 1 ] || sf_fail "full disk: status $status: $(cat "$SF_TMP/err")"
grep -q "$SF_TMP/full/frame0000[0-9][0-9].png could not be written" "$SF_TMP/err" ||
    sf_fail "full disk: the frame is not named: $(cat "$SF_TMP/err")"
[ -z "$(ls -A "$SF_TMP/full" | grep -v -e '^frame[0-9]*\.png$' -e '^run\.json$' || true)" ] ||
    sf_fail "full disk left temporary files: $(ls -A "$SF_TMP/full")"
for f in "$SF_TMP"/full/*.png; do
    [ -e "$f" ] || continue
    identify "$f" >/dev/null 2>&1 || sf_fail "a half-written frame: $f"
done
sf_log "ok: a full disk: $(cat "$SF_TMP/err")"

# Refused before any window (no display here): one line, status 2, and
# nothing made.
echo "not a folder" >"$SF_TMP/file"
ln -s "$SF_TMP/nowhere" "$SF_TMP/dangling"
echo '{"frames": 3}' >"$SF_TMP/partial.json"
while IFS='|' read -r names args; do
    [ -n "$names" ] || continue
    eval "set -- $args"
    status=0
    env -u DISPLAY timeout 20 "$SF_PROGRAM" "$@" >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
    [ "$status" = 2 ] || sf_fail "$args: status $status, expected 2: $(cat "$SF_TMP/err")"
    [ "$(wc -l <"$SF_TMP/err")" = 1 ] || sf_fail "$args: not one line: $(cat "$SF_TMP/err")"
    grep -q -- "$names" "$SF_TMP/err" || sf_fail "$args: stderr does not name $names: $(cat "$SF_TMP/err")"
    [ ! -e "$SF_TMP/new" ] || sf_fail "$args: made $SF_TMP/new"
    sf_log "ok: $args: $(cat "$SF_TMP/err")"
done <<LIST
--fixed-fps|--fixed-fps 0
--fixed-fps|--fixed-fps abc
--fixed-fps|--fixed-fps 1001
--frames|--frames -1
--start-time|--start-time -3
--fixed-fps|--capture $SF_TMP/new
--fixed-fps|--video $SF_TMP/new.mp4
not a folder|--fixed-fps 60 --capture $SF_TMP/file
does not exist|--fixed-fps 60 --capture $SF_TMP/dangling
file/p.png: $SF_TMP/file is not a folder|--benchmark --plot $SF_TMP/file/p.png
/proc|--fixed-fps 60 --capture /proc/new
out.xyz|--fixed-fps 60 --video $SF_TMP/out.xyz
--capture|--capture-overlay
.png|--benchmark --plot $SF_TMP/new.jpg
summary|--benchmark --baseline $SF_TMP/file
fps_mean|--benchmark --baseline $SF_TMP/partial.json
absent.json|--benchmark --baseline $SF_TMP/absent.json
--benchmark|--baseline $SF_TMP/partial.json
--baseline|--benchmark --tolerance 3
LIST
sf_log "ok: frame captures"
