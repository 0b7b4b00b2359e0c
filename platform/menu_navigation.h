#pragma once

// The keyboard in a menu bar, as desktop menus take it: F10 enters the bar
// (Alt and a title's letter opens that menu), Left and Right go from menu to
// menu, the next one opened when one was, Up and Down move within the open
// menu (the first Down in a menu just opened reaches its first item), Right
// and Enter open a sub-menu, Enter chooses an item, and Escape closes one
// level: the sub-menu, then the menu, then it leaves the bar.

#include <vector>

#include "platform/menu.h"

namespace platform {

// Where the keyboard is: the bar's menu it is on (-1 when the bar does not
// have it) and, for each open menu from the bar's down, its highlighted item
// (-1 none). Each item but the last is the sub-menu open in the next.
struct MenuCursor {
    int title = -1;
    std::vector<int> items;
    bool active() const { return title >= 0; }
};

// A key press on the bar; alt: Alt was held. The command chosen (its id, and
// the cursor has then left the bar) or 0. used says whether the key was one
// of the menus'; a key pressed while the bar has the keyboard is always
// used, one pressed before only when it enters the bar.
struct MenuKeyResult {
    bool used = false;
    int command = 0;
};
MenuKeyResult menuKey(const Menu &bar, MenuCursor &cursor, unsigned virtualKey, bool alt);

// The menu open at level (1 the title's, 2 a sub-menu of it ...) or null.
const Menu *menuAtLevel(const Menu &bar, const MenuCursor &cursor, std::size_t level);

// The open menus as a chain (the title, then the sub-menu item open in each
// menu): the chain the UI shows has to be this one.
std::vector<int> openChain(const MenuCursor &cursor);
// The cursor for a chain the UI shows (opened with the pointer), with the
// item highlighted in the last menu (-1 none).
MenuCursor cursorForChain(const std::vector<int> &chain, int highlighted);

} // namespace platform
