#include "app/frame_writers.h"

#include <chrono>

#include "image/image.h"
#include "platform/signals.h"

namespace {

// Frames waiting per writer before the loop waits: enough to ride out a slow
// write, few enough to bound the memory (a 1080p frame is 6 MB).
constexpr std::size_t FRAMES_QUEUED_PER_WRITER = 2;

// How often a wait looks for a close signal, which wakes no condition.
constexpr std::chrono::milliseconds SIGNAL_POLL{20};
// What the writers get after a close signal to write what is queued: the
// whole run must end within a second of it.
constexpr std::chrono::milliseconds GRACE_AFTER_SIGNAL{300};

} // namespace

FrameWriters::~FrameWriters() {
    finish();
}

void FrameWriters::start(Write w, unsigned threads) {
    write = std::move(w);
    stopping = false;
    gaveUp = false;
    signalsAtStart = platform::closeSignalCount();
    for (unsigned i = 0; i < (threads ? threads : 1); i++)
        workers.emplace_back([this] { work(); });
}

bool FrameWriters::interrupted() const {
    return platform::closeSignalCount() != signalsAtStart;
}

void FrameWriters::submit(CapturedFrame frame) {
    std::unique_lock<std::mutex> guard(lock);
    const auto room = [this] {
        return !firstFailure.empty() || workers.empty() ||
               queue.size() < FRAMES_QUEUED_PER_WRITER * workers.size();
    };
    while (!room() && !interrupted())
        changed.wait_for(guard, SIGNAL_POLL);
    if (!room() || !firstFailure.empty() || workers.empty()) {
        imageFree(frame.pixels);
        return;
    }
    queue.push_back(frame);
    changed.notify_all();
}

std::string FrameWriters::failure() {
    std::lock_guard<std::mutex> guard(lock);
    return firstFailure;
}

std::string FrameWriters::finish() {
    {
        std::unique_lock<std::mutex> guard(lock);
        stopping = true;
        changed.notify_all();
        // Bounded once a signal has come, whenever it comes.
        std::chrono::steady_clock::time_point deadline{};
        while (!workers.empty() && (!queue.empty() || busy > 0)) {
            const auto now = std::chrono::steady_clock::now();
            if (interrupted() && deadline == std::chrono::steady_clock::time_point{})
                deadline = now + GRACE_AFTER_SIGNAL;
            if (deadline != std::chrono::steady_clock::time_point{} && now >= deadline) {
                gaveUp = true;
                for (CapturedFrame &frame : queue)
                    imageFree(frame.pixels);
                queue.clear();
                break;
            }
            changed.wait_for(guard, SIGNAL_POLL);
        }
    }
    changed.notify_all();
    // A writer given up on returns from its write at its next look at
    // abandoned().
    for (std::thread &worker : workers)
        worker.join();
    workers.clear();
    return failure();
}

void FrameWriters::work() {
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        changed.wait(guard, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) return; // stopping, and nothing left
        CapturedFrame frame = queue.front();
        queue.pop_front();
        const bool skip = !firstFailure.empty() || gaveUp;
        busy++;
        guard.unlock();
        changed.notify_all(); // room in the queue
        std::string reason;
        const bool ok = skip || write(frame, reason);
        imageFree(frame.pixels);
        guard.lock();
        busy--;
        if (!ok && firstFailure.empty()) firstFailure = reason;
        changed.notify_all();
    }
}
