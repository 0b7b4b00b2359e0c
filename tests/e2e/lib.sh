# Shared helpers of the end-to-end scripts. Source it, then call sf_setup:
# every script gets a fresh HOME in a temporary folder and an X server of its
# own with a window manager on it, as a user's desktop has, so scripts can run
# side by side. SF_WM names the manager: openbox (the default), fluxbox, icewm
# or xfwm4; a script run under one that is not installed says so and exits
# with SF_SKIP_STATUS, which the test run counts as skipped. SF_NO_WM=1
# before sf_setup leaves the server bare, for what only a bare server shows;
# sf_setup_weston puts weston on it instead (a Wayland desktop, with Xwayland).
# The pointer moves and clicks through XTest (xte), as a real mouse does.
# Everything started here is stopped when the script exits.
#
# Scripts wait for what they check (sf_wait_until), never a fixed time: they
# must pass on a loaded machine.

set -euo pipefail

: "${SHADOWFOG_BUILD:?SHADOWFOG_BUILD must name the build folder}"
SF_PROGRAM="$SHADOWFOG_BUILD/bin/shadowfog"
SF_TMP=""
SF_XVFB_PID=""
SF_XVFB_DISPLAY=""
SF_WESTON_PID=""
SF_XWAYLAND_DISPLAY=""
SF_WM_PID=""
SF_PID=""
SF_WINDOW=""
SF_WM="${SF_WM:-openbox}"
SF_SKIP_STATUS=77
# How long a wait for what a script checks may take, in seconds: a bound for
# a loaded machine, reached only when the thing never comes.
SF_WAIT="${SF_WAIT:-30}"

sf_log() { echo "[$(date +%H:%M:%S)] $*" >&2; }
# Fails the script; the exit trap then puts into the log what the program,
# the window manager and the screen show (sf_report).
sf_fail() {
    sf_log "FAIL: $*"
    exit 1
}

# Ends the script as skipped: what it needs cannot be had here.
sf_skip() {
    sf_log "SKIP: $*"
    exit "$SF_SKIP_STATUS"
}

# sf_wait_until 'CONDITION' [SECONDS] [WHAT]: evaluates the shell condition
# every tenth of a second until it holds, for at most SECONDS (SF_WAIT, of
# the wall clock however busy the machine is); fails the script saying what
# it waited for (WHAT, or the condition itself) when it never does.
# The condition sees the caller's variables, but not its arguments: $1 there
# is the condition itself.
sf_wait_until() {
    sf_poll_until "$1" "${2:-$SF_WAIT}" || sf_fail "waited ${2:-$SF_WAIT} s for: ${3:-$1}"
}

# The same without failing: status 1 when the condition did not come true.
sf_poll_until() {
    local _sf_deadline
    _sf_deadline=$(($(date +%s%N) + $(awk -v s="${2:-$SF_WAIT}" 'BEGIN { printf "%.0f", s * 1e9 }')))
    until eval "$1"; do
        [ "$(date +%s%N)" -lt "$_sf_deadline" ] || return 1
        sleep 0.1
    done
}

# True while process $1 lives: a zombie has ended.
sf_alive() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    stat="${stat##*) }"
    [ "${stat%% *}" != Z ]
}

# True while a process of group $1 lives.
sf_group_alive() {
    local f stat fields
    for f in /proc/[0-9]*/stat; do
        read -r stat 2>/dev/null <"$f" || continue
        read -ra fields <<<"${stat##*) }"
        [ "${fields[2]}" = "$1" ] && [ "${fields[0]}" != Z ] && return 0
    done
    return 1
}

# The process group of process $1.
sf_pgid() {
    local stat fields
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
    read -ra fields <<<"${stat##*) }"
    echo "${fields[2]}"
}

