#!/usr/bin/env bash
# The same on a bare server, where nobody resizes the window for the program.
SF_NO_WM=1
. "$(dirname "$0")/test_desktop_fullscreen_size.sh"
