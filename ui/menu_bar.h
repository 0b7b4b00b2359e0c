#pragma once

#include <memory>

namespace platform {
class Menu;
}
class MainFrame;

// Command ids of the menu bar.
enum MenuCommandId : int {
    ID_FILE_EXIT = 100,
    ID_FILE_RESTART_GRAPHICS = 101,
    ID_FILE_TOGGLE_CONSOLE = 102,
    ID_FULLSCREEN_MODE = 200,
    ID_FIRST_RESOLUTION = 201, // + the entry's index in the mode list
    ID_LAST_RESOLUTION = 299,
    ID_CONFIGURE_CONTROLS = 300,
    ID_INVERT_MOUSE = 301,
    ID_VSYNC = 302,
    ID_ANISOTROPIC = 303,
    ID_SHOW_DEBUG_INFO = 304,
    ID_FSAA_DISABLED = 305,
    ID_FSAA_2X = 306,
    ID_FSAA_4X = 307,
    ID_FSAA_6X = 308,
    ID_SHOW_FRAME_TIME_GRAPH = 309,
    ID_HELP_ABOUT = 400,
};

// The whole menu bar of a windowed frame, with check marks from the frame's
// settings; sets the frame's checkedModeId. Modes past what the resolution
// id range holds are left out of the menu.
std::unique_ptr<platform::Menu> buildMenuBar(MainFrame &frame);
