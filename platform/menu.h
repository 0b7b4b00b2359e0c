#pragma once

// A menu model: pop-ups of string items with command ids, separators, check
// marks and submenus. A frame draws its menu as the menu strip; choosing an
// item posts WM_COMMAND with the item's id to the frame. '&' marks a mnemonic
// and is not shown ("&&" shows one '&'); text after "\t" is the shortcut shown
// in the shortcut column.

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Menu;

struct MenuItem {
    std::string text;
    int id = 0; // command id (0 for separators and pop-ups)
    bool separator = false;
    bool checked = false;
    bool enabled = true;
    std::unique_ptr<Menu> popup; // set for a pop-up (submenu) item
};

class Menu {
public:
    // A string item with a command id.
    void appendItem(const char *text, int id);
    void appendSeparator();
    // A pop-up item; returns its (owned) menu to fill.
    Menu *appendPopup(const char *text);

    // Sets or clears the check mark of every item with this id, in this menu
    // and its pop-ups; returns the previous state of the first one (false
    // when no item has the id).
    bool checkItem(int id, bool checked);
    bool isChecked(int id) const;
    bool enableItem(int id, bool enabled);
    MenuItem *findItem(int id);

    std::vector<MenuItem> items;
};

// The text shown for an item: mnemonic marks removed and the shortcut cut
// off; the shortcut (after the tab) goes to *shortcut when not null.
std::string menuDisplayText(const std::string &text, std::string *shortcut);
// The mnemonic letter of an item's text, upper case ("E&xit" gives 'X'), or 0.
char menuMnemonic(const std::string &text);

} // namespace platform
