#include "platform/signals.h"

#include <signal.h>

#include <atomic>

namespace platform {

namespace {

// Set by the handler, read by the main thread: a lock-free atomic is safe
// to store from a signal handler.
std::atomic<bool> hangUpPending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the hang-up flag must be lock-free");

extern "C" void onHangUp(int) {
    hangUpPending.store(true);
}

void ignore(int signalNumber) {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

} // namespace

void setUpSignals() {
    // Started under nohup the hang-up stays ignored, as the user asked.
    struct sigaction previous {};
    sigaction(SIGHUP, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) {
        struct sigaction action {};
        action.sa_handler = onHangUp;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGHUP, &action, nullptr);
    }
    ignore(SIGPIPE);
    ignore(SIGXFSZ);
}

bool takeHangUp() {
    return hangUpPending.exchange(false);
}

} // namespace platform
