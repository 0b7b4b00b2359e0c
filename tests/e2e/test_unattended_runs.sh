#!/usr/bin/env bash
# Runs nobody watches: started with stdout and stderr closed the program
# still ends on SIGTERM with its saves; a benchmark whose summary cannot be
# written fails; --json keeps the old file until a run completes; and a
# missing OpenGL extension in a benchmark is a line on stderr and status 1,
# never a box that waits for someone. Every unattended run starts from the
# built-in preferences and leaves the user's settings and console history
# byte for byte as they were.
. "$(dirname "$0")/lib.sh"
sf_setup

sf_write_line_path "$SF_TMP/line.path" 40

# Closed stdout and stderr: the X connection must not take their place.
for closed in stdout stderr; do
    rm -f "$(sf_settings_file)"
    if [ "$closed" = stdout ]; then
        "$SF_PROGRAM" >&- 2>"$SF_TMP/program.err" &
    else
        "$SF_PROGRAM" >"$SF_TMP/program.out" 2>&- &
    fi
    SF_PID=$!
    sf_wait_window
    kill -TERM "$SF_PID"
    sf_wait_exit 15
    [ "$SF_STATUS" = 0 ] || sf_fail "$closed closed: exit status $SF_STATUS"
    sf_expect_setting FullScreen 0
done

# A summary that cannot be written: a full device, a reader that went away.
status=0
timeout 120 "$SF_PROGRAM" --benchmark "$SF_TMP/line.path" --warmup 0 >/dev/full 2>"$SF_TMP/full.err" || status=$?
[ "$status" = 1 ] || sf_fail "/dev/full: exit status $status"
grep -q "could not write the summary to standard output: No space left on device" "$SF_TMP/full.err" ||
    sf_fail "/dev/full: $(cat "$SF_TMP/full.err")"
{
    s=0
    timeout 120 "$SF_PROGRAM" --benchmark "$SF_TMP/line.path" --warmup 0 2>"$SF_TMP/pipe.err" || s=$?
    echo $s >"$SF_TMP/pipe.status"
} | true
[ "$(cat "$SF_TMP/pipe.status")" = 1 ] || sf_fail "gone reader: exit status $(cat "$SF_TMP/pipe.status")"
grep -q "Broken pipe" "$SF_TMP/pipe.err" || sf_fail "gone reader: $(cat "$SF_TMP/pipe.err")"

# A run killed half way leaves the old results whole; a run that ends
# replaces them.
echo old >"$SF_TMP/run.json"
echo old >"$SF_TMP/run.csv"
sf_start "$SF_PROGRAM" --benchmark "$SF_TMP/line.path" --passes 10000 --json "$SF_TMP/run.json" \
    --csv "$SF_TMP/run.csv"
sf_wait_window
kill -KILL "$SF_PID"
sf_wait_exit 10
[ "$(cat "$SF_TMP/run.json") $(cat "$SF_TMP/run.csv")" = "old old" ] || sf_fail "a killed run lost the old results"
timeout 120 "$SF_PROGRAM" --benchmark "$SF_TMP/line.path" --warmup 0 --json "$SF_TMP/run.json" \
    --csv "$SF_TMP/run.csv" >/dev/null 2>&1 || sf_fail "a full run failed"
python3 -c 'import json, sys; assert json.load(open(sys.argv[1]))["frames"] == 40' "$SF_TMP/run.json" ||
    sf_fail "the results were not replaced: $(cat "$SF_TMP/run.json")"
[ "$(ls -A "$SF_TMP" | grep -c '^\.run\.')" = 0 ] || sf_fail "temporaries left: $(ls -A "$SF_TMP")"

# The default benchmark window is the 800 x 600 client --size 800x600
# gives; full screen at a size the display lacks says which mode it took.
timeout 120 "$SF_PROGRAM" --benchmark "$SF_TMP/line.path" --warmup 0 >"$SF_TMP/default.out" 2>&1 ||
    sf_fail "default benchmark: $(cat "$SF_TMP/default.out")"
grep -q "^window *800 x 600$" "$SF_TMP/default.out" || sf_fail "default benchmark: $(grep window "$SF_TMP/default.out")"
timeout 120 "$SF_PROGRAM" --benchmark "$SF_TMP/line.path" --warmup 0 --fullscreen --size 64x64 \
    >"$SF_TMP/full.out" 2>"$SF_TMP/full.err" || sf_fail "full screen benchmark: $(cat "$SF_TMP/full.err")"
grep -q "full screen in the display mode 1280 x 1024, the closest the display has to the 64 x 64" \
    "$SF_TMP/full.err" || sf_fail "full screen at 64x64: $(cat "$SF_TMP/full.err")"

# A driver without the scene's extensions, in benchmark mode: no box, no
# summary of frames never counted, and the summary file kept as it was.
echo '{"earlier": true}' >"$SF_TMP/kept.json"
sf_start env MESA_EXTENSION_OVERRIDE="-GL_ARB_texture_cube_map" "$SF_PROGRAM" --benchmark "$SF_TMP/line.path" \
    --json "$SF_TMP/kept.json"
sf_wait_exit 30
[ "$SF_STATUS" = 1 ] || sf_fail "missing extensions: exit status $SF_STATUS"
grep -q "^shadowfog: Missing extensions: " "$SF_TMP/program.err" || sf_fail "missing extensions: not on stderr"
! grep -q "^frames" "$SF_TMP/program.out" || sf_fail "missing extensions: a summary of no frames: $(cat "$SF_TMP/program.out")"
[ "$(cat "$SF_TMP/kept.json")" = '{"earlier": true}' ] || sf_fail "missing extensions: the JSON file was replaced"
[ -z "$(sf_find_box "Missing extensions")" ] || sf_fail "a box was shown"

