/*
 * Translates SDL key codes into Windows virtual-key codes. The keycode is tried first, as a letter
 * or digit and then against a fixed table; only if that fails does the scancode, the key's
 * physical place, decide. The result is 0 when nothing matches, and translateKey in
 * window_system.cpp drops such keys. The table is constant and there is no other state, so calls
 * do not depend on each other.
 */
#include "platform/virtual_keys.h"

#include <SDL.h>

namespace platform {

namespace {

// The one table from window-system keys to virtual-key codes. Letters and
// digits are computed (their keycodes are their characters); everything else
// is listed. Both Shift, Ctrl and Alt keys give the one generic code, and the
// keypad's Enter is Enter, as the virtual keys have it.
const KeyTranslation table[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_1, VK_NUMPAD1},
    {SDLK_KP_2, VK_NUMPAD2},
    {SDLK_KP_3, VK_NUMPAD3},
    {SDLK_KP_4, VK_NUMPAD4},
    {SDLK_KP_5, VK_NUMPAD5},
    {SDLK_KP_6, VK_NUMPAD6},
    {SDLK_KP_7, VK_NUMPAD7},
    {SDLK_KP_8, VK_NUMPAD8},
    {SDLK_KP_9, VK_NUMPAD9},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_COMMA, VK_SEPARATOR},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DECIMAL, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_F1, VK_F1},
    {SDLK_F2, VK_F2},
    {SDLK_F3, VK_F3},
    {SDLK_F4, VK_F4},
    {SDLK_F5, VK_F5},
    {SDLK_F6, VK_F6},
    {SDLK_F7, VK_F7},
    {SDLK_F8, VK_F8},
    {SDLK_F9, VK_F9},
    {SDLK_F10, VK_F10},
    {SDLK_F11, VK_F11},
    {SDLK_F12, VK_F12},
    {SDLK_F13, VK_F13},
    {SDLK_F14, VK_F14},
    {SDLK_F15, VK_F15},
    {SDLK_F16, VK_F16},
    {SDLK_F17, VK_F17},
    {SDLK_F18, VK_F18},
    {SDLK_F19, VK_F19},
    {SDLK_F20, VK_F20},
    {SDLK_F21, VK_F21},
    {SDLK_F22, VK_F22},
    {SDLK_F23, VK_F23},
    {SDLK_F24, VK_F24},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
    {SDLK_LESS, VK_OEM_102},
};

} // namespace

// The rows are static and stay valid for the whole run. count must not be null: it receives the
// number of rows, not bytes.
const KeyTranslation *keyTranslationTable(int *count) {
    *count = static_cast<int>(sizeof table / sizeof table[0]);
    return table;
}

// A key that gives a Cyrillic letter matches neither the ranges nor the table, so its position
// decides: the key where a US layout has A gives 'A'.
int virtualKeyFromSystemKey(int keycode, int scancode) {
    // SDL names letter keys by their lower-case character, while virtual keys use upper case: 'q'
    // is 113, and 113 - 97 + 65 = 81, which is 'Q'.
    if (keycode >= 'a' && keycode <= 'z') return keycode - 'a' + 'A';
    if (keycode >= '0' && keycode <= '9') return keycode;
    for (const KeyTranslation &row : table) {
        if (row.systemKey == keycode) return row.virtualKey;
    }
    // Layouts without Latin letters: the physical key decides.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    // SDL's scancodes run from 1 to 9 and then 0, so 0 cannot share this sum and is tested
    // separately. On a French layout the first digit key reports '&', which is not in the table,
    // and becomes '1' here.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    return 0;
}

} // namespace platform