# sf_stop PID WHAT [group]: ends a process started here (with the group it
# leads, given "group"), bounded whatever it does: SIGTERM, at most 5 s for it
# to go, then SIGKILL and at most 2 s more; reaps it.
sf_stop() {
    local pid="$1" what="$2" alive=sf_alive target="$1"
    [ -n "$pid" ] || return 0
    if [ "${3:-}" = group ]; then
        alive=sf_group_alive
        target="-$pid"
    fi
    kill -TERM -- "$target" 2>/dev/null || true
    if ! sf_poll_until "! $alive $pid" 5; then
        sf_log "$what did not end within 5 s of SIGTERM: SIGKILL"
        kill -KILL -- "$target" 2>/dev/null || true
        sf_poll_until "! $alive $pid" 2 || sf_log "$what lives on after SIGKILL"
    fi
    # Gone, so this returns at once (a child not ours is no job: no wait).
    sf_alive "$pid" || wait "$pid" 2>/dev/null || true
}

# Puts into the log what a failing script met: the window list, whether the
# program still ran, its output, the window manager's last lines and the
# settings. Stops the program on the way, so its last words are in.
sf_report() {
    [ -n "$SF_TMP" ] || return 0
    local display
    for display in "$SF_XVFB_DISPLAY" "$SF_XWAYLAND_DISPLAY"; do
        [ -n "$display" ] || continue
        echo "--- windows on $display (xwininfo -root -tree)" >&2
        timeout 5 xwininfo -display "$display" -root -tree >&2 2>&1 || echo "(no answer)" >&2
    done
    if [ -n "$SF_PID" ]; then
        if sf_alive "$SF_PID"; then
            echo "--- the program (pid $SF_PID) was still running:" \
                "$(tr '\0' ' ' <"/proc/$SF_PID/cmdline" 2>/dev/null)" >&2
            sf_report_running
            sf_stop "$SF_PID" "the program"
        else
            local status=0
            wait "$SF_PID" 2>/dev/null || status=$?
            echo "--- the program (pid $SF_PID) had ended, status $status" >&2
        fi
        SF_PID=""
    fi
    local f
    for f in "$SF_TMP"/program.err "$SF_TMP"/program.out; do
        [ -s "$f" ] && { echo "--- $f (last 100 lines)" >&2; tail -n 100 "$f" >&2; }
    done
    # (fluxbox names every resource it does not find in a fresh home.)
    [ -s "$SF_TMP/wm.log" ] && {
        echo "--- $SF_WM's output (last 40 lines)" >&2
        grep -v -e '^Failed to read: session\.' -e '^Setting default value$' "$SF_TMP/wm.log" | tail -n 40 >&2
    }
    [ -s "$SF_TMP/weston.log" ] && { echo "--- weston's log (last 40 lines)" >&2; tail -n 40 "$SF_TMP/weston.log" >&2; }
    [ -f "$(sf_settings_file)" ] && { echo "--- settings" >&2; cat "$(sf_settings_file)" >&2; }
    echo "---" >&2
}

# Whether the running program still draws (its window's picture changes
# within 2 s: the scene moves in every frame) and, where gdb is installed,
# where its main thread is: a hung program and a busy one look alike from
# outside.
sf_report_running() {
    local sum before
    if [ -n "$SF_WINDOW" ] && xwininfo -id "$SF_WINDOW" >/dev/null 2>&1; then
        before="$(SF_WINDOW="$SF_WINDOW" sf_frame_sum)"
        if sf_poll_until 'sum="$(sf_frame_sum)"; [ -n "$sum" ] && [ "$sum" != "$before" ]' 2; then
            echo "(its window $SF_WINDOW still draws frames)" >&2
        else
            echo "(its window $SF_WINDOW drew no frame in 2 s)" >&2
        fi
    fi
    command -v gdb >/dev/null || return 0
    echo "--- where its main thread is" >&2
    timeout 20 gdb -p "$SF_PID" -batch -ex "thread apply 1 bt 25" 2>/dev/null |
        grep -E '^#' | sed 's/ (.*) at / at /' >&2 || true
}

