#!/usr/bin/env bash
# --video: the frames through ffmpeg into H.264 (.mp4), VP9 (.webm) or a GIF,
# one frame of video per frame drawn, the run's record in the container's
# comment (where the format keeps metadata); without ffmpeg on the PATH one line and
# status 1 before any window; an ffmpeg that fails partway gives its last
# line of errors, status 1, and leaves no file behind, on a full disk too.
. "$(dirname "$0")/lib.sh"
sf_setup

video() { # file, more options...: status in $status
    local file="$1"
    shift
    status=0
    timeout 120 "$SF_PROGRAM" --size "${SIZE:-160x120}" --fixed-fps 30 --frames 45 --video "$file" "$@" \
        >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
}

# ending, codec, window, the video's width and height (H.264 pads an odd
# size to an even one)
for row in "mp4 h264 160x120 160,120" "webm vp9 160x120 160,120" "gif gif 160x120 160,120" \
    "mp4 h264 161x121 162,122"; do
    set -- $row
    SIZE=$3 video "$SF_TMP/flight.$1"
    [ "$status" = 0 ] || sf_fail ".$1 at $3: status $status: $(cat "$SF_TMP/err")"
    got="$(ffprobe -v error -count_frames -select_streams v:0 \
        -show_entries stream=codec_name,width,height,nb_read_frames -of csv=p=0 "$SF_TMP/flight.$1")"
    [ "$got" = "$2,$4,45" ] || sf_fail ".$1 at $3: ffprobe says $got, expected $2,$4,45"
    sf_log "ok: .$1 at $3 is $got"
    [ "$1" != gif ] && [ "$3" = 160x120 ] || continue # GIF keeps no metadata
    ffprobe -v error -show_entries format_tags -of json "$SF_TMP/flight.$1" >"$SF_TMP/tags.json"
    python3 - "$SF_TMP/tags.json" <<'PY' || sf_fail ".$1: no record in the metadata: $(cat "$SF_TMP/tags.json")"
import json, sys
tags = {k.lower(): v for k, v in json.load(open(sys.argv[1]))["format"]["tags"].items()}
record = json.loads(tags["comment"])
assert record["schema"] == 2 and record["window_sizes"] == [[160, 120]], record
assert record["fixed_fps"] == 30 and record["frames_planned"] == 45, record
assert record["renderer"] and record["technique"] and record["command_line"][-2] == "--video", record
PY
done
[ -z "$(ls -A "$SF_TMP" | grep '^\.shadowfog' || true)" ] || sf_fail "temporary files left: $(ls -A "$SF_TMP")"

# The H.264 video against the frames themselves, captured by the same run
# along the built-in flight: upright, in its colours, frame for frame, and
# close (an SSIM of 0.974 at this size; 0.95 or more passes, where frames
# upside down or with red and blue swapped give 0.62, one frame late 0.91).
SIZE=320x240 video "$SF_TMP/same.mp4" --play "$SHADOWFOG_BUILD/Textures/demo.path" --capture "$SF_TMP/same"
[ "$status" = 0 ] || sf_fail "video and capture: status $status: $(cat "$SF_TMP/err")"
ssim="$(ffmpeg -hide_banner -nostats -i "$SF_TMP/same.mp4" -framerate 30 -i "$SF_TMP/same/frame%06d.png" \
    -lavfi "[0:v]format=rgb24[v];[1:v]format=rgb24[f];[v][f]ssim" -f null - 2>&1 |
    sed -n 's/.*SSIM .* All:\([0-9.]*\).*/\1/p')"
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= 0.95 else 1)" "${ssim:-0}" ||
    sf_fail "the video is not the captured frames: SSIM ${ssim:-none}"
sf_log "ok: the video against the run's captured frames: SSIM $ssim"

# A mistyped camera path in a video run: status 2 before any frame, its
# answer on stderr, and no video of the wrong flight.
video "$SF_TMP/wrong.mp4" --exec "demoplay $SF_TMP/mistyped.path"
[ "$status" = 2 ] || sf_fail "a mistyped demoplay: status $status: $(cat "$SF_TMP/err")"
grep -q "Error playing demo: $SF_TMP/mistyped.path: No such file or directory" "$SF_TMP/err" ||
    sf_fail "a mistyped demoplay: $(cat "$SF_TMP/err")"
