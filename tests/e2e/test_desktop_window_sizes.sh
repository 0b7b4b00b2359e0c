#!/usr/bin/env bash
# Under the window manager (SF_WM), --size is the client area the user gets,
# whatever frame the manager puts round it: the X window is that wide and
# that much taller than the picture as the menu strip, and a screenshot, the
# benchmark's report and its JSON all give the size really drawn. The window
# has the desktop entry's icon.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup
desktop="$(sf_desktop)"

for size in 1024x768 641x479; do
    want_w="${size%x*}" want_h="${size#*x}"
    rm -f "$desktop"/*.png
    sf_start "$SF_PROGRAM" --size "$size"
    sf_wait_window
    sf_wait_drawn
    sf_key F9
    sf_poll_until '[ -f "$desktop/ScreenShot00.png" ]' "$SF_WAIT" || true
    [ -f "$desktop/ScreenShot00.png" ] || sf_fail "$size: F9 took no screenshot"
    read -r pw ph <<<"$(sf_png_size "$desktop/ScreenShot00.png")"
    [ "$pw $ph" = "$want_w $want_h" ] || sf_fail "--size $size drew ${pw}x${ph}"
    # The icon of the desktop entry, 128 x 128, as the window manager reads it.
    icon="$(xprop -id "$SF_WINDOW" -notype 32c _NET_WM_ICON | cut -d, -f1-2)"
    [ "$icon" = "_NET_WM_ICON = 128, 128" ] || sf_fail "$size: the window's icon is '$icon'"
    read -r _ _ w h <<<"$(sf_geometry)"
    strip=$((h - want_h))
    [ "$w" = "$want_w" ] && [ "$strip" -gt 0 ] && [ "$strip" -lt 40 ] ||
        sf_fail "--size $size gave an X window of ${w}x${h}"
    sf_key Escape
    sf_wait_exit 10
    [ "$SF_STATUS" = 0 ] || sf_fail "$size: exit status $SF_STATUS"
    sf_log "--size $size: ${w}x${h} with the menu strip, ${pw}x${ph} drawn"
done

# A short path of 20 poses in the room.
sf_write_line_path "$SF_TMP/short.path" 20
sf_start "$SF_PROGRAM" --benchmark "$SF_TMP/short.path" --warmup 0 --size 1024x768 \
    --json "$SF_TMP/run.json"
sf_wait_exit 60
[ "$SF_STATUS" = 0 ] || sf_fail "benchmark exit status $SF_STATUS"
grep -q "^window *1024 x 768$" "$SF_TMP/program.out" ||
    sf_fail "benchmark reports $(grep '^window' "$SF_TMP/program.out")"
python3 -c 'import json, sys; s = json.load(open(sys.argv[1])); sys.exit(not (s["width"], s["height"]) == (1024, 768))' \
    "$SF_TMP/run.json" || sf_fail "JSON size: $(cat "$SF_TMP/run.json")"
sf_log "ok"