# The exit trap: reports a failure (not a skip), then stops what was started
# here, each with a bound: the program, whatever else the script left running,
# the window manager or weston with their helpers, the X server.
sf_cleanup() {
    local status="${1:-$?}" job
    trap - EXIT
    set +e
    [ "$status" = 0 ] || [ "$status" = "$SF_SKIP_STATUS" ] || {
        sf_log "the script ends with status $status"
        sf_report
    }
    sf_stop "$SF_PID" "the program"
    for job in $(jobs -p); do
        case "$job" in "$SF_WM_PID" | "$SF_WESTON_PID" | "$SF_XVFB_PID") continue ;; esac
        sf_stop "$job" "process $job"
    done
    # The manager leads a process group of its own, with its helpers; so
    # does weston, with Xwayland and its shell's clients.
    sf_stop "$SF_WM_PID" "$SF_WM" group
    sf_stop "$SF_WESTON_PID" "weston" group
    sf_stop "$SF_XVFB_PID" "Xvfb"
    [ -n "$SF_TMP" ] && rm -rf "$SF_TMP"
    exit "$status"
}

# The script's temporary folder, removed at exit, with a fresh HOME in it.
sf_fresh_home() {
    [ -x "$SF_PROGRAM" ] || sf_fail "no program at $SF_PROGRAM"
    SF_TMP="$(mktemp -d /tmp/sf_e2e_XXXXXX)"
    trap sf_cleanup EXIT
    # A script stopped by a signal cleans up too.
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
    export HOME="$SF_TMP/home"
    mkdir -p "$HOME"
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
}

# Fresh HOME and a private X server (1280 x 1024, 24 bits, unless SF_SCREEN
# says otherwise) on a free display.
sf_setup() {
    sf_fresh_home
    local fifo="$SF_TMP/displayfd"
    # A black root (-br), so a window not yet drawn shows one flat colour.
    local screen="${SF_SCREEN:-1280x1024x24}"
    # Under weston the screen is weston's output, a window of this X server
    # with room around it for the pointer to enter.
    [ "${SF_WM:-}" = weston ] && [ "${SF_NO_WM:-0}" != 1 ] &&
        screen="$(echo "$screen" | awk -Fx '{print $1 + 16 "x" $2 + 16 "x" $3}')"
    Xvfb -displayfd 3 -br -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" \
        >"$SF_TMP/xvfb.log" 2>&1 &
    SF_XVFB_PID=$!
    sf_wait_until '[ -s "$fifo" ] || ! kill -0 "$SF_XVFB_PID" 2>/dev/null' "$SF_WAIT" "Xvfb's display number"
    [ -s "$fifo" ] || sf_fail "Xvfb did not start: $(cat "$SF_TMP/xvfb.log")"
    SF_XVFB_DISPLAY=":$(head -n1 "$fifo" | tr -d '[:space:]')"
    export DISPLAY="$SF_XVFB_DISPLAY"
    sf_log "X server on $DISPLAY, HOME=$HOME"
    [ "${SF_NO_WM:-0}" = 1 ] && return 0
    if [ "${SF_WM:-}" = weston ]; then
        sf_weston_desktop
    else
        sf_start_wm
    fi
}

# The command line of each window manager SF_WM may name. xfwm4 keeps its
# settings behind a session bus, so it gets one of its own.
sf_wm_command() {
    case "$1" in
    openbox) echo "openbox --sm-disable" ;;
    fluxbox) echo "fluxbox" ;;
    icewm) echo "icewm" ;;
    xfwm4) echo "dbus-run-session -- xfwm4 --compositor=off --sm-client-disable" ;;
    *) return 1 ;;
    esac
}

