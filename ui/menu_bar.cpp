/*
 * Turns the menuEntries table into a frame's menu bar and finds the row behind a command id.
 * buildMenuBar walks the rows once, in order, adding items to the menu opened last, and leaves the
 * display modes to appendResolutions. That step also records the marked mode in the frame's
 * checkedModeId, which ChooseResolution later uses to clear the old mark.
 */
#include "ui/menu_bar.h"

#include <cstdio>

#include "app/demo_app.h"
#include "app/program_identity.h"
#include "platform/menu.h"
#include "ui/display_mode_list.h"
#include "ui/main_frame.h"

using platform::Menu;

namespace {

void appendChecked(Menu *menu, const char *text, int id, bool checked) {
    // The item is added first because checkItem refers to it by id.
    menu->appendItem(text, id);
    if (checked)
        menu->checkItem(id, true);
}

void appendResolutions(Menu *menu, MainFrame &frame) {
    frame.checkedModeId = 0;
    if (!frame.modeList)
        return;
    const int count = frame.modeList->getCount();
    // The mark is on the mode full screen uses, which the display may give
    // in place of the resolution stored.
    const int inUse = frame.modeList->ModeInUse(frame.width, frame.height, frame.bitsPerPixel,
                                                frame.refreshRate);
    // Ids 201 to 299 leave room for 99 modes, so the last index shown is 98.
    for (int i = 0; i < count && ID_FIRST_RESOLUTION + i <= ID_LAST_RESOLUTION; i++) {
        const DisplayModeEntry &e = frame.modeList->getEntry(i);
        char text[64];
        std::snprintf(text, sizeof text, "%d x %d", e.width, e.height);
        const int id = ID_FIRST_RESOLUTION + i;
        const bool current = i == inUse;
        appendChecked(menu, text, id, current);
        if (current)
            frame.checkedModeId = id;
    }
}

} // namespace

const MenuEntry *findMenuEntry(int id) {
    for (int i = 0; i < menuEntryCount; i++) {
        // Rows of other kinds carry id 0; the test of kind keeps them from matching.
        if (menuEntries[i].kind == MENU_ITEM && menuEntries[i].id == id)
            return &menuEntries[i];
    }
    return nullptr;
}

std::unique_ptr<Menu> buildMenuBar(MainFrame &frame) {
    std::unique_ptr<Menu> bar(new Menu());
    Menu *popup = nullptr; // the pop-up of the bar the rows go into
    Menu *menu = nullptr;  // that pop-up, or the sub-menu open within it
    for (int i = 0; i < menuEntryCount; i++) {
        const MenuEntry &item = menuEntries[i];
        switch (item.kind) {
        case MENU_POPUP:
            popup = menu = bar->appendPopup(item.label);
            break;
        case MENU_SUBMENU:
            // Added to popup, not menu, so sub-menus go one level deep and MENU_SUBMENU_END can
            // return to popup. Both pointers are null until a MENU_POPUP row, so the table must
            // start with one.
            menu = popup->appendPopup(item.label);
            break;
        case MENU_SUBMENU_END:
            menu = popup;
            break;
        case MENU_ITEM:
            appendChecked(menu, item.label ? item.label : programIdentity().panelName.c_str(), item.id, item.checked && item.checked(frame));
            break;
        case MENU_SEPARATOR:
            menu->appendSeparator();
            break;
        case MENU_RESOLUTIONS:
            appendResolutions(menu, frame);
            break;
        }
    }
    return bar;
}
