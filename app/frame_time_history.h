#pragma once

// The last few hundred frame times, for the live frame-time graph.

constexpr int FRAME_TIME_HISTORY = 300;

struct FrameTimeHistory {
    float ms[FRAME_TIME_HISTORY] = {};
    int next = 0;  // where the next frame goes
    int count = 0; // frames held, up to FRAME_TIME_HISTORY
};

void addFrameTime(FrameTimeHistory &history, float ms);

// The newest frame, the median and the slowest of those held (zeros for none).
struct FrameTimeFigures {
    float current, median, worst;
};
FrameTimeFigures frameTimeFigures(const FrameTimeHistory &history);

// Gives the history to the UI pass's graph, or hides the graph.
void showFrameTimeGraph(const FrameTimeHistory &history, bool visible);