# True once a window manager has taken the screen.
sf_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Starts SF_WM on the display, in a process group of its own, and waits
# until it manages windows; skips the script when it is not installed.
sf_start_wm() {
    local command
    command="$(sf_wm_command "$SF_WM")" ||
        sf_fail "SF_WM=$SF_WM: not a window manager these scripts know (openbox, fluxbox, icewm, xfwm4)"
    command -v "$SF_WM" >/dev/null || sf_skip "$SF_WM is not installed"
    # fluxbox sets its style's wallpaper at start, and where that fails
    # (no picture tool it likes) says so in a box over the middle of the
    # screen: the style's background is left alone instead.
    if [ "$SF_WM" = fluxbox ]; then
        mkdir -p "$HOME/.fluxbox"
        echo "background: none" >"$HOME/.fluxbox/overlay"
    fi
    # shellcheck disable=SC2086
    NO_AT_BRIDGE=1 setsid $command >"$SF_TMP/wm.log" 2>&1 &
    SF_WM_PID=$!
    # Until setsid has made it the leader of its group, a signal to the
    # group would miss it.
    sf_wait_until '[ "$(sf_pgid "$SF_WM_PID")" = "$SF_WM_PID" ] || ! sf_alive "$SF_WM_PID"' 10 \
        "$SF_WM to lead a process group of its own"
    sf_wait_until 'sf_wm_running || ! kill -0 "$SF_WM_PID" 2>/dev/null' "$SF_WAIT" "$SF_WM to take the screen"
    sf_wm_running || sf_fail "$SF_WM did not start: $(cat "$SF_TMP/wm.log")"
    sf_log "$SF_WM running"
}

# Wayland: weston, drawing into a window of the script's own X server (its
# X11 back end), with Xwayland for X programs. sf_setup_weston [W H] makes a
# bare X server and starts weston on it with an output of W x H (default
# 1024 x 768, less than the X screen, so a window the size of weston's output
# is not one of the X screen), or skips the script when weston or Xwayland is
# not installed. Then sf_use_wayland or sf_use_xwayland sets the environment
# the program (started after it) runs in. SF_XVFB_DISPLAY stays the X server
# weston draws on: what weston shows is there, in its window.
sf_setup_weston() {
    command -v weston >/dev/null || sf_skip "weston is not installed"
    command -v Xwayland >/dev/null || sf_skip "Xwayland is not installed"
    SF_NO_WM=1 sf_setup
    sf_start_weston "${1:-1024}" "${2:-768}"
}

sf_start_weston() {
    local width="$1" height="$2" log="$SF_TMP/weston.log"
    SF_WESTON_WIDTH="$width"
    SF_WESTON_HEIGHT="$height"
    # Weston's socket, lock and Xwayland's authority live in a runtime
    # folder of the script's own, private as a session's is.
    export XDG_RUNTIME_DIR="$SF_TMP/runtime"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    SF_WESTON_SOCKET="wayland-sf"
    setsid weston --backend=x11-backend.so --xwayland --socket="$SF_WESTON_SOCKET" \
        --width="$width" --height="$height" --no-config --log="$log" </dev/null >"$SF_TMP/weston.out" 2>&1 &
    SF_WESTON_PID=$!
    sf_wait_until '[ "$(sf_pgid "$SF_WESTON_PID")" = "$SF_WESTON_PID" ] || ! sf_alive "$SF_WESTON_PID"' 10 \
        "weston to lead a process group of its own"
    sf_wait_until '[ -S "$XDG_RUNTIME_DIR/$SF_WESTON_SOCKET" ] && grep -q "xserver listening on display :" "$log" ||
        ! sf_alive "$SF_WESTON_PID"' "$SF_WAIT" "weston's Wayland socket and Xwayland's display number"
    sf_alive "$SF_WESTON_PID" || sf_fail "weston did not start: $(tail -n 20 "$log" "$SF_TMP/weston.out")"
    SF_XWAYLAND_DISPLAY="$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | head -n1)"
    # Weston starts Xwayland when the first X program connects; this first
    # one waits until it answers and weston's X window manager runs on it.
    sf_wait_until 'DISPLAY="$SF_XWAYLAND_DISPLAY" sf_xwayland_managed || ! sf_alive "$SF_WESTON_PID"' "$SF_WAIT" \
        "Xwayland on $SF_XWAYLAND_DISPLAY with weston's window manager"
    sf_alive "$SF_WESTON_PID" || sf_fail "weston ended: $(tail -n 20 "$log")"
    # Weston follows the pointer only once it has entered its window: from
    # outside the output into its middle, as a hand would.
    DISPLAY="$SF_XVFB_DISPLAY" command xte "mousemove $((width + 8)) $((height + 8))" \
        "mousemove $((width / 2)) $((height / 2))"
    sf_log "weston on $SF_XVFB_DISPLAY: Wayland display $SF_WESTON_SOCKET, Xwayland on $SF_XWAYLAND_DISPLAY"
}

