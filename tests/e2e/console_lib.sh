# Helpers of the console, menu, screenshot and camera-path scripts; source
# after lib.sh.

# The console's history file, where the program saves each line as it is
# entered, just before carrying it out (SF_HISTORY for a program run with
# another home).
sf_history_file() { echo "${SF_HISTORY:-${XDG_STATE_HOME:-$HOME/.local/state}/shadowfog/console_history}"; }
sf_last_history_line() { tail -n1 "$(sf_history_file)" 2>/dev/null; }

# Types a console line and presses Enter (the console must be open).
sf_console_type() {
    xdotool type --delay 25 -- "$1"
    sleep 0.1
    xdotool key Return
}

# Types a console line, presses Enter and waits until the program has taken
# it: the line is the history's last.
sf_console() {
    local line
    line="$(echo "$1" | sed 's/[[:space:]]*$//')"
    sf_console_type "$1"
    [ -z "$line" ] && return 0
    sf_wait_until '[ "$(sf_last_history_line)" = "$line" ]' "$SF_WAIT" "console line '$line' to be taken"
}

# Closes the console with Escape and, once that has been handled, ends the
# program with another.
sf_close_console_and_quit() {
    sf_key Escape
    sf_sync_frames
    sf_key Escape
}

# Enters a harmless line and waits for it: every line before it has been
# carried out to its end.
sf_console_sync() {
    local marker=version
    [ "$(sf_last_history_line)" = version ] && marker=cpu
    sf_console "$marker"
}

# Menu strip titles and their popup rows (outer coordinates of the window).
SF_MENU_FILE=25
SF_MENU_FULLSCREEN=90
SF_MENU_PREFERENCES=180
SF_MENU_VIEW=249
SF_MENU_HELP=293
SF_MENU_Y=9

# Chooses item row $2 (its y) of the menu at x $1; $3 is the item's x. A
# press counts where the pointer is at the frame that takes it, so each click
# is taken before the pointer moves on.
sf_menu() {
    sf_click_window "$1" "$SF_MENU_Y"
    sf_sync_frames
    sf_click_window "${3:-$(($1 + 20))}" "$2"
    sf_sync_frames
}

# Mean grey (0-100) of the middle of the window, where dialogs and boxes are
# drawn, dark over the bright fog.
sf_middle_grey() {
    sf_grab "$SF_TMP/middle.xwd"
    convert "xwd:$SF_TMP/middle.xwd" -crop 300x200+250+150 -colorspace Gray -format '%[fx:int(100*mean)]' info:
}

# A copy of the program in a folder of its own, with the textures beside it,
# so what it writes into its working directory (demo.log, relative camera
# paths) stays in the test's folder.
sf_private_program() {
    mkdir -p "$SF_TMP/app/bin"
    cp "$SF_PROGRAM" "$SF_TMP/app/bin/shadowfog"
    ln -s "$SHADOWFOG_BUILD/Textures" "$SF_TMP/app/Textures"
    echo "$SF_TMP/app/bin/shadowfog"
}

# The desktop folder screenshots go to, made if it is not there.
sf_desktop() {
    mkdir -p "$HOME/Desktop"
    echo "$HOME/Desktop"
}

# Width and height of a PNG file, from its header.
sf_png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}


# Opens Preferences, then its Multisample FSAA submenu ($1: the FSAA row's y
# in the Preferences menu), each step taken by a frame before the pointer
# moves on; the pointer ends on the submenu's first row, to its right.
sf_open_fsaa_submenu() {
    sf_click_window $SF_MENU_PREFERENCES $SF_MENU_Y
    sf_sync_frames
    sf_move $(sf_window_point 190 $(($1 - 1)))
    sf_sync_frames
    sf_click_window 200 "$1"
    sf_sync_frames
    sf_move $(sf_window_point 345 "$1")
    sf_sync_frames
}
