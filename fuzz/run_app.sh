#!/bin/bash
# Builds and runs the libFuzzer targets over the framework: the console's
# line interpreter on a scene without a window. The whole framework is
# built with clang, coverage, AddressSanitizer and UndefinedBehaviorSanitizer
# in a CMake build folder of its own (SHADOWFOG_FUZZ). fuzz/run.sh runs it
# after the others; it also runs alone, with the same arguments and variables:
#
#   fuzz/run_app.sh [RUNS] [JOBS]   RUNS executions per job, JOBS jobs per target
#   FUZZ_SECONDS=N                  stop each job after N seconds
#   FUZZ_CPUS=N                     processes used to compile (default 6)
#
# Inputs that fail land in $FUZZ_BUILD_DIR/artifacts/console/ and are copied
# to tests/app/data/console_regressions/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
runs=${1:-1000000}
jobs=${2:-2}
cmake_build=$build/framework
keep=$root/tests/app/data/console_regressions

if [ ! -f "$cmake_build/build.ninja" ]; then
    cmake -S "$root" -B "$cmake_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER="${CC_FUZZ:-clang}" -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" \
        -DSHADOWFOG_FUZZ=ON -DSHADOWFOG_TESTS=OFF -DSHADOWFOG_BENCH=OFF >/dev/null
fi
ninja -C "$cmake_build" -j "${FUZZ_CPUS:-6}" fuzz_console >"$cmake_build/last_build.log" 2>&1 ||
    { tail -n 30 "$cmake_build/last_build.log" >&2; exit 1; }

mkdir -p "$build/tmp"
tmp=$build/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm

# Seeds: every command with arguments it takes and some it refuses, one line
# each, and a few lines that depend on one another.
seeds=$build/seeds/console
mkdir -p "$seeds"
i=0
while IFS= read -r line; do
    printf '%s' "$line" >"$seeds/line$i"
    i=$((i + 1))
done <<'LINES'
help
clear
list
set Name 5
set Name "text \" quoted"
set Name
ls
rm Name
del Missing
pos
setpos 1,2,3
setpos 1e39,nan,-0
angles
setangles 10,20,30
exit
quit
cpu
vendor
renderer
version
extensions
demorec flight.path
demoplay
demoplay flight.path
demostop
demostats
graph
panel
pass halo off
pass lighting on
view fogamount
view base
fog 1 0.5 0.2
fog -1 2 1e39
fogrange 500
lightrange 50
freezelight on
timescale 0.5
pause
step
LINES
printf 'demorec a.path\nsetpos 5,5,5\ndemostop\ndemoplay a.path\ndemostats\ndemostop' >"$seeds/record_play"
printf 'set A 1\nset B "x"\nlist\nrm A\nlist' >"$seeds/settings"
printf 'pause\nstep\nstep\ntimescale 4\npause' >"$seeds/clock"
if [ -d "$keep" ]; then
    for f in "$keep"/*; do [ -f "$f" ] && cp "$f" "$seeds/"; done
fi

mkdir -p "$build/corpus/console" "$build/artifacts/console"
rm -f "$build"/fuzz_console_*.log
pids=()
for j in $(seq 1 "$jobs"); do
    FUZZ_TMPDIR=$tmp "$cmake_build/bin/fuzz_console" -runs="$runs" -max_len=1024 -timeout=25 \
        -rss_limit_mb="${FUZZ_RSS_MB:-2048}" -print_final_stats=1 -artifact_prefix="$build/artifacts/console/" \
        ${FUZZ_SECONDS:+-max_total_time=$FUZZ_SECONDS} "$build/corpus/console" "$seeds" \
        >"$build/fuzz_console_$j.log" 2>&1 &
    pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
# The folders the jobs worked in (libFuzzer ends without exit handlers).
rm -rf "$tmp"/sf_fuzz_console_*

done_runs=$(grep -h '^stat::number_of_executed_units' "$build"/fuzz_console_*.log | awk '{s += $2} END {print s + 0}')
echo "console: $done_runs executions"
for a in "$build/artifacts/console"/*; do
    [ -f "$a" ] || continue
    mkdir -p "$keep"
    cp "$a" "$keep/$(basename "$a")"
    echo "  kept $(basename "$a") as ${keep#$root/}/$(basename "$a")"
done
exit $status