# SF_WM=weston: a desktop script runs on weston's Xwayland with weston's
# window manager, as on a Wayland desktop, on an output of the screen's size
# (SF_SCREEN). The script's X tools look at Xwayland; what a user's hands do
# (keys and the pointer, through XTest) goes to the X server weston reads
# its input from.
sf_weston_desktop() {
    command -v weston >/dev/null || sf_skip "weston is not installed"
    command -v Xwayland >/dev/null || sf_skip "Xwayland is not installed"
    local size="${SF_SCREEN:-1280x1024x24}"
    sf_start_weston "$(echo "$size" | cut -dx -f1)" "$(echo "$size" | cut -dx -f2)"
    sf_use_xwayland
    SF_INPUT_DISPLAY="$SF_XVFB_DISPLAY"
}

# Input through XTest to SF_INPUT_DISPLAY where it is set (weston's X
# server), else to DISPLAY; xdotool's other commands look at DISPLAY.
xte() { DISPLAY="${SF_INPUT_DISPLAY:-$DISPLAY}" command xte "$@"; }
xdotool() {
    case "$1" in
    key | keydown | keyup | type | mousemove | mousedown | mouseup | click | getmouselocation)
        DISPLAY="${SF_INPUT_DISPLAY:-$DISPLAY}" command xdotool "$@" ;;
    *) command xdotool "$@" ;;
    esac
}

