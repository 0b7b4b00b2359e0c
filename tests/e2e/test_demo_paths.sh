#!/usr/bin/env bash
# demorec records the poses of a flight driven with the arrow keys, demostop
# closes the file (whole 20-byte records, changing poses); demoplay loops it
# and logs one frame time a frame to demo.log, with a "[Beginning of demo]"
# line at the start of every pass.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

program="$(sf_private_program)"
path="$SF_TMP/flight.path"
log="$SF_TMP/demo.log" # beside the played file
sf_start "$program"
sf_wait_window

sf_key Tab
sf_console "demoplay $SF_TMP/missing.path"
sf_console "demorec $path"
sf_wait_until '[ -f "$path" ]' "$SF_WAIT" "demorec to make $path"
started=$(date +%s.%N)
sf_key Escape # the console closes; the keys reach the camera again
xdotool keydown Up; sleep 1.0; xdotool keyup Up
xdotool keydown Left; sleep 0.7; xdotool keyup Left
sf_key Tab
sf_console "demoplay $path" # refused while recording
sf_console "demostop"
flown=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }')
sf_console_sync # the file is closed
size=$(stat -c %s "$path")
[ "$size" -ge 40 ] || sf_fail "recording holds $size bytes"
[ $((size % 20)) = 0 ] || sf_fail "recording size $size is not a multiple of 20"
first="$(head -c 20 "$path" | od -An -tx1)"
last="$(tail -c 20 "$path" | od -An -tx1)"
[ "$first" != "$last" ] || sf_fail "the recorded poses do not change"
records=$((size / 20))
sf_log "recorded $records poses"

# A second recording of a camera that has not moved since still holds its
# pose: one record.
sf_console "demorec $SF_TMP/still.path"
sf_sync_frames 3 # frames go by with the camera still
sf_console "demostop"
sf_console_sync
[ "$(stat -c %s "$SF_TMP/still.path")" = 20 ] || sf_fail "a second recording lost its first pose"

sf_console "demoplay $path"
sf_console "demorec $SF_TMP/refused.path" # refused while playing
sf_console_sync
[ -e "$SF_TMP/refused.path" ] && sf_fail "demorec ran during playback"
sf_key Escape
# More than one pass: the log, written in blocks, shows a second beginning.
passes() { grep -c '^\[Beginning of demo\]' "$log" 2>/dev/null || true; }
sf_wait_until '[ "$(passes)" -ge 2 ]' 60 "a second pass in demo.log"
sf_key Tab
sf_console "demostop"
sf_console_sync
[ -f "$log" ] || sf_fail "no demo.log"

beginnings=$(grep -c '^\[Beginning of demo\]'$'\r''$' "$log" || true)
frames=$(grep -cE '^[0-9]+\.[0-9]{6}'$'\r''$' "$log" || true)
lines=$(wc -l <"$log")
[ "$beginnings" -ge 1 ] || sf_fail "no [Beginning of demo] line"
[ $((beginnings + frames)) = "$lines" ] || sf_fail "demo.log has lines of other kinds"
[ "$frames" -gt "$records" ] || sf_fail "only $frames frames for $records poses"
# Every pass but the last holds exactly one frame time per pose.
awk -v n="$records" '
    /^\[Beginning of demo\]/ { if (pass && count != n) bad = 1; pass++; count = 0; next }
    { count++ }
    END { if (!pass || count < 1 || count > n || bad) exit 1 }' "$log" ||
    sf_fail "passes of demo.log do not match $records poses"
sf_log "played $frames frames in $beginnings passes"

sf_console "quit"
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"

# The flight filmed at the rate it was recorded lasts as long as it was
# flown (the poses of frames with a still camera aside): one pass at 30 fps
# gives ceil(30 poses / rate) frames.
rate=$(awk -v p="$records" -v s="$flown" 'BEGIN { printf "%.0f", p / s }')
[ "$rate" -ge 1 ] || rate=1
timeout 120 "$SF_PROGRAM" --size 64x64 --fixed-fps 30 --play "$path" --path-rate "$rate" \
    --capture "$SF_TMP/film" >"$SF_TMP/film.out" 2>&1 || sf_fail "capture at --path-rate $rate: $(cat "$SF_TMP/film.out")"
filmed=$(ls "$SF_TMP/film" | grep -c "^frame[0-9]*\.png$")
want=$(( (30 * records + rate - 1) / rate ))
[ "$filmed" = "$want" ] || sf_fail "$records poses at $rate a second: $filmed frames, expected $want"
seconds=$(awk -v f="$filmed" 'BEGIN { printf "%.3f", f / 30 }')
sf_log "flown in $flown s, filmed $filmed frames: $seconds s at --path-rate $rate"
awk -v s="$seconds" -v f="$flown" 'BEGIN { exit !(s <= f + 0.2) }' || sf_fail "the film ($seconds s) is longer than the flight ($flown s)"
sf_log "ok"
