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
    ID_KEEP_ASPECT_RATIO = 310,
    ID_VIEW_SCENE_PANEL = 350,
    ID_HELP_ABOUT = 400,
};

// What a row of the menu table is: the start of a pop-up of the bar, the
// start and end of a sub-menu within it, a command, a separator, or the
// place of the display-mode list (ID_FIRST_RESOLUTION and on).
enum MenuEntryKind { MENU_POPUP, MENU_SUBMENU, MENU_SUBMENU_END, MENU_ITEM, MENU_SEPARATOR,
                   MENU_RESOLUTIONS };

// One row of the menu bar, in the order the menus show them: the menu is
// built from the rows and a command runs its row's action.
struct MenuEntry {
    MenuEntryKind kind;
    int id;             // a command's id; 0 for the other kinds
    const char *label;  // a command's or a pop-up's text (null: the parameter panel's name)
    void (*run)(MainFrame &frame, int id);   // what the command does
    bool (*checked)(const MainFrame &frame); // its check mark, or null for none
};

// The menu bar's rows (ui/main_frame_commands.cpp).
extern const MenuEntry menuEntries[];
extern const int menuEntryCount;

// The command row of id, or null.
const MenuEntry *findMenuEntry(int id);

// The whole menu bar of a windowed frame, from menuEntries, with check marks
// from the frame's settings; sets the frame's checkedModeId. Modes past what the resolution
// id range holds are left out of the menu.
std::unique_ptr<platform::Menu> buildMenuBar(MainFrame &frame);
