#include "platform/message_box.h"

#include <SDL.h>

#include <atomic>

#include "platform/thread.h"
#include "platform/window_system_data.h"

namespace platform {

namespace {
std::atomic<MessageBoxHandler> handler{nullptr};
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler h) {
    return handler.exchange(h);
}

int messageBox(FrameWindow *owner, const char *text, const char *caption, unsigned type) {
    if (MessageBoxHandler h = handler.load()) return h(owner, text, caption, type);
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    unsigned icon = type & 0xF0u;
    if (icon == MB_ICONERROR)
        flags = SDL_MESSAGEBOX_ERROR;
    else if (icon == MB_ICONWARNING)
        flags = SDL_MESSAGEBOX_WARNING;
    // The owner's window is only touched on the thread that owns it.
    SDL_Window *parent = isMainThread() ? sdlWindowOf(owner) : nullptr;
    return SDL_ShowSimpleMessageBox(flags, caption ? caption : "", text ? text : "", parent) == 0
               ? 1
               : 0;
}

} // namespace platform
