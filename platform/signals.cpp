#include "platform/signals.h"

#include <signal.h>
#include <sys/mman.h>

#include <atomic>
#include <new>

namespace platform {

namespace {

// Set by the handler, read by the main thread: a lock-free atomic is safe
// to store from a signal handler.
std::atomic<bool> closePending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the close flag must be lock-free");
std::atomic<unsigned> closeSignals{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "the count must be lock-free");

// In memory shared with the processes forked from this one, so the box's
// process can say who it is.
std::atomic<pid_t> *boxProcess = nullptr;
static_assert(std::atomic<pid_t>::is_always_lock_free, "the box's process must be lock-free");

extern "C" void onCloseSignal(int) {
    closePending.store(true);
    closeSignals.fetch_add(1);
    if (boxProcess) {
        const pid_t box = boxProcess->load();
        if (box > 0) kill(box, SIGKILL); // it catches SIGTERM itself
    }
}

void ignore(int signalNumber) {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

void closeOn(int signalNumber) {
    struct sigaction previous {};
    sigaction(signalNumber, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = onCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

} // namespace

void setUpSignals() {
    if (!boxProcess) {
        void *shared = mmap(nullptr, sizeof(std::atomic<pid_t>), PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared != MAP_FAILED) boxProcess = new (shared) std::atomic<pid_t>(0);
    }
    // Taken before the window system starts, which then leaves them to us.
    closeOn(SIGHUP);
    closeOn(SIGTERM);
    closeOn(SIGINT);
    ignore(SIGPIPE);
    ignore(SIGXFSZ);
}

bool takeCloseSignal() {
    return closePending.exchange(false);
}

unsigned closeSignalCount() {
    return closeSignals.load();
}

void setMessageBoxProcess(pid_t process) {
    if (boxProcess) boxProcess->store(process);
}

} // namespace platform
