#include "platform/thread.h"

#include <system_error>
#include <thread>

namespace platform {

namespace {
// The thread that first runs this layer's code at static start-up is the
// main thread.
const std::thread::id mainThreadId = std::this_thread::get_id();
} // namespace

bool startThread(ThreadFunction function, void *argument) {
    if (!function) return false;
    try {
        std::thread worker([function, argument] { function(argument); });
        worker.detach();
    } catch (const std::system_error &) {
        return false;
    }
    return true;
}

bool isMainThread() {
    return std::this_thread::get_id() == mainThreadId;
}

} // namespace platform
