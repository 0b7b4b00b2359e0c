#!/usr/bin/env bash
# What start-up says when something it needs is missing: the display it
# tried, an OpenGL driver that gives no context (status 1, no raw X error),
# and each texture file that is missing or refused, by its full path.
. "$(dirname "$0")/lib.sh"
sf_setup

# Runs the program to its end with the given environment; status in status,
# standard error in $SF_TMP/err.
run() {
    status=0
    env "$@" timeout 20 "$SF_PROGRAM" >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
}

# A display number no server has.
unused=99
while [ -e "/tmp/.X11-unix/X$unused" ]; do unused=$((unused + 1)); done

run DISPLAY=":$unused"
[ "$status" = 1 ] || sf_fail "DISPLAY=:$unused: exit status $status"
grep -q "^shadowfog: cannot open a window: no X server answers on the X display \":$unused\"" "$SF_TMP/err" ||
    sf_fail "DISPLAY=:$unused: the display is not named: $(cat "$SF_TMP/err")"
grep -q "is DISPLAY set" "$SF_TMP/err" && sf_fail "DISPLAY=:$unused: asks whether DISPLAY is set"
sf_log "$(cat "$SF_TMP/err")"

run -u DISPLAY
[ "$status" = 1 ] || sf_fail "no DISPLAY: exit status $status"
grep -q "^shadowfog: cannot open a window: DISPLAY is not set, so there is no X display" "$SF_TMP/err" ||
    sf_fail "no DISPLAY: $(cat "$SF_TMP/err")"

run LIBGL_DRIVERS_PATH=/nonexistent
[ "$status" = 1 ] || sf_fail "no driver: exit status $status"
grep -q "^shadowfog: cannot create an OpenGL context: ." "$SF_TMP/err" ||
    sf_fail "no driver: $(cat "$SF_TMP/err")"
grep -q "X Error of failed request" "$SF_TMP/err" && sf_fail "no driver: a raw X error ended it"
sf_log "$(grep '^shadowfog' "$SF_TMP/err")"

# Copies of the program: without its Textures folder, and with a picture
# that is no picture beside the other two files.
check_textures() {
    local root="$1"
    shift
    sf_start "$root/bin/shadowfog"
    sf_wait_window
    sf_wait_drawn
    sf_key Escape
    sf_wait_exit
    [ "$SF_STATUS" = 0 ] || sf_fail "$root: exit status $SF_STATUS"
    printf '%s\n' "$@" | diff - "$SF_TMP/program.err" >&2 ||
        sf_fail "$root: standard error is not one line per file"
    sf_log "$root: $# lines"
}

for copy in bare broken; do
    mkdir -p "$SF_TMP/$copy/bin"
    cp "$SF_PROGRAM" "$SF_TMP/$copy/bin/shadowfog"
done
# Without either data folder the installed one is named as the place tried.
data="$SF_TMP/bare/share/shadowfog"
check_textures "$SF_TMP/bare" \
    "shadowfog: no data folder: neither $data nor $SF_TMP/bare/Textures exists" \
    "shadowfog: cannot load texture \"$data/16tile01.jpg\": No such file or directory" \
    "shadowfog: cannot load texture \"$data/16tile01Bump.png\": No such file or directory" \
    "shadowfog: cannot load texture \"$data/font2.dds\": No such file or directory"

mkdir "$SF_TMP/broken/Textures"
cp "$SHADOWFOG_BUILD/Textures/16tile01Bump.png" "$SHADOWFOG_BUILD/Textures/font2.dds" "$SF_TMP/broken/Textures/"
head -c 300 "$SHADOWFOG_BUILD/Textures/16tile01.jpg" >"$SF_TMP/broken/Textures/16tile01.jpg"
check_textures "$SF_TMP/broken" \
    "shadowfog: cannot load texture \"$SF_TMP/broken/Textures/16tile01.jpg\": not a picture the image readers take"
sf_log "ok"
