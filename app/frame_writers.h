#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Frames read back from the window, written out by threads of their own so
// that the frame loop does not wait on the disk or the encoder. The loop
// waits only when the writers have fallen a few frames behind, and never
// past a close signal (SIGTERM, SIGINT, SIGHUP): from then on frames are
// dropped, and the end of the run gives the writers a moment to hand over
// what is queued before it abandons them.
struct CapturedFrame {
    std::int64_t index = 0;
    int width = 0, height = 0;
    unsigned char *pixels = nullptr; // BGRA, bottom row first, from imageAlloc; owned
};

class FrameWriters {
public:
    // Writes one frame; false with a one-line reason when it could not.
    using Write = std::function<bool(const CapturedFrame &frame, std::string &failure)>;

    FrameWriters() = default;
    FrameWriters(const FrameWriters &) = delete;
    FrameWriters &operator=(const FrameWriters &) = delete;
    ~FrameWriters(); // finishes what is queued

    // Starts threads writers; one writer keeps the frames in order.
    void start(Write write, unsigned threads);
    bool running() const { return !workers.empty(); }
    // Takes the frame's pixels. After a failure or a close signal frames
    // are dropped.
    void submit(CapturedFrame frame);
    // The first failure, empty while there is none.
    std::string failure();
    // Waits for every frame queued; the first failure, or empty. After a
    // close signal the wait is short: what is not written by then is
    // dropped, and a write under way is told to give up (abandoned()).
    std::string finish();
    // A close signal came since start().
    bool interrupted() const;
    // finish() gave up on the writers; a write polls it to stop waiting.
    bool abandoned() const { return gaveUp.load(); }

private:
    void work();

    Write write;
    std::vector<std::thread> workers;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<CapturedFrame> queue;
    unsigned busy = 0; // writers inside write()
    bool stopping = false;
    unsigned signalsAtStart = 0;
    std::atomic<bool> gaveUp{false};
    std::string firstFailure;
};
