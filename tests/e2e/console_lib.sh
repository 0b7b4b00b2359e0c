# Helpers of the console, menu, screenshot and camera-path scripts; source
# after lib.sh.

# Types a console line and presses Enter (the console must be open).
sf_console() {
    xdotool type --delay 25 -- "$1"
    sleep 0.1
    xdotool key Return
    sleep 0.4
}

# Menu strip titles and their popup rows (outer coordinates of the window).
SF_MENU_FILE=25
SF_MENU_FULLSCREEN=90
SF_MENU_PREFERENCES=180
SF_MENU_VIEW=249
SF_MENU_HELP=293
SF_MENU_Y=9

# Chooses item row $2 (its y) of the menu at x $1; $3 is the item's x.
sf_menu() {
    sf_click_window "$1" "$SF_MENU_Y"
    sf_click_window "${3:-$(($1 + 20))}" "$2"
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

