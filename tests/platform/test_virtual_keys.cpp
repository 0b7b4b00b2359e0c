/*
 * Checks the translation from SDL keys to Windows virtual-key numbers from two sides. The first
 * test passes a keycode and a scancode together and compares the number that comes back. The
 * second reads the translation table directly and counts how often each key and each code occurs,
 * so a duplicate row shows up even if no listed case uses it. Neither test opens a window or
 * starts SDL; they need only SDL's constants.
 */
#include "platform/virtual_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <map>

using namespace platform;

namespace {

// One key as SDL describes it: the keycode follows the keyboard layout, the scancode the physical
// position. Both are given because a layout may yield a keycode that matches no known key, as in
// the 0x0444 row, where scancode A must still give 65.
struct Case {
    int keycode;
    int scancode;
    int virtualKey;
};

TEST(VirtualKeys, TranslatesTheKeysTheProgramBinds) {
    const Case cases[] = {
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
        {SDLK_UP, SDL_SCANCODE_UP, 38},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
        {SDLK_LALT, SDL_SCANCODE_LALT, 18},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_F9, SDL_SCANCODE_F9, 120},
        {SDLK_F1, SDL_SCANCODE_F1, 112},
        {SDLK_F12, SDL_SCANCODE_F12, 123},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {SDLK_TAB, SDL_SCANCODE_TAB, 9},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
        {SDLK_HOME, SDL_SCANCODE_HOME, 36},
        {SDLK_END, SDL_SCANCODE_END, 35},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
        {SDLK_a, SDL_SCANCODE_A, 65},
        {SDLK_f, SDL_SCANCODE_F, 70},
        {SDLK_z, SDL_SCANCODE_Z, 90},
        {SDLK_0, SDL_SCANCODE_0, 48},
        {SDLK_9, SDL_SCANCODE_9, 57},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
        {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
        {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110},
        {SDLK_PAUSE, SDL_SCANCODE_PAUSE, 19},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20},
        {SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 144},
        {SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 145},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
        {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 44},
        // A non-Latin layout: the letter key's keycode is no ASCII letter.
        {0x0444, SDL_SCANCODE_A, 65},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(virtualKeyFromSystemKey(c.keycode, c.scancode), c.virtualKey)
            << "keycode " << c.keycode;
    }
}

TEST(VirtualKeys, TableHasEachKeyOnceAndSharesCodesOnlyForKeyPairs) {
    int count = 0;
    const KeyTranslation *table = keyTranslationTable(&count);
    // An assertion, not an expectation: with an empty table the loops below would have nothing to
    // compare and would pass.
    ASSERT_GT(count, 60);
    std::map<int, int> keys, codes;
    for (int i = 0; i < count; ++i) {
        // The count is compared before it is raised, so a key's first row sees 0 and a second row
        // for the same key sees 1 and fails.
        EXPECT_EQ(keys[table[i].systemKey]++, 0) << "key listed twice: " << table[i].systemKey;
        // 0 is the answer for an unknown key, so no row may carry it.
        EXPECT_NE(table[i].virtualKey, 0);
        codes[table[i].virtualKey]++;
    }
    for (const auto &entry : codes) {
        int code = entry.first;
        // These codes must come from exactly two keys, as left and right Shift both give 16.
        // Return is looser, with up to three, and the remaining codes belong to one key each.
        bool pair = code == VK_SHIFT || code == VK_CONTROL || code == VK_MENU || code == VK_DECIMAL;
        bool enter = code == VK_RETURN;
        if (enter)
            EXPECT_LE(entry.second, 3);
        else if (pair)
            EXPECT_EQ(entry.second, 2) << "code " << code;
        else
            EXPECT_EQ(entry.second, 1) << "code " << code << " comes from two keys";
    }
}

} // namespace
