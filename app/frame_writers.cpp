#include "app/frame_writers.h"

#include "image/image.h"

namespace {

// Frames waiting per writer before the loop waits: enough to ride out a slow
// write, few enough to bound the memory (a 1080p frame is 6 MB).
constexpr std::size_t FRAMES_QUEUED_PER_WRITER = 2;

} // namespace

FrameWriters::~FrameWriters() {
    finish();
}

void FrameWriters::start(Write w, unsigned threads) {
    write = std::move(w);
    stopping = false;
    for (unsigned i = 0; i < (threads ? threads : 1); i++)
        workers.emplace_back([this] { work(); });
}

void FrameWriters::submit(CapturedFrame frame) {
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [this] {
        return !firstFailure.empty() || workers.empty() ||
               queue.size() < FRAMES_QUEUED_PER_WRITER * workers.size();
    });
    if (!firstFailure.empty() || workers.empty()) {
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
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    changed.notify_all();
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
        const bool skip = !firstFailure.empty();
        guard.unlock();
        changed.notify_all(); // room in the queue
        std::string reason;
        const bool ok = skip || write(frame, reason);
        imageFree(frame.pixels);
        guard.lock();
        if (!ok && firstFailure.empty()) firstFailure = reason;
        changed.notify_all();
    }
}
