#!/usr/bin/env bash
# A user's files named like the program's temporaries (".out.png.Backup",
# ".settings.old123") and the leftovers of older versions, which carry no
# marker, stay beside every kind of file the program saves: imgconv's output,
# a benchmark's --json, an F9 screenshot, a video, and the settings, swept at
# start-up and saved at the close. A temporary the program itself left (its
# marker, an hour old, unlocked) goes, so the sweep did run.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup
program="$(sf_private_program)"
sf_write_line_path "$SF_TMP/line.path" 20
convert -size 8x8 xc:red "$SF_TMP/in.png"

# kind | folder | target | the user's files beside it
cases="
imgconv|$SF_TMP/img|out.png|.out.png.Backup .out.png.backup .out.png.Ab3xYz .out.png.sf-tmp
json|$SF_TMP/bench|out.json|.out.json.backup .out.json.Ab3xYz out.json.sf-tmp.Ab3xYz
screenshot|$HOME/Desktop|ScreenShot00.png|.ScreenShot00.png.backup .ScreenShot00.png.Ab3xYz ..ScreenShot00.png.Ab3xYz.Qw9eRt
video|$SF_TMP/video|out.mp4|.out.mp4.backup .shadowfog-video-Ab3xYz .out.mp4.Ab3xYz
settings|$HOME/.config/Ravlo|settings|.settings.old123 .settings.Ab3xYz .settings.backup .settings.sf-tmp.toolong
"

save() { # kind, folder, target
    case $1 in
    imgconv) "$SHADOWFOG_BUILD/bin/imgconv" "$SF_TMP/in.png" "$2/$3" ;;
    json)
        sf_start "$program" --benchmark "$SF_TMP/line.path" --warmup 0 --passes 1 --size 160x120 \
            --json "$2/$3"
        sf_wait_exit 60
        [ "$SF_STATUS" = 0 ] || sf_fail "json: status $SF_STATUS" ;;
    screenshot)
        sf_start_window
        sf_key F9
        local shot="$2/$3"
        sf_wait_until '[ -f "$shot" ]' "$SF_WAIT" "the screenshot $shot"
        sf_key Escape
        sf_wait_exit
        [ "$SF_STATUS" = 0 ] || sf_fail "screenshot: status $SF_STATUS" ;;
    video)
        "$program" --size 160x120 --fixed-fps 30 --frames 5 --video "$2/$3" \
            >"$SF_TMP/program.out" 2>"$SF_TMP/program.err" || sf_fail "video: status $?" ;;
    settings)
        sf_start_window
        sf_key Escape
        sf_wait_exit
        [ "$SF_STATUS" = 0 ] || sf_fail "settings: status $SF_STATUS" ;;
    esac
}

while IFS='|' read -r kind folder target users; do
    [ -n "$kind" ] || continue
    if [ "$kind" = video ] && ! command -v ffmpeg >/dev/null; then
        sf_log "no ffmpeg: the video row is not run"
        continue
    fi
    mkdir -p "$folder"
    left=".$target.sf-tmp.k1LLed"
    for f in $users $left; do
        echo "mine: $f" >"$folder/$f"
        touch -d '1 hour ago' "$folder/$f"
    done
    save "$kind" "$folder" "$target"
    [ -s "$folder/$target" ] || sf_fail "$kind: $target was not saved"
    for f in $users; do
        [ "$(cat "$folder/$f" 2>/dev/null)" = "mine: $f" ] || sf_fail "$kind: the user's $f was removed or changed"
    done
    [ ! -e "$folder/$left" ] || sf_fail "$kind: the program's abandoned $left stayed"
    sf_log "ok: $kind kept $users"
done <<<"$cases"
