#pragma once

// A chart of a run's frame times, drawn by the UI layer into the back buffer
// of a window, for the caller to read back and save: the frame time over the
// run, lines at the median and the p99, and a legend of lines of text. The
// caller gives the numbers; the layer only draws them.

#include <string>
#include <vector>

#include "platform/gl_handles.h"

namespace platform {

class FrameWindow;

struct FrameTimeChart {
    const float *ms = nullptr; // one value per frame, in order
    int count = 0;
    float median = 0.0f, p99 = 0.0f;
    std::vector<std::string> legend;
};

// Clears width x height of window's back buffer and draws the chart there.
void drawFrameTimeChart(FrameWindow *window, HGLRC context, int width, int height,
                        const FrameTimeChart &chart);

} // namespace platform
