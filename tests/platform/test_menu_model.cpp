/*
 * Checks the reading of menu texts and the tree of menu items. A text carries its label, its
 * mnemonic and its shortcut in one string, which two functions take apart, one for showing and one
 * for the keyboard. The tree is then searched by id from the bar down through nested menus.
 */
#include "platform/menu.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(MenuModel, DisplayTextDropsMnemonicsAndSplitsTheShortcut) {
    const struct {
        const char *text;
        const char *shown;
        const char *shortcut;
    } cases[] = {
        {"&File", "File", ""},
        {"E&xit", "Exit", ""},
        {"Fullscreen mode\tAlt-Enter", "Fullscreen mode", "Alt-Enter"},
        {"Salt && pepper", "Salt & pepper", ""},
        {"Configure controls ...", "Configure controls ...", ""},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        // The preset shows that a text without a tab sets the shortcut to empty instead of leaving
        // it alone.
        std::string shortcut = "unset";
        EXPECT_EQ(menuDisplayText(c.text, &shortcut), c.shown);
        EXPECT_EQ(shortcut, c.shortcut);
    }
}

// The letter comes back as a capital, so "E&xit" gives 'X'. A doubled ampersand, one after the tab
// and one at the end give 0.
TEST(MenuModel, TheMnemonicIsTheLetterAfterASingleAmpersand) {
    const struct {
        const char *text;
        char mnemonic;
    } cases[] = {
        {"&File", 'F'},       {"E&xit", 'X'},          {"Toggle &console", 'C'},
        {"Salt && &pepper", 'P'}, {"Salt && pepper", 0}, {"Fullscreen mode\tAlt-&Enter", 0},
        {"Ends with &", 0},   {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(menuMnemonic(c.text), c.mnemonic) << c.text;
}

TEST(MenuModel, CheckMarksAreSetPerIdAcrossSubmenus) {
    Menu bar;
    Menu *prefs = bar.appendPopup("&Preferences");
    prefs->appendItem("VSync", 302);
    prefs->appendSeparator();
    Menu *fsaa = prefs->appendPopup("Multisample FSAA");
    fsaa->appendItem("Disabled", 305);
    fsaa->appendItem("2x", 306);
    EXPECT_FALSE(bar.isChecked(306));
    // checkItem returns the state before the call: false when first set, true when cleared.
    EXPECT_FALSE(bar.checkItem(306, true));
    EXPECT_TRUE(bar.isChecked(306));
    EXPECT_TRUE(bar.checkItem(306, false));
    EXPECT_FALSE(bar.isChecked(306));
    bar.checkItem(302, true);
    EXPECT_TRUE(bar.isChecked(302));
    EXPECT_FALSE(bar.isChecked(305));
    EXPECT_EQ(bar.findItem(999), nullptr);
    ASSERT_NE(bar.findItem(305), nullptr);
    EXPECT_EQ(bar.findItem(305)->text, "Disabled");
    // The separator counts as an item, so it takes index 1 and the sub-menu index 2.
    EXPECT_EQ(prefs->items.size(), 3u);
    EXPECT_TRUE(prefs->items[1].separator);
}

} // namespace
