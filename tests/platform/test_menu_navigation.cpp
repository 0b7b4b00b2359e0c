// The keyboard in a menu bar shaped like the program's: every key sequence
// from a closed bar (or from a menu the pointer opened) to where the cursor
// ends and what it chose.
#include "platform/menu_navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/virtual_keys.h"

using namespace platform;

namespace {

// File | Fullscreen | Preferences (with a sub-menu) | View | Help, and a
// disabled item in Fullscreen.
Menu programBar() {
    // The cases below name items by position, and separators count. In File the three items are 0,
    // 2 and 4; in Preferences the sub-menu sits at 2 and the last item at 4. Adding or moving an
    // item here shifts the expected cursors.
    Menu bar;
    Menu *file = bar.appendPopup("&File");
    file->appendItem("&Restart graphics", 101);
    file->appendSeparator();
    file->appendItem("Toggle &console", 102);
    file->appendSeparator();
    file->appendItem("E&xit", 100);
    Menu *full = bar.appendPopup("Fullscreen");
    full->appendItem("Fullscreen mode\tAlt-Enter", 200);
    full->appendSeparator();
    full->appendItem("640 x 480", 201);
    full->appendItem("800 x 600", 202);
    // This is position 3, between 640 x 480 at 2 and 1024 x 768 at 4, so a Down from 2 has to land
    // on 4.
    full->enableItem(202, false);
    full->appendItem("1024 x 768", 203);
    Menu *prefs = bar.appendPopup("&Preferences");
    prefs->appendItem("Configure controls ...", 300);
    prefs->appendItem("Invert mouse", 301);
    Menu *fsaa = prefs->appendPopup("Multisample FSAA");
    fsaa->appendItem("Disabled", 305);
    fsaa->appendSeparator();
    fsaa->appendItem("2x", 306);
    fsaa->appendItem("4x", 307);
    prefs->appendSeparator();
    prefs->appendItem("Show debug info", 304);
    bar.appendPopup("View")->appendItem("Technique panel\tF2", 350);
    bar.appendPopup("&Help")->appendItem("&About", 400);
    return bar;
}

// A key: its code, with Alt held when alt.
struct Key {
    // Letters are given as capitals, whose virtual-key codes equal their character codes.
    unsigned vk;
    bool alt = false;
};
Key alt(char letter) { return Key{static_cast<unsigned>(letter), true}; }

// Writes the cursor as the title and then one number for each level below it. "2" is a title with
// no menu open, "2 -1" an open menu with nothing highlighted, and "2 2 0" the first item of the
// sub-menu at item 2.
std::string shown(const MenuCursor &c) {
    std::string s = std::to_string(c.title);
    for (int i : c.items)
        s += " " + std::to_string(i);
    return s;
}

TEST(MenuNavigation, KeysWalkTheBarAsDesktopMenusDo) {
    // start: the chain the pointer opened (empty: the bar closed); the cursor
    // at the end as "title items..." ("-1": the bar left); the command chosen.
    const struct Case {
        const char *what;
        // Holds the title and then the items whose sub-menus are open: {2, 2} is Preferences with
        // its FSAA menu open.
        std::vector<int> start;
        std::vector<Key> keys;
        const char *cursor;
        int command;
    } cases[] = {
        {"F10 enters the bar on its first title", {}, {{VK_F10}}, "0", 0},
        {"F10 again leaves it", {}, {{VK_F10}, {VK_F10}}, "-1", 0},
        {"on the bar Right and Left move between titles, nothing opened", {}, {{VK_F10}, {VK_RIGHT}, {VK_RIGHT}, {VK_LEFT}}, "1", 0},
        {"Left from the first title wraps to the last", {}, {{VK_F10}, {VK_LEFT}}, "4", 0},
        {"Down on a title opens its menu at the first item", {}, {{VK_F10}, {VK_DOWN}}, "0 0", 0},
        {"Up on a title opens it at the last item", {}, {{VK_F10}, {VK_UP}}, "0 4", 0},
        {"Enter on a title opens it at the first item", {}, {{VK_F10}, {VK_RETURN}}, "0 0", 0},
        {"a menu the pointer opened has nothing highlighted", {0}, {}, "0 -1", 0},
        {"the first Down in it goes to its first item", {0}, {{VK_DOWN}}, "0 0", 0},
        {"Down skips separators", {0}, {{VK_DOWN}, {VK_DOWN}}, "0 2", 0},
        {"the first Up goes to its last item", {0}, {{VK_UP}}, "0 4", 0},
        {"Down wraps at the end", {0}, {{VK_UP}, {VK_DOWN}}, "0 0", 0},
        {"Down skips a disabled item", {1}, {{VK_DOWN}, {VK_DOWN}, {VK_DOWN}}, "1 4", 0},
        {"Home and End go to the ends", {1}, {{VK_END}, {VK_HOME}}, "1 0", 0},
        {"Enter with nothing highlighted does nothing", {0}, {{VK_RETURN}}, "0 -1", 0},
        {"Enter runs the item and leaves the bar", {0}, {{VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, "-1", 102},
        {"Up, Enter is the last item", {0}, {{VK_UP}, {VK_RETURN}}, "-1", 100},
        {"Right opens the next menu, nothing highlighted", {0}, {{VK_DOWN}, {VK_RIGHT}}, "1 -1", 0},
        {"Left opens the one before, wrapping", {0}, {{VK_LEFT}}, "4 -1", 0},
        {"Right from the last menu wraps to the first", {4}, {{VK_RIGHT}}, "0 -1", 0},
        {"Right then Down, Enter is the next menu's first item", {2}, {{VK_RIGHT}, {VK_DOWN}, {VK_RETURN}}, "-1", 350},
        {"Right on a sub-menu's item opens it at its first item", {2}, {{VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_RIGHT}}, "2 2 0", 0},
        {"Enter on it does the same", {2}, {{VK_UP}, {VK_UP}, {VK_RETURN}}, "2 2 0", 0},
        {"Down in the sub-menu skips its separator", {2}, {{VK_UP}, {VK_UP}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}}, "-1", 306},
        {"Left in a sub-menu closes it, back on its item", {2}, {{VK_UP}, {VK_UP}, {VK_RIGHT}, {VK_LEFT}}, "2 2", 0},
        {"Right in a sub-menu on a plain item opens the next menu", {2}, {{VK_UP}, {VK_UP}, {VK_RIGHT}, {VK_RIGHT}}, "3 -1", 0},
        {"a sub-menu the pointer opened takes the keys", {2, 2}, {{VK_DOWN}, {VK_RETURN}}, "-1", 305},
        {"Escape closes the sub-menu alone", {2, 2}, {{VK_ESCAPE}}, "2 2", 0},
        {"a second Escape closes the menu, the bar keeps its title", {2, 2}, {{VK_ESCAPE}, {VK_ESCAPE}}, "2", 0},
        {"a third leaves the bar", {2, 2}, {{VK_ESCAPE}, {VK_ESCAPE}, {VK_ESCAPE}}, "-1", 0},
        {"after Escape, Right moves on the bar alone", {0}, {{VK_ESCAPE}, {VK_RIGHT}}, "1", 0},
        {"Alt and a title's letter opens it at its first item", {}, {alt('P')}, "2 0", 0},
        {"Alt and a letter no title has does nothing", {}, {alt('Q')}, "-1", 0},
        {"an item's letter in an open menu runs it", {}, {alt('F'), {'X'}}, "-1", 100},
        {"Alt and a title's letter over an open menu opens that one", {0}, {{VK_DOWN}, alt('H')}, "4 0", 0},
        {"Alt and a letter only an item has is not the item's", {0}, {alt('X')}, "0 -1", 0},
        {"a title's letter on the bar opens it", {}, {{VK_F10}, {'H'}}, "4 0", 0},
        {"a letter no item has is taken and does nothing", {0}, {{'Z'}}, "0 -1", 0},
    };
    // One bar serves all cases, since the keys change the cursor and not the menus. As an example,
    // from {2} Up goes to item 4, Up again passes the separator at 3 and reaches 2, and Right
    // opens the sub-menu at "2 2 0". Down then passes the separator at 1 to "2x", and Enter gives
    // command 306.
    const Menu bar = programBar();
    for (const Case &c : cases) {
        // The -1 leaves nothing highlighted in the innermost menu. With an empty start the cursor
        // has the title -1, which is a closed bar.
        MenuCursor cursor = cursorForChain(c.start, -1);
        int command = 0;
        for (const Key &k : c.keys) {
            // The cursor carries the whole state from one key to the next, so the order of the
            // keys in a case matters.
            const MenuKeyResult r = menuKey(bar, cursor, k.vk, k.alt);
            // Alt with a letter may go unused while the bar is closed, as Alt+Q does, because no
            // title has that letter. The other keys must be taken, even a Z that matches no item
            // in an open menu.
            EXPECT_TRUE(r.used || (c.start.empty() && k.alt)) << c.what;
            // Zero means that the key chose nothing, so it must not overwrite a command chosen
            // earlier. The ids in this bar start at 100 and cannot be mistaken for it.
            if (r.command) command = r.command;
        }
        EXPECT_EQ(shown(cursor), c.cursor) << c.what;
        EXPECT_EQ(command, c.command) << c.what;
    }
}

TEST(MenuNavigation, KeysBeforeTheBarHasTheKeyboardAreNotTaken) {
    const Menu bar = programBar();
    // None of these opens a closed bar, so they are reported as unused and the cursor stays
    // inactive. The plain F is here because that letter needs Alt when the bar does not have the
    // keyboard.
    for (unsigned vk : {unsigned(VK_ESCAPE), unsigned(VK_DOWN), unsigned(VK_RETURN), unsigned('F'),
                        unsigned(VK_F9)}) {
        // A new cursor for each key keeps one result from depending on the key before.
        MenuCursor cursor;
        EXPECT_FALSE(menuKey(bar, cursor, vk, false).used) << vk;
        EXPECT_FALSE(cursor.active());
    }
    MenuCursor cursor;
    EXPECT_FALSE(menuKey(bar, cursor, VK_F10, true).used); // Alt+F10 is not F10
}

TEST(MenuNavigation, TheOpenChainAndTheCursorOfAChainAgree) {
    // The second argument is the highlighted item of the innermost menu, here 3, which is "4x".
    const MenuCursor c = cursorForChain({2, 2}, 3);
    EXPECT_EQ(shown(c), "2 2 3");
    // The highlighted item opens nothing, so the chain leaves it out: "2 2 3" gives {2, 2}.
    EXPECT_EQ(openChain(c), (std::vector<int>{2, 2}));
    // Without an open menu there is nothing to highlight, so the 5 is dropped.
    EXPECT_EQ(openChain(cursorForChain({}, 5)), std::vector<int>{});
    MenuCursor barOnly;
    barOnly.title = 1;
    EXPECT_TRUE(openChain(barOnly).empty()); // a title alone opens nothing
    const Menu bar = programBar();
    // The level counts the steps down from the bar. Two steps follow title 2 and then item 2 to
    // the FSAA menu; a third would follow the highlighted item 3.
    EXPECT_EQ(menuAtLevel(bar, c, 2), bar.items[2].popup->items[2].popup.get());
    EXPECT_EQ(menuAtLevel(bar, c, 3), nullptr); // "4x" has no sub-menu
}

} // namespace
