/*
 * Keeps a ring of recent frame rates, picks a steady value from a set of samples by repeated
 * minimum search, and turns a rate into a whole number for display.
 */
#include "app/frame_rate.h"

float fpsHistory[FPS_HISTORY_SIZE];
std::int32_t fpsHistoryPosition = 0;

void addFpsSample(float framesPerSecond) {
    if (fpsHistoryPosition < 0 || fpsHistoryPosition >= FPS_HISTORY_SIZE)
        fpsHistoryPosition = 0;
    fpsHistory[fpsHistoryPosition] = framesPerSecond;
    fpsHistoryPosition = (fpsHistoryPosition + 1) % FPS_HISTORY_SIZE;
}

float selectFrameRate(const float *samples, int count) {
    const float none = 1e30f;
    float threshold = 0.0f;
    // Each pass lifts threshold to the smallest sample above it, so equal samples count once: 60,
    // 60, 62 gives 60, then 62, then stops.
    for (int pass = 0; pass < 8; pass++) {
        float next = none;
        for (int i = 0; i < count; i++) {
            if (samples[i] > threshold && samples[i] < next)
                next = samples[i];
        }
        // Too few distinct samples: stop on the largest one seen.
        if (next == none)
            break;
        threshold = next;
    }
    return threshold;
}

std::int32_t roundFrameRate(float framesPerSecond) {
    double v = static_cast<double>(framesPerSecond) + 0.5;
    // Negated so that NaN gives 0 too.
    if (!(v > 0.0))
        return 0;
    if (v >= 2147483647.0)
        return INT32_MAX;
    return static_cast<std::int32_t>(v);
}
