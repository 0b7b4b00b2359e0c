#!/usr/bin/env bash
# --exec runs console lines once the scene has loaded, in order, before the
# first frame, benchmark mode included, each answer on stdout. A line whose
# answer reports a problem prints it on stderr and ends the run with status
# 2 before any frame is counted; the lines after it are not run. What the
# lines change holds for the run only: the settings file is never touched.
. "$(dirname "$0")/lib.sh"
sf_setup
program="$SF_PROGRAM"

sf_write_line_path "$SF_TMP/line.path" 40

# The user's settings, and their digest: no run below may change them.
sf_write_settings 'dword "MouseSpeed" 7' 'sz "FogRange" "1200"'
settings_digest() { sha256sum <"$(sf_settings_file)"; }
saved="$(settings_digest)"
long="setpos $(printf '1%.0s' $(seq 1 300))"

# Each refused line, and what its answer must say, in interactive runs and
# in runs of so many frames.
while IFS='|' read -r line answer; do
    line="${line//@TMP@/$SF_TMP}"
    line="${line//@LONG@/$long}"
    answer="${answer//@TMP@/$SF_TMP}"
    for frames in "" "--frames 5"; do
        # shellcheck disable=SC2086
        sf_start "$program" --size 320x240 $frames --exec "$line"
        sf_wait_exit 60
        [ "$SF_STATUS" = 2 ] || sf_fail "--exec \"$line\" $frames: exit status $SF_STATUS, expected 2"
        grep -qF -- "--exec \"$line\": $answer" "$SF_TMP/program.err" ||
            sf_fail "--exec \"$line\" $frames: no answer '$answer' on stderr: $(cat "$SF_TMP/program.err")"
        ! grep -q "stopped after" "$SF_TMP/program.err" || sf_fail "--exec \"$line\" $frames: $(cat "$SF_TMP/program.err")"
        [ ! -s "$SF_TMP/program.out" ] || sf_fail "--exec \"$line\" $frames: stdout: $(cat "$SF_TMP/program.out")"
    done
    sf_log "--exec \"${line:0:40}\": status 2, $answer"
done <<'CASES'
view nothing|view takes one of final, fogamount, shadowdepth, lighting, base
pass halo maybe|pass takes a pass (lighting, shadowdepth, darkening, halo) and on or off
fog 1 2|fog takes three numbers from 0 to 1: fog R G B
fog red|fog takes three numbers from 0 to 1: fog R G B
timescale -1|timescale takes a number from 0 to 4
timescale 1e30|timescale takes a number from 0 to 4
nosuchcommand|Invalid command.
panel maybe|panel takes on, off or nothing
graph on off|graph takes on, off or nothing
pause 1|pause takes on, off or nothing
demoplay @TMP@/no such.path|Error playing demo: @TMP@/no such.path: No such file or directory
demorec @TMP@/nowhere/x.path|Error recording demo: @TMP@/nowhere/x.path
demostop|No demo active
@LONG@|Input too long
CASES
[ "$(settings_digest)" = "$saved" ] || sf_fail "a refused line changed the settings: $(cat "$(sf_settings_file)")"

# A line holding a line break is refused whole, not cut at the break.
sf_start "$program" --size 320x240 --frames 5 --exec "$(printf 'fog 0 0 1\nquit')"
sf_wait_exit 60
[ "$SF_STATUS" = 2 ] || sf_fail "a line with a break: exit status $SF_STATUS"
grep -q "a console line holds no line break" "$SF_TMP/program.err" || sf_fail "a line with a break: $(cat "$SF_TMP/program.err")"

# In order, each answer on stdout, and nothing after the line that fails.
sf_start "$program" --size 320x240 --exec "fog 0 0 1" --exec "renderer" --exec "timescale 9" --exec "fogrange 500"
sf_wait_exit 60
[ "$SF_STATUS" = 2 ] || sf_fail "exit status $SF_STATUS, expected 2"
[ "$(head -n1 "$SF_TMP/program.out")" = "Fog colour (0, 0, 1)" ] || sf_fail "the first line's answer: $(cat "$SF_TMP/program.out")"
grep -q "llvmpipe" "$SF_TMP/program.out" || sf_fail "renderer's answer: $(cat "$SF_TMP/program.out")"
! grep -q "Fog full at" "$SF_TMP/program.out" || sf_fail "a line after the failing one ran"
[ "$(settings_digest)" = "$saved" ] || sf_fail "--exec lines were saved: $(cat "$(sf_settings_file)")"

# on and off say what they mean: twice on is on.
sf_start "$program" --size 320x240 --frames 1 --exec "panel on" --exec "panel on" --exec "graph off" \
    --exec "pause on" --exec "pause off" --exec "panel"
sf_wait_exit 60
[ "$SF_STATUS" = 0 ] || sf_fail "on and off: exit status $SF_STATUS: $(cat "$SF_TMP/program.err")"
[ "$(tr '\n' '|' <"$SF_TMP/program.out")" = "Technique panel shown|Technique panel shown|Frame-time graph hidden|Time paused|Time running|Technique panel hidden|" ] ||
    sf_fail "on and off: $(cat "$SF_TMP/program.out")"
[ "$(settings_digest)" = "$saved" ] || sf_fail "a run of so many frames changed the settings"

# Benchmark mode: the lines run before the first frame. At half speed the
# 40 poses of the path take 80 frames. The settings stay as they were.
sf_start "$program" --benchmark "$SF_TMP/line.path" --warmup 0 --size 320x240 \
    --exec "view fogamount" --exec "timescale 0.5" --exec "pass halo off"
sf_wait_exit 120
[ "$SF_STATUS" = 0 ] || sf_fail "benchmark with --exec: exit status $SF_STATUS"
grep -q "^frames *80$" "$SF_TMP/program.out" ||
    sf_fail "benchmark at half speed did not count 80 frames: $(grep ^frames "$SF_TMP/program.out")"
[ "$(settings_digest)" = "$saved" ] || sf_fail "a benchmark changed the settings"

# ... and a failing line ends it before any frame is counted.
sf_start "$program" --benchmark "$SF_TMP/line.path" --warmup 0 --size 320x240 \
    --exec "view nothing"
sf_wait_exit 60
[ "$SF_STATUS" = 2 ] || sf_fail "benchmark with a failing --exec: exit status $SF_STATUS"
[ ! -s "$SF_TMP/program.out" ] || sf_fail "a summary was printed: $(cat "$SF_TMP/program.out")"
sf_log "ok"