# True once the X server on DISPLAY answers within 5 s and a window manager
# has taken it.
sf_xwayland_managed() {
    timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# The program talks Wayland to weston: no X display at all, so nothing of it
# can go to X unseen.
sf_use_wayland() {
    export WAYLAND_DISPLAY="$SF_WESTON_SOCKET" SDL_VIDEODRIVER=wayland
    unset DISPLAY
}

# The program, and the X tools of the script, talk X to Xwayland.
sf_use_xwayland() {
    export DISPLAY="$SF_XWAYLAND_DISPLAY"
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}

sf_settings_file() { echo "$HOME/.config/Ravlo/settings"; }

# Writes settings lines (dword "Name" value, ...) before the program starts.
sf_write_settings() {
    mkdir -p "$HOME/.config/Ravlo"
    printf '%s\n' "$@" >"$(sf_settings_file)"
}

# The stored number of a value, empty when absent.
sf_setting() {
    local file
    file="$(sf_settings_file)"
    [ -f "$file" ] || return 0
    grep -i "^dword \"$1\" " "$file" | tail -n1 | awk '{print $3}'
}

# Waits (at most SF_WAIT seconds) for stored value $1 to be $2.
sf_expect_setting() {
    local name="$1" want="$2" got
    sf_poll_until '[ "$(sf_setting "$name")" = "$want" ]' "$SF_WAIT" || true
    got="$(sf_setting "$name")"
    [ "$got" = "$want" ] || sf_fail "setting $name is '$got', expected '$want'"
    sf_log "setting $name = $got"
}

# Starts a program (shadowfog by default) in the background.
sf_start() {
    local program="${1:-$SF_PROGRAM}"
    shift || true
    "$program" "$@" >"$SF_TMP/program.out" 2>"$SF_TMP/program.err" &
    SF_PID=$!
}

# Waits (at most $1 seconds, default SF_WAIT) for the "Render" window to
# show and focuses it. A full-screen start shows a window before its pixel
# format is set and then replaces it, so the one that stays is taken.
sf_wait_window() {
    local limit="${1:-$SF_WAIT}" again i
    SF_WINDOW=""
    sf_poll_until 'SF_WINDOW="$(sf_shown_render_windows | tail -n1)"; [ -n "$SF_WINDOW" ]' "$limit" ||
        sf_fail "no Render window shown within $limit s"
    for i in 1 2 3 4 5; do
        sleep 0.3
        again="$(sf_shown_render_windows | tail -n1)"
        { [ -z "$again" ] || [ "$again" = "$SF_WINDOW" ]; } && break
        SF_WINDOW="$again"
    done
    sf_focus
}

# The ids of the windows titled "Render". A search that meets a window going
# away as it looks fails; the next one is asked again.
sf_render_windows() { xdotool search --name '^Render$' 2>/dev/null || true; }
# The same of those that are shown (mapped, on a shown parent).
sf_shown_render_windows() { xdotool search --onlyvisible --name '^Render$' 2>/dev/null || true; }

# A camera path file $1 of $2 poses along a straight line through the room,
# 20 units apart, all looking the same way.
sf_write_line_path() {
    python3 - "$1" "$2" <<'PY'
import struct, sys
with open(sys.argv[1], "wb") as f:
    for i in range(int(sys.argv[2])):
        f.write(struct.pack("<5f", 400.0 - 20.0 * i, -100.0, -300.0, 0.0, 0.8))
PY
}

# The pixels of window $2 (default the program's; "root" for the screen)
# into the file $1 as xwd, which convert and compare read as xwd:$1: many
# times quicker than import, which makes a PNG.
sf_grab() {
    if [ "${2:-}" = root ]; then
        # The screen as shown: under weston, what it draws into its X server.
        DISPLAY="${SF_INPUT_DISPLAY:-$DISPLAY}" xwd -silent -root >"$1" 2>/dev/null
    else
        xwd -silent -id "${2:-$SF_WINDOW}" >"$1" 2>/dev/null
    fi
}

# True once the window shows a drawn frame: its picture is not one flat
# colour, as it is before the first frame (the root is black).
sf_window_drawn() {
    sf_grab "$SF_TMP/drawn.xwd" &&
        [ "$(convert "xwd:$SF_TMP/drawn.xwd" -format '%[fx:standard_deviation > 0.02]' info: 2>/dev/null)" = 1 ]
}

# Waits (at most $1 seconds, default SF_WAIT) for the window's first frame.
sf_wait_drawn() { sf_wait_until sf_window_drawn "${1:-$SF_WAIT}" "a drawn frame in window $SF_WINDOW"; }

# Starts the program and waits for its window and its first frame.
# Pixels of light-grey text (of menus, dialogs, boxes) in the window's area
# $3 x $4 at $1,$2: the fogged room is orange whatever the light does, so a
# count near 0 is the room alone. Keep the frame counter (top left) out.
sf_text_pixels() {
    sf_grab "$SF_TMP/text.xwd" &&
        convert "xwd:$SF_TMP/text.xwd" -crop "${3}x${4}+${1}+${2}" +repage \
            \( -clone 0 -channel R -separate +channel \) \( -clone 0 -channel B -separate +channel \) \
            \( -clone 1,2 -compose difference -composite -threshold 5% -negate \) \
            \( -clone 1 -threshold 60% \) -delete 0-2 -compose multiply -composite \
            -format '%[fx:int(mean*w*h)]' info: 2>/dev/null
}

sf_start_window() {
    sf_start "$@"
    sf_wait_window
    sf_wait_drawn
}

# Waits until the window has shown $1 (default 2) more frames: the scene moves
# in every frame (the light wanders), so each one is a new picture. As every
# frame takes the input queued before it, after two of them the program has
# handled all input sent before this call. (xwd: a window's pixels, quickly.)
sf_sync_frames() {
    local n="${1:-2}" i frame
    frame="$(sf_frame_sum)"
    if [ -z "$frame" ]; then
        xwininfo -id "$SF_WINDOW" >/dev/null 2>&1 || return 0 # gone already
        sf_fail "cannot read the pixels of window $SF_WINDOW"
    fi
    for i in $(seq 1 "$n"); do
        sf_wait_until 'sf_new_frame_shown' "$SF_WAIT" "frame $i of $n more in window $SF_WINDOW"
    done
}
# The checksum of the window's pixels; nothing when they cannot be read.
sf_frame_sum() {
    local sum
    sum="$(xwd -silent -id "$SF_WINDOW" 2>/dev/null | cksum)" || return 0
    echo "${sum%% *}"
}
# True when the window shows another picture than $frame, which it then is,
# or is gone (made again, or closed), which takes every input before it.
sf_new_frame_shown() {
    local now
    now="$(sf_frame_sum)"
    [ -z "$now" ] && ! xwininfo -id "$SF_WINDOW" >/dev/null 2>&1 && return 0
    [ -n "$now" ] && [ "$now" != "$frame" ] && frame="$now"
}

# Waits (at most $2 seconds, default SF_WAIT) until the program's one "Render"
# window is another than $1, as after a rebuild, and focuses it; fails at
# once when the program ends.
sf_wait_new_window() {
    local old="$1" limit="${2:-$SF_WAIT}" ids
    sf_wait_until 'ids="$(sf_render_windows)"
        ! sf_running || { [ -n "$ids" ] && [ "$(echo "$ids" | wc -l)" = 1 ] && [ "$ids" != "$old" ]; }' \
        "$limit" "one Render window other than $old"
    sf_running || sf_fail "the program ended while its window was made again"
    SF_WINDOW="$ids"
    sf_focus
}

sf_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$SF_WINDOW" ]; }

# Gives the window the keyboard (through the window manager where there is
# one) and waits until it has it. A window replaced meanwhile gives way to
# the one shown now.
sf_focus() {
    local i shown
    for i in 1 2 3 4 5; do
        xdotool windowactivate "$SF_WINDOW" >/dev/null 2>&1 || true
        sf_poll_until sf_has_focus 2 && return 0
        xdotool windowfocus "$SF_WINDOW" >/dev/null 2>&1 || true
        sf_poll_until sf_has_focus 1 && return 0
        shown="$(sf_shown_render_windows | tail -n1)"
        [ -n "$shown" ] && SF_WINDOW="$shown"
    done
    sf_fail "no keyboard focus on window $SF_WINDOW: it is on $(xdotool getwindowfocus 2>/dev/null)"
}

# Outer geometry of the window: "x y width height".
sf_geometry() {
    local info
    info="$(xwininfo -id "$SF_WINDOW")"
    echo "$(echo "$info" | awk '/Absolute upper-left X/{print $4}')" \
        "$(echo "$info" | awk '/Absolute upper-left Y/{print $4}')" \
        "$(echo "$info" | awk '/Width:/{print $2}')" \
        "$(echo "$info" | awk '/Height:/{print $2}')"
}

# Outer geometry with the window manager's frame, "x y width height": that of
# the window's top-level ancestor (the window itself on a bare server), its X
# border included (fluxbox draws the frame's edge as one): xwininfo's corner
# is the border's, its size the inside's.
sf_outer_geometry() {
    local id="$SF_WINDOW" parent root i x y w h border
    root="$(xwininfo -root | awk '/Window id:/{print $4}')"
    for i in 1 2 3 4 5 6; do
        parent="$(xwininfo -tree -id "$id" | awk '/Parent window id:/{print $4}')"
        [ -z "$parent" ] || [ "$parent" = "$root" ] && break
        id="$parent"
    done
    read -r x y w h <<<"$(SF_WINDOW="$id" sf_geometry)"
    border="$(xwininfo -id "$id" | awk '/Border width:/{print $3}')"
    echo "$x $y $((w + 2 * ${border:-0})) $((h + 2 * ${border:-0}))"
}

# Starts the program, checks its frame is at "$1" ("x y width height"; $2
# says which start) and closes it with Escape.
sf_start_at_frame() {
    local x y w h want="$1"
    sf_start
    sf_wait_window
    sf_poll_until '[ "$(sf_outer_geometry)" = "$want" ]' 5 || true
    read -r x y w h <<<"$(sf_outer_geometry)"
    [ "$x $y $w $h" = "$1" ] || sf_fail "$2: frame at $x $y $w $h, expected $1"
    sf_key Escape
    sf_wait_exit
    [ "$SF_STATUS" = 0 ] || sf_fail "$2: exit status $SF_STATUS"
}

sf_key() {
    xdotool key --delay 60 "$@"
    sleep 0.2
}

# Real pointer motion to screen point ($1, $2) through XTest, in a few steps
# as a hand moves it, so the program sees motion events on the way.
sf_move() {
    local x="$1" y="$2" from fx fy i
    from="$(xdotool getmouselocation 2>/dev/null)"
    fx="$(echo "$from" | sed -n 's/.*x:\([0-9-]*\).*/\1/p')"
    fy="$(echo "$from" | sed -n 's/.*y:\([0-9-]*\).*/\1/p')"
    : "${fx:=0}" "${fy:=0}"
    for i in 1 2 3 4; do
        xte "mousemove $((fx + (x - fx) * i / 4)) $((fy + (y - fy) * i / 4))"
        sleep 0.03
    done
    sleep 0.15
}

# Moves there for real and clicks button 1 (press and release through XTest).
sf_click() {
    sf_move "$1" "$2"
    xte "mouseclick 1"
    sleep 0.3
}

# Screen point of point ($1, $2) of the program's X window (the menu strip
# included), "x y".
sf_window_point() {
    local info cx cy
    info="$(xwininfo -id "$SF_WINDOW")"
    cx="$(echo "$info" | awk '/Absolute upper-left X/{print $4}')"
    cy="$(echo "$info" | awk '/Absolute upper-left Y/{print $4}')"
    echo "$((cx + $1)) $((cy + $2))"
}

# Clicks point ($1, $2) of the program's X window.
sf_click_window() {
    local x y
    read -r x y <<<"$(sf_window_point "$1" "$2")"
    sf_click "$x" "$y"
}

sf_running() { kill -0 "$SF_PID" 2>/dev/null; }

# Waits (at most $1 seconds, default SF_WAIT) for the program to end; its exit code goes to SF_STATUS.
sf_wait_exit() {
    local limit="${1:-$SF_WAIT}"
    sf_wait_until '! sf_running' "$limit" "the program to end"
    SF_STATUS=0
    wait "$SF_PID" || SF_STATUS=$?
    SF_PID=""
}

# (A title may hold spaces, so it is looked for whole, quoted, in the line.)
sf_box_id() { xwininfo -root -tree | awk -v t="\"$1\":" 'index($0, " " t " ") {print $1; exit}'; }

# A message box titled $1 (a top-level window of its own): its id, waiting at
# most $2 seconds (default 0: look once); empty when there is none.
sf_find_box() {
    local title="$1" id=""
    sf_poll_until 'id="$(sf_box_id "$title")"; [ -n "$id" ]' "${2:-0}" || true
    echo "$id"
}

# Presses the OK button of box $1, in the middle of its lower part.
sf_press_box_ok() {
    local bx by bw bh
    read -r bx by bw bh <<<"$(SF_WINDOW="$1" sf_geometry)"
    sf_click $((bx + bw / 2)) $((by + bh * 3 / 4))
}

# Number of windows titled "Render".
sf_window_count() { sf_render_windows | wc -l; }
