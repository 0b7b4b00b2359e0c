# Shared helpers of the end-to-end scripts. Source it, then call sf_setup:
# every script gets a fresh HOME in a temporary folder and an X server of its
# own with a window manager (openbox) on it, as a user's desktop has, so
# scripts can run side by side. SF_NO_WM=1 before sf_setup leaves the server
# bare, for what only a bare server shows. The pointer moves and clicks
# through XTest (xte), as a real mouse does. Everything started here is
# stopped when the script exits.

set -euo pipefail

: "${SHADOWFOG_BUILD:?SHADOWFOG_BUILD must name the build folder}"
SF_PROGRAM="$SHADOWFOG_BUILD/bin/shadowfog"
SF_TMP=""
SF_XVFB_PID=""
SF_WM_PID=""
SF_PID=""
SF_WINDOW=""

sf_log() { echo "[$(date +%H:%M:%S)] $*" >&2; }
sf_fail() {
    sf_log "FAIL: $*"
    if [ -n "$SF_TMP" ]; then
        for f in "$SF_TMP"/program.err "$SF_TMP"/program.out; do
            [ -s "$f" ] && { echo "--- $f" >&2; tail -n 30 "$f" >&2; }
        done
        [ -f "$(sf_settings_file)" ] && { echo "--- settings" >&2; cat "$(sf_settings_file)" >&2; }
    fi
    exit 1
}

sf_cleanup() {
    if [ -n "$SF_PID" ] && kill -0 "$SF_PID" 2>/dev/null; then
        kill "$SF_PID" 2>/dev/null || true
        sleep 0.5
        kill -9 "$SF_PID" 2>/dev/null || true
    fi
    if [ -n "$SF_WM_PID" ]; then
        kill "$SF_WM_PID" 2>/dev/null || true
        wait "$SF_WM_PID" 2>/dev/null || true
    fi
    if [ -n "$SF_XVFB_PID" ]; then
        kill "$SF_XVFB_PID" 2>/dev/null || true
        wait "$SF_XVFB_PID" 2>/dev/null || true
    fi
    [ -n "$SF_TMP" ] && rm -rf "$SF_TMP"
    return 0
}

# The script's temporary folder, removed at exit, with a fresh HOME in it.
sf_fresh_home() {
    [ -x "$SF_PROGRAM" ] || sf_fail "no program at $SF_PROGRAM"
    SF_TMP="$(mktemp -d /tmp/sf_e2e_XXXXXX)"
    trap sf_cleanup EXIT
    export HOME="$SF_TMP/home"
    mkdir -p "$HOME"
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
}

# Fresh HOME and a private X server (1280 x 1024, 24 bits, unless SF_SCREEN
# says otherwise) on a free display.
sf_setup() {
    sf_fresh_home
    local fifo="$SF_TMP/displayfd"
    Xvfb -displayfd 3 -screen 0 "${SF_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$fifo" \
        >"$SF_TMP/xvfb.log" 2>&1 &
    SF_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
        [ -s "$fifo" ] && break
        kill -0 "$SF_XVFB_PID" 2>/dev/null || sf_fail "Xvfb did not start: $(cat "$SF_TMP/xvfb.log")"
        sleep 0.1
    done
    [ -s "$fifo" ] || sf_fail "Xvfb gave no display number"
    export DISPLAY=":$(head -n1 "$fifo" | tr -d '[:space:]')"
    sf_log "X server on $DISPLAY, HOME=$HOME"
    [ "${SF_NO_WM:-0}" = 1 ] || sf_start_wm
}

