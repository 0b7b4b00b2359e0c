#!/usr/bin/env bash
# --video with an ffmpeg that hangs ends all the same. One that stops reading
# holds the frame loop and the writer on a full pipe; one that takes every
# frame and never ends holds the end of the run. SIGTERM, SIGINT and SIGHUP
# end either at once, as any stopped run ends (status 130), stop ffmpeg and
# leave no video nor temporary; without a signal a never-ending ffmpeg gets
# 30 s, said on stderr, then SIGTERM and SIGKILL, and the run status 1. A
# signal to a run whose ffmpeg is well still keeps the video made so far.
. "$(dirname "$0")/lib.sh"
sf_setup

# Fake ffmpegs: each writes its process id into $SF_FAKE_MARK when it has
# got where it hangs (the pid stays through exec).
fake() { # name, body
    mkdir -p "$SF_TMP/$1"
    printf '#!/bin/sh\n%s\n' "$2" >"$SF_TMP/$1/ffmpeg"
    chmod +x "$SF_TMP/$1/ffmpeg"
}
fake deaf_reader 'echo $$ >"$SF_FAKE_MARK"; exec sleep 100000'
fake endless 'cat >/dev/null; echo $$ >"$SF_FAKE_MARK"; exec sleep 100000'
fake endless_ignoring_term "trap '' TERM; cat >/dev/null; echo \$\$ >\"\$SF_FAKE_MARK\"; exec sleep 100000"
export SF_FAKE_MARK="$SF_TMP/fake.pid"

# A job started in the background of a script has SIGINT ignored, and the
# program keeps what it was started with: given back, as a terminal has it.
start_video() { # fake folder, file, frames
    rm -f "$SF_FAKE_MARK"
    PATH="$SF_TMP/$1:$PATH" sf_start env --default-signal=INT "$SF_PROGRAM" --size 160x120 \
        --fixed-fps 30 --frames "$3" --video "$2"
}

# Bytes waiting in the pipe into process $1's standard input.
pipe_fill() {
    python3 - "$1" <<'PY'
import fcntl, os, struct, sys, termios
fd = os.open("/proc/%s/fd/0" % sys.argv[1], os.O_RDONLY | os.O_NONBLOCK)
print(struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0])
PY
}

# The main thread waits on a lock or a condition (futex) rather than drawing.
main_thread_waits() { [ "$(cut -d' ' -f1 "/proc/$SF_PID/task/$SF_PID/syscall" 2>/dev/null)" = 202 ]; }

# Sends the signal, waits for the end; the time it took in $took (ms).
stop_with() { # signal
    local t0
    t0=$(date +%s%N)
    kill -"$1" "$SF_PID"
    sf_wait_exit 20
    took=$((($(date +%s%N) - t0) / 1000000))
}

check_nothing_left() { # what, file
    local fakepid
    fakepid="$(cat "$SF_FAKE_MARK")"
    sf_wait_until '! kill -0 "$fakepid" 2>/dev/null' 5 "$1: the fake ffmpeg $fakepid to be stopped"
    [ ! -e "$2" ] || sf_fail "$1: a video was left at $2"
    [ -z "$(ls -A "$SF_TMP" | grep -e '\.sf-tmp\.' -e '^\.shadowfog' || true)" ] ||
        sf_fail "$1: temporaries left: $(ls -A "$SF_TMP")"
}

# Bounds far above what a stop takes (well under a second) and far below a
# hang: the machine may be loaded.
STOP_BOUND_MS=5000

# A run stopped by a signal: status 130 within the bound, said on stderr
# (the line given, a pattern), and no video or temporary of it left.
expect_stopped() {
    local what="$1" video="$2" said="$3"
    [ "$SF_STATUS" = 130 ] || sf_fail "$what: status $SF_STATUS, expected 130"
    [ "$took" -lt "$STOP_BOUND_MS" ] || sf_fail "$what: took $took ms to end"
    grep -q "$said" "$SF_TMP/program.err" || sf_fail "$what: not said: $(cat "$SF_TMP/program.err")"
    check_nothing_left "$what" "$video"
}

for sig in TERM INT HUP; do
    what="ffmpeg that stops reading, SIG$sig"
    start_video deaf_reader "$SF_TMP/stall.mp4" 100000
    sf_wait_until '[ -s "$SF_FAKE_MARK" ]' "$SF_WAIT" "$what: the fake ffmpeg to start"
    fakepid="$(cat "$SF_FAKE_MARK")"
    # Full (a frame of 160 x 120 is 57600 bytes, more than the pipe holds
    # besides): the writer cannot hand over a frame, and the loop waits.
    sf_wait_until '[ "$(pipe_fill "$fakepid")" -ge 57600 ] && main_thread_waits' "$SF_WAIT" \
        "$what: the pipe to fill and the frame loop to wait"
    stop_with "$sig"
    expect_stopped "$what" "$SF_TMP/stall.mp4" "^shadowfog: stopped after [0-9]* of 100000 frames$"
    sf_log "ok: $what ended in $took ms: $(tr '\n' '|' <"$SF_TMP/program.err")"

    what="ffmpeg that never ends, SIG$sig"
    start_video endless "$SF_TMP/endless.mp4" 20
    sf_wait_until 'grep -q "waiting for ffmpeg to finish the video (30 s at most)" "$SF_TMP/program.err"' \
        "$SF_WAIT" "$what: the line that ffmpeg is waited for"
    [ -s "$SF_FAKE_MARK" ] || sf_fail "$what: the fake did not get all frames"
    stop_with "$sig"
    expect_stopped "$what" "$SF_TMP/endless.mp4" "^shadowfog: stopped before ffmpeg had finished the video$"
    sf_log "ok: $what ended in $took ms"
done

# No signal: 30 s, then SIGTERM, which this one ignores, then SIGKILL.
what="ffmpeg that never ends nor takes SIGTERM"
start_video endless_ignoring_term "$SF_TMP/late.mp4" 5
sf_wait_exit 90
[ "$SF_STATUS" = 1 ] || sf_fail "$what: status $SF_STATUS, expected 1"
grep -q "waiting for ffmpeg to finish the video (30 s at most)" "$SF_TMP/program.err" &&
    grep -q "^shadowfog: ffmpeg did not finish within 30 s$" "$SF_TMP/program.err" ||
    sf_fail "$what: not said: $(cat "$SF_TMP/program.err")"
check_nothing_left "$what" "$SF_TMP/late.mp4"
sf_log "ok: $what: $(tr '\n' '|' <"$SF_TMP/program.err")"

# A well ffmpeg, stopped partway: the frames so far make the video.
if command -v ffprobe >/dev/null; then
    sf_start env --default-signal=INT "$SF_PROGRAM" --size 160x120 --fixed-fps 30 --frames 100000 \
        --video "$SF_TMP/part.webm"
    sf_wait_until '[ -n "$(find "$SF_TMP" -maxdepth 1 -name ".part.webm.sf-tmp.*" -size +20k)" ]' \
        "$SF_WAIT" "the partial video to grow"
    stop_with INT
    [ "$SF_STATUS" = 130 ] || sf_fail "well ffmpeg, SIGINT: status $SF_STATUS: $(cat "$SF_TMP/program.err")"
    frames="$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
        -of csv=p=0 "$SF_TMP/part.webm")"
    [ "$frames" -gt 0 ] || sf_fail "well ffmpeg, SIGINT: the video holds '$frames' frames"
    sf_log "ok: a well ffmpeg stopped by SIGINT kept $frames frames in $took ms"
fi
