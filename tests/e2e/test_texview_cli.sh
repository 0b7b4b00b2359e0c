#!/usr/bin/env bash
# texview's command line: --help and --version; wrong values refused before
# any window with one line and status 2; --exec lines answered on stdout,
# a refused one ending the run with status 2; a pipe under a picture's name
# refused at once, never waited on; a run of --frames writes no settings,
# and the completion scripts offer its options.
. "$(dirname "$0")/lib.sh"
SF_NO_WM=1 sf_setup
TV="$SHADOWFOG_BUILD/bin/texview"
# Three mip-maps below the picture: four levels.
convert -size 64x32 gradient:red-blue -define dds:compression=dxt1 -define dds:mipmaps=3 "$SF_TMP/chain.dds"

# run STATUS OPTION...: texview's status is STATUS; its output in out and err.
run() {
    local want="$1" status=0
    shift
    timeout 60 "$TV" "$@" >"$SF_TMP/out" 2>"$SF_TMP/err" </dev/null || status=$?
    [ "$status" = "$want" ] || sf_fail "texview $*: status $status, not $want: $(cat "$SF_TMP/err")"
}

run 0 --help
for text in --level --channel --face --filter --zoom --capture --exec "Page Down" "channel NAME" "level N"; do
    grep -q -- "$text" "$SF_TMP/out" || sf_fail "--help does not name $text"
done
run 0 --version
grep -qx "texview [0-9.]*" "$SF_TMP/out" || sf_fail "--version: $(cat "$SF_TMP/out")"

# option | what the one line on stderr says
while IFS='|' read -r options said; do
    # shellcheck disable=SC2086 # the options are words
    run 2 $options "$SF_TMP/chain.dds"
    [ "$(wc -l <"$SF_TMP/err")" = 1 ] && grep -qF -- "$said" "$SF_TMP/err" ||
        sf_fail "texview $options: $(cat "$SF_TMP/err")"
    sf_log "ok: $options: $(cat "$SF_TMP/err")"
done <<'CASES'
--channel x|texview: --channel: 'x' is not one of rgba, rgb, r, g, b, a
--face side|texview: --face: 'side' is not one of +x, -x, +y, -y, +z, -z, cross
--filter cubic|texview: --filter: 'cubic' is not one of nearest, linear, mipmapped
--level 16|texview: --level: '16' is out of range: 0 to 15
--level 1.5|texview: --level: '1.5' is not a whole number
--zoom 0|texview: --zoom: '0' is out of range: 0.0625 to 64
--size 10x10|texview: --size: 10x10 is out of range: each side 64 to 16384
--size 4294967360x64|texview: --size: 4294967360x64 is out of range
--size 800|texview: --size: expected WIDTHxHEIGHT
--frames 0|texview: --frames: '0' is out of range
--bogus|texview: The following argument was not expected: --bogus
--settings /nonexistent/settings|texview: --settings: cannot read /nonexistent/settings: No such file or directory
CASES
[ ! -e "$HOME/.config/texview" ] || sf_fail "a refused command line left settings"

# Console lines: the rows' answers and refusals, and the picture's own range.
run 0 "$SF_TMP/chain.dds" --frames 1 --exec "zoom 2" --exec "channel a" --exec "level 2" --exec info
for line in "Zoom 2" "Showing alpha" "Level 2 (16 x 8)" "64 x 32, 4 levels" "DXT1 blocks" "1 of 1, in $SF_TMP"; do
    grep -qF "$line" "$SF_TMP/out" || sf_fail "--exec: no \"$line\" in: $(cat "$SF_TMP/out")"
done
# A file after an --exec line is a file to show, not another line.
run 0 --frames 1 --exec info "$SF_TMP/chain.dds"
grep -qF "64 x 32, 4 levels" "$SF_TMP/out" || sf_fail "--exec LINE FILE: $(cat "$SF_TMP/out" "$SF_TMP/err")"
run 2 "$SF_TMP/chain.dds" --frames 1 --exec "level 4"
grep -qF 'texview: --exec "level 4": level takes a mip level from 0 to 3' "$SF_TMP/err" ||
    sf_fail "level beyond the chain: $(cat "$SF_TMP/err")"
run 2 "$SF_TMP/chain.dds" --frames 1 --exec "face +x"
grep -qF "the picture shown is no cube map" "$SF_TMP/err" || sf_fail "face of a plain picture: $(cat "$SF_TMP/err")"
# open: a file or a folder at the console, also when none was named.
run 0 --frames 1 --exec "open $SF_TMP/chain.dds" --exec "level 3"
grep -qx "chain.dds" "$SF_TMP/out" && grep -qx "Level 3 (8 x 4)" "$SF_TMP/out" || sf_fail "open: $(cat "$SF_TMP/out")"
run 2 --frames 1 --exec "open $SF_TMP/missing"
grep -qF "texview: cannot show $SF_TMP/missing: No such file or directory" "$SF_TMP/err" ||
    sf_fail "open of a missing file: $(cat "$SF_TMP/err")"

# fit: the 64 x 32 picture in the 800 x 600 view of an unattended run.
run 0 "$SF_TMP/chain.dds" --frames 1 --exec fit --exec zoom
grep -qx "Zoom 12.5" "$SF_TMP/out" || sf_fail "fit: $(cat "$SF_TMP/out")"
[ ! -e "$HOME/.config/texview" ] || sf_fail "a run of --frames wrote settings: $(ls -R "$HOME/.config")"

# A pipe under a picture's name: refused at once (the timeout would say a wait).
mkfifo "$SF_TMP/pipe.png"
run 1 "$SF_TMP/pipe.png" --frames 1
grep -qF "texview: cannot show $SF_TMP/pipe.png: not a regular file" "$SF_TMP/err" ||
    sf_fail "a pipe: $(cat "$SF_TMP/err")"

# Completion: the options of --help, and file names for the pictures.
run 0 --completion bash
grep -q -- "--channel" "$SF_TMP/out" || sf_fail "the bash completion lacks --channel"
cp "$SF_TMP/out" "$SF_TMP/texview.bash"
words="$(bash -c '. "$1"; COMP_WORDS=(texview --cha); COMP_CWORD=1; COMP_LINE="texview --cha"; COMP_POINT=${#COMP_LINE}
    f="$(complete -p texview | sed -n "s/.*-F \([^ ]*\).*/\1/p")"; "$f" texview --cha texview; echo "${COMPREPLY[*]}"' _ "$SF_TMP/texview.bash")"
[ "$words" = "--channel" ] || sf_fail "bash completes --cha to: $words"
for shell in zsh fish; do
    run 0 --completion "$shell"
    grep -q -- "channel" "$SF_TMP/out" || sf_fail "the $shell completion lacks --channel"
done
sf_log "ok"