# A user who saved FSAA 4, a blue fog, an open panel, debug text, another
# window and other keys, and a console history.
user="$SF_TMP/user"
mkdir -p "$user/.config/Ravlo" "$user/.local/state/shadowfog"
printf '%s\n' 'dword "FSAALevel" 4' 'sz "FogColor" "0 0 1"' 'sz "FogRange" "300"' 'dword "TechniquePanel" 1' \
    'dword "ShowDebugInfo" 1' 'dword "KeepAspectRatio" 1' 'dword "ShowFrameTimeGraph" 1' 'sz "TimeScale" "3"' \
    'dword "WindowedLeft" 10' 'dword "WindowedTop" 10' 'dword "WindowedRight" 330' 'dword "WindowedBottom" 250' \
    'dword "VSync" 1' 'dword "Anisotropic" 1' 'dword "LeftKey" 65' >"$user/.config/Ravlo/settings"
printf 'fog 1 0 0\n' >"$user/.local/state/shadowfog/console_history"
user_digest() { cat "$user/.config/Ravlo/settings" "$user/.local/state/shadowfog/console_history" | sha256sum; }
saved="$(user_digest)"
fresh="$SF_TMP/fresh"

# The same frames from the user's home as from a fresh one (default size).
for home in "$user" "$fresh"; do
    mkdir -p "$home"
    rm -rf "$SF_TMP/frames"
    HOME="$home" timeout 120 "$SF_PROGRAM" --fixed-fps 30 --frames 3 --capture "$SF_TMP/frames" \
        >"$SF_TMP/capture.out" 2>&1 || sf_fail "capture from $home: $(cat "$SF_TMP/capture.out")"
    mv "$SF_TMP/frames" "$home.frames"
done
for f in "$fresh.frames"/*.png; do
    cmp -s "$f" "$user.frames/$(basename "$f")" || sf_fail "$(basename "$f") differs between the user's home and a fresh one"
done
[ "$(ls "$fresh.frames" | grep -c "^frame[0-9]*\.png$")" = 3 ] || sf_fail "frames: $(ls "$fresh.frames" | tr "\n" " ")"
python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24); assert struct.unpack(">II", d[16:24]) == (800, 600), d' \
    "$fresh.frames/frame000000.png" || sf_fail "the default capture is not 800 x 600"
[ ! -e "$fresh/.config" ] && [ ! -e "$fresh/.local/state/shadowfog/console_history" ] || sf_fail "a capture wrote into a fresh home: $(find "$fresh")"
sf_log "ok: a capture from a used home has the frames of a fresh one"

# Every kind of unattended run, the same: nothing of the user's changes.
HOME="$user" timeout 120 "$SF_PROGRAM" --benchmark "$SF_TMP/line.path" --warmup 0 --exec "fog 0 1 0" \
    --exec "set FSAALevel 2" --exec "panel" >"$SF_TMP/bench.out" 2>&1 || sf_fail "benchmark: $(cat "$SF_TMP/bench.out")"
HOME="$user" timeout 120 "$SF_PROGRAM" --frames 3 --exec "timescale 0" --exec "rm LeftKey" --exec "graph off" \
    >"$SF_TMP/frames.out" 2>&1 || sf_fail "--frames: $(cat "$SF_TMP/frames.out")"
if command -v ffmpeg >/dev/null; then
    HOME="$user" timeout 120 "$SF_PROGRAM" --fixed-fps 30 --frames 3 --video "$SF_TMP/run.gif" --size 64x64 \
        >"$SF_TMP/video.out" 2>&1 || sf_fail "video: $(cat "$SF_TMP/video.out")"
fi
[ "$(user_digest)" = "$saved" ] || sf_fail "an unattended run changed the user's files: $(cat "$user/.config/Ravlo/settings")"
sf_log "ok: benchmark, --frames and video runs leave the settings and the history as they were"

# --settings FILE: the preferences of that file for one run, read only.
rm -rf "$SF_TMP/mine" && mkdir -p "$fresh"
HOME="$fresh" timeout 120 "$SF_PROGRAM" --fixed-fps 30 --frames 1 --capture "$SF_TMP/mine" \
    --settings "$user/.config/Ravlo/settings" --exec "fog 1 1 0" >"$SF_TMP/mine.out" 2>&1 ||
    sf_fail "--settings: $(cat "$SF_TMP/mine.out")"
cmp -s "$SF_TMP/mine/frame000000.png" "$fresh.frames/frame000000.png" && sf_fail "--settings: the frame of the defaults"
[ "$(user_digest)" = "$saved" ] && [ ! -e "$fresh/.config" ] || sf_fail "--settings wrote a settings file"
sf_start env HOME="$fresh" "$SF_PROGRAM" --settings "$user/.config/Ravlo/settings"
sf_wait_window
kill -TERM "$SF_PID"
sf_wait_exit 15
[ "$SF_STATUS" = 0 ] || sf_fail "interactive --settings: status $SF_STATUS"
[ "$(user_digest)" = "$saved" ] && [ ! -e "$fresh/.config" ] || sf_fail "an interactive run with --settings saved"
status=0
"$SF_PROGRAM" --settings "$SF_TMP/missing" --frames 1 2>"$SF_TMP/missing.err" || status=$?
[ "$status" = 2 ] && grep -q "settings: cannot read $SF_TMP/missing: No such file" "$SF_TMP/missing.err" ||
    sf_fail "--settings missing: status $status: $(cat "$SF_TMP/missing.err")"
sf_log "ok: unattended runs end, report and keep what was saved"
