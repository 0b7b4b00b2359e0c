/*
 * Builds SDL input events by hand and pushes them onto SDL's queue, so they come out where real
 * input does. Each function first turns the window into its SDL id and gives up if it is not live.
 * A true result means that SDL queued the event, not that a handler has run.
 */
#include "platform/event_injection.h"

#include <SDL.h>

#include <cstring>

#include "platform/virtual_keys.h"
#include "platform/window_system_data.h"

namespace platform {

namespace {

// SDL's letter keycodes are the lower-case characters, so 'C' becomes SDLK_a + 2, which is SDLK_c.
// Digits equal their character codes; other keys come from the table, first match first.
SDL_Keycode keycodeOf(int vk) {
    if (vk >= 'A' && vk <= 'Z') return SDLK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9') return vk;
    int count = 0;
    const KeyTranslation *table = keyTranslationTable(&count);
    for (int i = 0; i < count; ++i) {
        if (table[i].virtualKey == vk) return table[i].systemKey;
    }
    return SDLK_UNKNOWN;
}

// 0 stands for no window, as SDL gives no window that id.
Uint32 idOf(FrameWindow *w) {
    return w && w->isLive() ? w->system->windowId : 0;
}

} // namespace

bool injectKeyEvent(FrameWindow *window, int virtualKey, bool down, bool repeat,
                    unsigned modifiers) {
    SDL_Keycode key = keycodeOf(virtualKey);
    Uint32 id = idOf(window);
    if (key == SDLK_UNKNOWN || id == 0) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = id;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    // The modifiers travel in this event only; SDL_GetModState does not change.
    Uint16 mod = 0;
    if (modifiers & INJECT_SHIFT) mod |= KMOD_LSHIFT;
    if (modifiers & INJECT_CONTROL) mod |= KMOD_LCTRL;
    if (modifiers & INJECT_ALT) mod |= KMOD_LALT;
    e.key.keysym.mod = mod;
    return SDL_PushEvent(&e) == 1;
}

bool injectTextEvent(FrameWindow *window, const char *text) {
    Uint32 id = idOf(window);
    if (!text || id == 0) return false;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = id;
    // The event was zeroed and its last byte is left alone, so text cut at the limit still ends in
    // a zero.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return SDL_PushEvent(&e) == 1;
}

bool injectMouseButton(FrameWindow *window, int button, bool down, int x, int y) {
    Uint32 id = idOf(window);
    if (id == 0) return false;
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = id;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    // SDL counts y from the top of the window, above the menu strip: client y 10 under a 20-pixel
    // strip is sent as 30.
    e.button.y = y + window->menuStripHeight();
    return SDL_PushEvent(&e) == 1;
}

bool injectMouseMotion(FrameWindow *window, int x, int y) {
    Uint32 id = idOf(window);
    if (id == 0) return false;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = x;
    e.motion.y = y + window->menuStripHeight();
    return SDL_PushEvent(&e) == 1;
}

} // namespace platform