# Starts openbox on the display and waits until it manages windows.
sf_start_wm() {
    command -v openbox >/dev/null || sf_fail "openbox is not installed"
    openbox --sm-disable >"$SF_TMP/openbox.log" 2>&1 &
    SF_WM_PID=$!
    local i
    for i in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "$SF_WM_PID" 2>/dev/null || sf_fail "openbox did not start: $(cat "$SF_TMP/openbox.log")"
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        sf_fail "openbox did not take the screen"
    sf_log "openbox running"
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

sf_expect_setting() {
    local got
    got="$(sf_setting "$1")"
    [ "$got" = "$2" ] || sf_fail "setting $1 is '$got', expected '$2'"
    sf_log "setting $1 = $got"
}

# Starts a program (shadowfog by default) in the background.
sf_start() {
    local program="${1:-$SF_PROGRAM}"
    shift || true
    "$program" "$@" >"$SF_TMP/program.out" 2>"$SF_TMP/program.err" &
    SF_PID=$!
}

# Waits (at most $1 seconds, default 20) for the "Render" window and focuses
# it. A full-screen start shows a window before its pixel format is set and
# then replaces it, so the one that stays is taken.
sf_wait_window() {
    local limit="${1:-20}" again i
    # Looked for again and again: xdotool gives up on a window that goes
    # away while it looks (the program replaces its first one as it starts).
    SF_WINDOW=""
    for i in $(seq 1 $((limit * 10))); do
        SF_WINDOW="$(xdotool search --name '^Render$' 2>/dev/null | head -n1 || true)"
        [ -n "$SF_WINDOW" ] && break
        sleep 0.1
    done
    [ -n "$SF_WINDOW" ] || sf_fail "no Render window within $limit s"
    for i in 1 2 3 4 5; do
        sleep 0.3
        again="$(xdotool search --name '^Render$' 2>/dev/null | tail -n1 || true)"
        { [ -z "$again" ] || [ "$again" = "$SF_WINDOW" ]; } && break
        SF_WINDOW="$again"
    done
    sf_focus
}

# Starts the program, waits for its window and gives it a second to settle.
sf_start_window() {
    sf_start "$@"
    sf_wait_window
    sleep 1
}

sf_focus() {
    xdotool windowactivate "$SF_WINDOW" >/dev/null 2>&1 || xdotool windowfocus "$SF_WINDOW" >/dev/null 2>&1 || true
    sleep 0.3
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
# the window's top-level ancestor (the window itself on a bare server).
sf_outer_geometry() {
    local id="$SF_WINDOW" parent root i
    root="$(xwininfo -root | awk '/Window id:/{print $4}')"
    for i in 1 2 3 4 5 6; do
        parent="$(xwininfo -tree -id "$id" | awk '/Parent window id:/{print $4}')"
        [ -z "$parent" ] || [ "$parent" = "$root" ] && break
        id="$parent"
    done
    SF_WINDOW="$id" sf_geometry
}

# Starts the program, checks its frame is at "$1" ("x y width height"; $2
# says which start) and closes it with Escape.
sf_start_at_frame() {
    local x y w h
    sf_start
    sf_wait_window
    sleep "${SF_SETTLE:-0.3}"
    read -r x y w h <<<"$(sf_outer_geometry)"
    [ "$x $y $w $h" = "$1" ] || sf_fail "$2: frame at $x $y $w $h, expected $1"
    sf_key Escape
    sf_wait_exit 10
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

# Waits (at most $1 seconds) for the program to end; its exit code goes to SF_STATUS.
sf_wait_exit() {
    local limit="${1:-10}" i
    for i in $(seq 1 $((limit * 10))); do
        sf_running || break
        sleep 0.1
    done
    sf_running && sf_fail "program still running after $limit s"
    SF_STATUS=0
    wait "$SF_PID" || SF_STATUS=$?
    SF_PID=""
}

# A message box titled $1 (a top-level window of its own): its id, waiting at
# most $2 seconds (default 0: look once); empty when there is none.
sf_find_box() {
    local title="$1" tries=$(( ${2:-0} * 10 + 1 )) id="" i
    for i in $(seq 1 "$tries"); do
        id="$(xwininfo -root -tree | awk -v t="\"$title\":" '$2 == t {print $1; exit}')"
        [ -n "$id" ] && break
        [ "$i" -lt "$tries" ] && sleep 0.1
    done
    echo "$id"
}

# Presses the OK button of box $1, in the middle of its lower part.
sf_press_box_ok() {
    local bx by bw bh
    read -r bx by bw bh <<<"$(SF_WINDOW="$1" sf_geometry)"
    sf_click $((bx + bw / 2)) $((by + bh * 3 / 4))
}

# Number of windows titled "Render".
sf_window_count() { xdotool search --name '^Render$' 2>/dev/null | wc -l; }
