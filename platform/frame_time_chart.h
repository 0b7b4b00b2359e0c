#pragma once

// A chart of a run's frame times, drawn by the UI layer into the bound
// framebuffer (the window's back buffer or an off-screen one), for the
// caller to read back and save: the frame time over the run with ticks in
// milliseconds, frames and seconds, lines at the median and the p99, parts
// of the frames as stacked bands, and a legend of lines of text that is
// wrapped, and made smaller, until it fits. The caller gives the numbers;
// the layer only draws them.

#include <string>
#include <utility>
#include <vector>

#include "platform/gl_handles.h"

namespace platform {

class FrameWindow;

// A part of some frames' time: (frame, from 0; ms) for each frame sampled.
struct ChartBand {
    std::string label;
    std::vector<std::pair<long long, float>> samples;
};

struct FrameTimeChart {
    const float *ms = nullptr; // one value per frame, in order
    int count = 0;
    float median = 0.0f, p99 = 0.0f;
    std::vector<ChartBand> bands; // stacked from 0 up, in order
    std::vector<std::string> legend;
};

// Clears width x height of the bound framebuffer and draws the chart there.
void drawFrameTimeChart(FrameWindow *window, HGLRC context, int width, int height,
                        const FrameTimeChart &chart);

// Tick step for a scale that reaches `span`: 1, 2 or 5 times a power of ten,
// giving about `ticks` ticks.
double chartTickStep(double span, int ticks);

} // namespace platform
