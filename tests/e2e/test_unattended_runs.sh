#!/usr/bin/env bash
# Runs nobody watches: started with stdout and stderr closed the program
# still ends on SIGTERM with its saves; a benchmark whose summary cannot be
# written fails; --json keeps the old file until a run completes; and a
# missing OpenGL extension in a benchmark is a line on stderr and status 1,
# never a box that waits for someone.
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
sf_log "ok: unattended runs end, report and keep what was saved"
