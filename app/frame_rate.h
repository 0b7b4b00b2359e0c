#pragma once

#include <cstdint>

// The frame-rate counter keeps the last 15 per-frame rates and shows a robust
// middle value instead of the jittery latest one.
constexpr int FPS_HISTORY_SIZE = 15;

// Process-wide, so the history survives window re-creation.
extern float fpsHistory[FPS_HISTORY_SIZE];
extern std::int32_t fpsHistoryPosition;

// Stores one sample at the write position and advances it, wrapping to 0.
void addFpsSample(float framesPerSecond);

// The eighth-smallest distinct positive sample (the median of 15 distinct
// ones). With fewer than eight distinct positive samples the largest one is
// taken instead, and 0 when there is none.
float selectFrameRate(const float *samples, int count);

// The value as the counter shows it: rounded to the nearest whole number and
// kept inside the int32 range.
std::int32_t roundFrameRate(float framesPerSecond);