! grep -q "stopped after" "$SF_TMP/err" || sf_fail "a mistyped demoplay: $(cat "$SF_TMP/err")"
[ ! -e "$SF_TMP/wrong.mp4" ] && [ -z "$(ls -A "$SF_TMP" | grep '^\.shadowfog' || true)" ] ||
    sf_fail "a mistyped demoplay left a video: $(ls -A "$SF_TMP")"
sf_log "ok: a mistyped demoplay ends the video run with status 2"

# No ffmpeg: said before the window system is even asked (no display here).
status=0
env -u DISPLAY PATH="$SF_TMP/nothing" "$SF_PROGRAM" --fixed-fps 30 --video "$SF_TMP/none.mp4" \
    >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
[ "$status" = 1 ] || sf_fail "no ffmpeg: status $status: $(cat "$SF_TMP/err")"
[ "$(wc -l <"$SF_TMP/err")" = 1 ] && grep -q "ffmpeg" "$SF_TMP/err" ||
    sf_fail "no ffmpeg: not one line about it: $(cat "$SF_TMP/err")"
[ ! -e "$SF_TMP/none.mp4" ] || sf_fail "no ffmpeg, yet a file"
sf_log "ok: without ffmpeg: $(cat "$SF_TMP/err")"

# An ffmpeg that writes part of a file, says why it gives up and fails.
mkdir -p "$SF_TMP/fake"
cat >"$SF_TMP/fake/ffmpeg" <<'SH'
#!/bin/sh
for last; do :; done
head -c 100000 >"$last"
echo "some warning" >&2
echo "Error writing trailer: No space left on device" >&2
exit 1
SH
chmod +x "$SF_TMP/fake/ffmpeg"
echo "the old video" >"$SF_TMP/kept.mp4"
PATH="$SF_TMP/fake:$PATH" video "$SF_TMP/kept.mp4"
[ "$status" = 1 ] || sf_fail "failing ffmpeg: status $status: $(cat "$SF_TMP/err")"
grep -q "ffmpeg failed: Error writing trailer: No space left on device" "$SF_TMP/err" ||
    sf_fail "failing ffmpeg: its last line is not said: $(cat "$SF_TMP/err")"
[ "$(cat "$SF_TMP/kept.mp4")" = "the old video" ] || sf_fail "the file there before was lost"
[ -z "$(ls -A "$SF_TMP" | grep '^\.shadowfog' || true)" ] || sf_fail "the partial video was left: $(ls -A "$SF_TMP")"
PATH="$SF_TMP/fake:$PATH" video "$SF_TMP/new.webm"
[ "$status" = 1 ] && [ ! -e "$SF_TMP/new.webm" ] || sf_fail "failing ffmpeg: status $status, or a partial new.webm"
sf_log "ok: a failing ffmpeg: $(cat "$SF_TMP/err")"

# A full disk: ffmpeg's own words about it are said (its error log is not
# kept in the full folder), the run ends with status 1, and the folder holds
# only what it held. The disk is a small memory file system of a mount
# namespace of this run alone.
if unshare -m true 2>/dev/null; then
    full="$SF_TMP/full"
    mkdir -p "$full"
    status=0
    unshare -m sh -c 'mount -t tmpfs -o size=128k tmpfs "$1" || exit 77
        cat /dev/zero >"$1/filler" 2>/dev/null
        status=0
        "$2" --size 160x120 --fixed-fps 30 --frames 45 --video "$1/flight.mp4" || status=$?
        ls -A "$1" >"$3"
        exit $status' \
        sh "$full" "$SF_PROGRAM" "$SF_TMP/left" >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
    if [ "$status" = 77 ]; then
        sf_log "no tmpfs to fill here: the full disk is not tried"
    else
        [ "$status" = 1 ] || sf_fail "full disk: status $status: $(cat "$SF_TMP/err")"
        grep -q "^shadowfog: ffmpeg failed: .*No space left on device" "$SF_TMP/err" ||
            sf_fail "full disk: ffmpeg's last line is not said: $(cat "$SF_TMP/err")"
        [ "$(cat "$SF_TMP/left")" = filler ] || sf_fail "full disk: left in the folder: $(cat "$SF_TMP/left")"
        sf_log "ok: a full disk: $(tail -n1 "$SF_TMP/err")"
    fi
fi
