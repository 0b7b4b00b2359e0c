#pragma once

// The frame-time graph the UI pass draws over the frame: the caller gives
// the last frame times and the figures shown over them; the layer only
// draws them.

namespace platform {

struct FrameTimeGraph {
    bool visible = false;
    const float *ms = nullptr; // a ring of count values, the oldest at offset
    int count = 0;
    int offset = 0;
    float current = 0.0f, median = 0.0f, worst = 0.0f;
};

// What the next UI passes draw; the values must stay valid until replaced.
void setFrameTimeGraph(const FrameTimeGraph &graph);
bool frameTimeGraphVisible();

// The UI pass's part: the graph in the client area's top right corner.
void drawFrameTimeGraph(int stripHeight);

} // namespace platform
