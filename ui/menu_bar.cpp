#include "ui/menu_bar.h"

#include <cstdio>

#include "app/demo_app.h"
#include "platform/menu.h"
#include "ui/display_mode_list.h"
#include "ui/main_frame.h"

using platform::Menu;

namespace {

void appendChecked(Menu *menu, const char *text, int id, bool checked) {
    menu->appendItem(text, id);
    if (checked)
        menu->checkItem(id, true);
}

void appendResolutions(Menu *menu, MainFrame &frame) {
    frame.checkedModeId = 0;
    if (!frame.modeList)
        return;
    const int count = frame.modeList->getCount();
    for (int i = 0; i < count && ID_FIRST_RESOLUTION + i <= ID_LAST_RESOLUTION; i++) {
        const DisplayModeEntry &e = frame.modeList->getEntry(i);
        char text[64];
        std::snprintf(text, sizeof text, "%d x %d", e.width, e.height);
        const int id = ID_FIRST_RESOLUTION + i;
        const bool current = e.width == frame.width && e.height == frame.height;
        appendChecked(menu, text, id, current);
        if (current)
            frame.checkedModeId = id;
    }
}

} // namespace

std::unique_ptr<Menu> buildMenuBar(MainFrame &frame) {
    std::unique_ptr<Menu> bar(new Menu());

    Menu *file = bar->appendPopup("&File");
    file->appendItem("&Restart graphics", ID_FILE_RESTART_GRAPHICS);
    file->appendSeparator();
    file->appendItem("Toggle &console", ID_FILE_TOGGLE_CONSOLE);
    file->appendSeparator();
    file->appendItem("E&xit", ID_FILE_EXIT);

    Menu *screen = bar->appendPopup("Fullscreen");
    screen->appendItem("Fullscreen mode\tAlt-Enter", ID_FULLSCREEN_MODE);
    screen->appendSeparator();
    appendResolutions(screen, frame);

    Menu *prefs = bar->appendPopup("&Preferences");
    prefs->appendItem("Configure controls ...", ID_CONFIGURE_CONTROLS);
    appendChecked(prefs, "Invert mouse", ID_INVERT_MOUSE, frame.invertMouse);
    prefs->appendSeparator();
    appendChecked(prefs, "VSync", ID_VSYNC, frame.vSync);
    appendChecked(prefs, "Anisotropic", ID_ANISOTROPIC, frame.anisotropic);
    Menu *fsaa = prefs->appendPopup("Multisample FSAA");
    appendChecked(fsaa, "Disabled", ID_FSAA_DISABLED, frame.fsaaLevel == 0);
    fsaa->appendSeparator();
    appendChecked(fsaa, "2x", ID_FSAA_2X, frame.fsaaLevel == 2);
    appendChecked(fsaa, "4x", ID_FSAA_4X, frame.fsaaLevel == 4);
    appendChecked(fsaa, "6x", ID_FSAA_6X, frame.fsaaLevel == 6);
    prefs->appendSeparator();
    appendChecked(prefs, "Show debug info", ID_SHOW_DEBUG_INFO, frame.showDebugInfo);
    appendChecked(prefs, "Show frame-time graph", ID_SHOW_FRAME_TIME_GRAPH,
                  frame.app->showFrameTimeGraph);

    Menu *help = bar->appendPopup("&Help");
    help->appendItem("&About", ID_HELP_ABOUT);
    return bar;
}
