#!/usr/bin/env bash
# --exec runs console lines once the scene has loaded, in order, before the
# first frame, benchmark mode included. A line that fails prints its answer
# on stderr and ends the run with status 2 before any frame is counted; the
# lines after it are not run, and a refused line saves nothing.
. "$(dirname "$0")/lib.sh"
sf_setup
program="$SF_PROGRAM"

sf_write_line_path "$SF_TMP/line.path" 40

stored_text() { grep -i "^sz \"$1\" " "$(sf_settings_file)" 2>/dev/null | tail -n1 | cut -d' ' -f3-; }

# Each refused line, and what its answer must say.
while IFS='|' read -r line answer; do
    rm -rf "$HOME/.config"
    sf_start "$program" --size 320x240 --exec "$line"
    sf_wait_exit 60
    [ "$SF_STATUS" = 2 ] || sf_fail "--exec \"$line\": exit status $SF_STATUS, expected 2"
    grep -qF -- "--exec \"$line\": $answer" "$SF_TMP/program.err" ||
        sf_fail "--exec \"$line\": no answer '$answer' on stderr"
    [ -z "$(stored_text FogColor)" ] || sf_fail "--exec \"$line\" saved the technique's values"
    sf_log "--exec \"$line\": status 2, $answer"
done <<'CASES'
view nothing|view takes one of final, fogamount, shadowdepth, lighting, base
pass halo maybe|pass takes a pass (lighting, shadowdepth, darkening, halo) and on or off
fog 1 2|fog takes three numbers from 0 to 1: fog R G B
fog red|fog takes three numbers from 0 to 1: fog R G B
timescale -1|timescale takes a number from 0 to 4
timescale 1e30|timescale takes a number from 0 to 4
nosuchcommand|Invalid command.
CASES

# In order, and nothing after the line that fails.
rm -rf "$HOME/.config"
sf_start "$program" --size 320x240 --exec "fog 0 0 1" --exec "timescale 9" --exec "fogrange 500"
sf_wait_exit 60
[ "$SF_STATUS" = 2 ] || sf_fail "exit status $SF_STATUS, expected 2"
[ "$(stored_text FogColor)" = '"0 0 1"' ] || sf_fail "the first line did not run: $(stored_text FogColor)"
[ "$(stored_text FogRange)" = '"1640.62488"' ] || sf_fail "a line after the failing one ran"

# Benchmark mode: the lines run before the first frame. At half speed the
# 40 poses of the path take 80 frames.
sf_start "$program" --benchmark "$SF_TMP/line.path" --warmup 0 --size 320x240 \
    --exec "view fogamount" --exec "timescale 0.5" --exec "pass halo off"
sf_wait_exit 120
[ "$SF_STATUS" = 0 ] || sf_fail "benchmark with --exec: exit status $SF_STATUS"
grep -q "^frames *80$" "$SF_TMP/program.out" ||
    sf_fail "benchmark at half speed did not count 80 frames: $(grep ^frames "$SF_TMP/program.out")"

# ... and a failing line ends it before any frame is counted.
sf_start "$program" --benchmark "$SF_TMP/line.path" --warmup 0 --size 320x240 \
    --exec "view nothing"
sf_wait_exit 60
[ "$SF_STATUS" = 2 ] || sf_fail "benchmark with a failing --exec: exit status $SF_STATUS"
[ ! -s "$SF_TMP/program.out" ] || sf_fail "a summary was printed: $(cat "$SF_TMP/program.out")"
sf_log "ok"
