/*
 * Holds recent frame times in a ring and passes them, with their newest, median and slowest
 * values, to the UI's graph. addFrameTime overwrites the oldest entry once the ring is full.
 */
#include "app/frame_time_history.h"

#include <algorithm>

#include "app/frame_stats.h"
#include "platform/frame_time_graph.h"

void addFrameTime(FrameTimeHistory &h, float ms) {
    h.ms[h.next] = ms;
    h.next = (h.next + 1) % FRAME_TIME_HISTORY;
    h.count = std::min(h.count + 1, FRAME_TIME_HISTORY);
}

FrameTimeFigures frameTimeFigures(const FrameTimeHistory &h) {
    if (h.count == 0) return FrameTimeFigures{0.0f, 0.0f, 0.0f};
    // On the stack: the graph asks for these every frame.
    float sorted[FRAME_TIME_HISTORY];
    // Until the ring is full, only the first count slots hold frames; their order does not matter,
    // as they are sorted next.
    std::copy(h.ms, h.ms + h.count, sorted);
    std::sort(sorted, sorted + h.count);
    // The slot before next, with the ring size added so it can't go negative: next 0 gives 299.
    const int newest = (h.next + FRAME_TIME_HISTORY - 1) % FRAME_TIME_HISTORY;
    return FrameTimeFigures{
        h.ms[newest], static_cast<float>(medianOfSorted(sorted, static_cast<std::size_t>(h.count))),
        sorted[h.count - 1]};
}

void showFrameTimeGraph(const FrameTimeHistory &h, bool visible) {
    platform::FrameTimeGraph graph;
    graph.visible = visible && h.count > 0;
    if (graph.visible) {
        const FrameTimeFigures f = frameTimeFigures(h);
        // The graph gets a pointer into the history, not a copy made here.
        graph.ms = h.ms;
        graph.count = h.count;
        // Oldest first: once the ring is full, the oldest is where the next goes.
        graph.offset = h.count < FRAME_TIME_HISTORY ? 0 : h.next;
        graph.current = f.current;
        graph.median = f.median;
        graph.worst = f.worst;
    }
    platform::setFrameTimeGraph(graph);
}
