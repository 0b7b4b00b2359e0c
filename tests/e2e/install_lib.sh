# Helpers of the install scripts: an installed program run the way a user
# runs it, and the check that its picture is the lit, textured room. Source
# after lib.sh and console_lib.sh.

# The lit, textured room, from the colour statistics of a picture: bright
# enough, in the light's colour (red, some green, little blue, as the scene's
# frame test expects of the fog), and with the tiles' grout lines in it (an
# untextured room is smooth: its difference from a blurred copy is a fifth of
# a textured one's).
sf_expect_room_picture() {
    local stats
    stats="$(convert "$1" -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b] ' info: &&
        convert "$1" -colorspace Gray \( +clone -blur 0x3 \) -compose difference -composite \
            -format '%[fx:mean]' info:)" || sf_fail "cannot read $1"
    sf_log "picture mean red, green, blue and detail: $stats"
    echo "$stats" | awk '{ exit !($1 > 0.3 && $2 / $1 > 0.25 && $2 / $1 < 0.55 && $3 / $1 < 0.3 && $4 > 0.002) }' ||
        sf_fail "$1 is not the lit, textured room ($stats)"
}

# Runs an installed program ($1) as an ordinary user (nobody, when this runs
# as root) with a fresh home, started from that home: a screenshot shows the
# room, and a path recorded and played under relative names lands in the
# home, with its demo.log beside it; the built-in flight, in the read-only
# data folder, logs into the user's state folder. Needs sf_setup's display.
sf_installed_session() {
    local program="$1" home="$SF_TMP/user" user=()
    mkdir -p "$home"
    chmod 755 "$SF_TMP"
    if [ "$(id -u)" = 0 ]; then
        chown nobody:nogroup "$home"
        user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        sf_log "running $program as nobody"
    fi
    local here="$PWD"
    SF_HISTORY="$home/.local/state/shadowfog/console_history"
    cd "$home"
    sf_start "${user[@]}" env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin "$program"
    cd "$here"
    sf_wait_window
    sf_wait_drawn
    sf_key F9
    sf_poll_until '[ -s "$home/ScreenShot00.png" ]' "$SF_WAIT" || sf_fail "no screenshot in $home: $(ls "$home")"
    sf_expect_room_picture "$home/ScreenShot00.png"

    sf_key Tab
    sf_console "demorec flight.path"
    sf_key Escape
    xdotool keydown Up; sleep 0.8; xdotool keyup Up
    sf_key Tab
    sf_console "demostop"
    sf_console_sync
    local size
    size="$(stat -c %s "$home/flight.path" 2>/dev/null)" || sf_fail "no flight.path in $home: $(ls "$home")"
    [ "$size" -ge 20 ] && [ $((size % 20)) = 0 ] || sf_fail "flight.path holds $size bytes"
    sf_console "demoplay flight.path"
    sf_sync_frames # frames played
    sf_console "demostop"
    sf_console_sync
    [ -s "$home/demo.log" ] || sf_fail "no demo.log beside flight.path: $(ls "$home")"
    sf_console "demoplay"
    sf_sync_frames
    sf_console "demostop"
    sf_console_sync
    [ -s "$home/.local/state/shadowfog/demo.log" ] || sf_fail "the built-in flight logged nowhere"
    sf_console "quit"
    sf_wait_exit
    [ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
    [ -z "$(find "$(dirname "$program")" -newer "$home/ScreenShot00.png" -type f)" ] ||
        sf_fail "the program wrote beside itself"
    sf_log "recorded $((size / 20)) poses into $home/flight.path"
}

# The icon at every size of the hicolor theme under prefix $1 ($2: the
# folder below it, share by default), each a PNG of its own size.
sf_expect_icons() {
    local size icon
    for size in 16 32 48 64 128 256; do
        icon="$1/${2:-share}/icons/hicolor/${size}x${size}/apps/shadowfog.png"
        [ -s "$icon" ] || sf_fail "no ${size} x ${size} icon"
        [ "$(sf_png_size "$icon")" = "$size $size" ] ||
            sf_fail "the ${size} x ${size} icon is $(sf_png_size "$icon")"
    done
}

# The manual pages under prefix $1 ($2: the folder of the data, share by
# default; $3: the prefix the pages are read from, $1 by default) send the
# reader to the README's folder there, which holds it.
sf_expect_manual_docdir() {
    local share="$1/${2:-share}" docdir="${3:-$1}/${2:-share}/doc/shadowfog" page
    [ -s "$share/doc/shadowfog/README.md" ] || sf_fail "no README in $share/doc/shadowfog"
    for page in man6/shadowfog.6.gz man1/imgconv.1.gz; do
        zcat "$share/man/$page" | grep -qF -- "$docdir/" ||
            sf_fail "$page does not name $docdir/: $(zcat "$share/man/$page" | grep -A1 -i 'readme')"
    done
}
