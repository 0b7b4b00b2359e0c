#!/usr/bin/env bash
# The preference items write their settings the moment they are chosen; a
# resolution item writes Width, Height and the per-resolution refresh rate;
# FSAA 4x rebuilds the window and the program goes on; File/Exit ends it.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

# Rows of the Preferences menu and of the FSAA submenu (window coordinates).
invert_y=50 vsync_y=72 aniso_y=88 fsaa_y=105 debug_y=127
sf_write_settings 'dword "RefreshRate_1280x1024" 42'
sf_start
sf_wait_window
sf_wait_drawn

sf_menu $SF_MENU_PREFERENCES $vsync_y
sf_expect_setting VSync 1
sf_menu $SF_MENU_PREFERENCES $debug_y
sf_expect_setting ShowDebugInfo 1
sf_menu $SF_MENU_PREFERENCES $invert_y
sf_menu $SF_MENU_PREFERENCES $aniso_y
sf_expect_setting InvertMouse 1
sf_expect_setting Anisotropic 1
sf_menu $SF_MENU_PREFERENCES $vsync_y
sf_expect_setting VSync 0

# The screen's own resolution, the second row of the Fullscreen menu.
sf_menu $SF_MENU_FULLSCREEN 55
sf_expect_setting Width 1280
sf_expect_setting Height 1024
sf_expect_setting RefreshRate 42
sf_running || sf_fail "a resolution item ended the program"
[ "$(sf_window_count)" = 1 ] || sf_fail "a resolution item changed the window"

# FSAA 4x: the submenu opens to the right of its row (Disabled, 2x, 4x, 6x).
old="$SF_WINDOW"
sf_open_fsaa_submenu $fsaa_y
sf_click_window 345 $((fsaa_y + 39))
sf_expect_setting FSAALevel 4
sf_wait_new_window "$old"
sf_log "window $old rebuilt as $SF_WINDOW"
sf_sync_frames 3
sf_running || sf_fail "the program ended after the rebuild"

# The check marks of the new window start from the settings; File/Exit.
sf_menu $SF_MENU_FILE 68 30
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "exit status $SF_STATUS"
sf_expect_setting FSAALevel 4
sf_expect_setting ShowDebugInfo 1
sf_log "ok"
