#pragma once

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
// waits only when the writers have fallen a few frames behind.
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
    // Takes the frame's pixels. After a failure frames are dropped.
    void submit(CapturedFrame frame);
    // The first failure, empty while there is none.
    std::string failure();
    // Waits for every frame queued; the first failure, or empty.
    std::string finish();

private:
    void work();

    Write write;
    std::vector<std::thread> workers;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<CapturedFrame> queue;
    bool stopping = false;
    std::string firstFailure;
};
