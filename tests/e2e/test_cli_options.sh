#!/usr/bin/env bash
# The command line: --help and --version on stdout with status 0; a bad
# option or value one line on stderr and status 2, a file that cannot be used
# status 1, both before any window (the runs have no X display, so reaching
# the window system would end with its own status 1 and message instead).
. "$(dirname "$0")/lib.sh"
sf_fresh_home

run() { # args...: status in $status, output in out/err
    status=0
    env -u DISPLAY timeout 20 "$SF_PROGRAM" "$@" >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
}

run --help
[ "$status" = 0 ] || sf_fail "--help: status $status"
[ ! -s "$SF_TMP/err" ] || sf_fail "--help wrote to stderr"
for word in --fullscreen --windowed --size --fsaa --vsync --no-vsync --play --benchmark \
    --warmup --passes --json --csv --version --completion --settings --path-rate "Keys" "Console commands" "demo.path" \
    "console_history" "Exit status" "free flight"; do
    grep -q -- "$word" "$SF_TMP/out" || sf_fail "--help does not mention $word"
done
# The parameters, from their rows: each with its console form and setting.
grep -q "^Parameters (the Technique panel" "$SF_TMP/out" || sf_fail "--help lists no parameters"
grep -A1 "^  Fog full at " "$SF_TMP/out" | grep -q "fogrange UNITS; setting FogRange" ||
    sf_fail "--help: the fog's range without its console form and setting"

version="$(sed -n 's/^project(shadowfog VERSION \([0-9.]*\).*/\1/p' "$SHADOWFOG_SOURCE/CMakeLists.txt")"
[ -n "$version" ] || sf_fail "no version in CMakeLists.txt"
run --version
[ "$status" = 0 ] && [ "$(cat "$SF_TMP/out")" = "shadowfog $version" ] ||
    sf_fail "--version: status $status, '$(cat "$SF_TMP/out")'"

mkdir -p "$SF_TMP/folder"
mkfifo "$SF_TMP/pipe"
: >"$SF_TMP/empty.path"
head -c 40 /dev/zero >"$SF_TMP/two.path"

# status | what stderr names | arguments (/proc takes no new files, even from root).
# Sides at the bounds are taken and reach the window system; one past them,
# on either side, is refused.
while IFS='|' read -r want names args; do
    [ -n "$want" ] || continue
    # shellcheck disable=SC2086
    eval "set -- $args"
    run "$@"
    [ "$status" = "$want" ] || sf_fail "$args: status $status, expected $want"
    [ "$(wc -l <"$SF_TMP/err")" = 1 ] || sf_fail "$args: not one line on stderr: $(cat "$SF_TMP/err")"
    grep -q -- "$names" "$SF_TMP/err" || sf_fail "$args: stderr does not name $names: $(cat "$SF_TMP/err")"
    [ ! -s "$SF_TMP/out" ] || sf_fail "$args: wrote to stdout"
    sf_log "ok ($status): $args: $(cat "$SF_TMP/err")"
done <<LIST
2|--frobnicate|--frobnicate
2|not expected: stray|--exec help stray
2|--size|--size 0x0
2|--size|--size 99999x5
2|--size|--size 800
2|--size|--size 4294967360x64
2|--size|--size 64x99999999999999999999
2|--size|--size 64x-64
2|--size|--size 63x100
2|--size|--size 100x63
2|--size|--size 16385x100
2|--size|--size 100x16385
1|DISPLAY|--size 64x16384
1|DISPLAY|--size 16384x64
2|--fsaa|--fsaa 3
2|--passes|--benchmark --passes 0
2|--passes|--benchmark --passes -1
2|--warmup|--benchmark --warmup -5
2|--passes|--passes 2
2|--csv|--csv out.csv
2|--windowed|--fullscreen --windowed
2|--no-vsync|--vsync --no-vsync
2|--tolerance: 'abc' is not a number|--benchmark --baseline x.json --tolerance abc
2|--fixed-fps: '0' is out of range: 1 to 1000|--fixed-fps 0
2|--help takes no value|--help=foo
2|--fullscreen takes no value|--fullscreen=yes
2|'x' after --|--size 640x480 -- x
2|--path-rate requires --fixed-fps|--path-rate 60
2|--settings: cannot read $SF_TMP/missing: No such file|--settings $SF_TMP/missing
2|--settings: cannot read $SF_TMP/folder|--settings $SF_TMP/folder
2|--play|--play
2|--benchmark|--play $SF_TMP/two.path --benchmark $SF_TMP/two.path
1|missing.path|--benchmark $SF_TMP/missing.path
1|folder|--benchmark $SF_TMP/folder
1|pipe|--benchmark $SF_TMP/pipe
1|empty.path|--play $SF_TMP/empty.path
1|folder|--play $SF_TMP/folder
1|out.csv|--benchmark $SF_TMP/two.path --csv /proc/out.csv
1|folder|--benchmark $SF_TMP/two.path --csv $SF_TMP/folder
1|pipe|--benchmark $SF_TMP/two.path --csv $SF_TMP/pipe
1|x.json|--benchmark $SF_TMP/two.path --json $SF_TMP/nowhere/x.json
LIST

# A relative path is the user's, from the folder the program was started in.
( cd "$SF_TMP" && status=0 && env -u DISPLAY "$SF_PROGRAM" --benchmark missing.path 2>"$SF_TMP/err" ) || true
grep -q "$SF_TMP/missing.path" "$SF_TMP/err" || sf_fail "relative path not taken from the start folder: $(cat "$SF_TMP/err")"
sf_log "ok: all command-line checks"
