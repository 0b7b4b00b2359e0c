#pragma once

#include <cstdint>

#include "render/gl_types.h"

// GPU time of each pass of a frame, from OpenGL timer queries
// (GL_ARB_timer_query or GL_EXT_timer_query, on the query objects of
// GL_ARB_occlusion_query), averaged over the last frames. One frame in
// SAMPLE_EVERY is timed, since queries are not free (llvmpipe's cost a few
// per cent of a frame each); the results are read a few timed frames late,
// so timing never waits for the GPU.
struct GpuPassTimers {
    static constexpr int MAX_PASSES = 8;
    static constexpr int FRAMES_IN_FLIGHT = 4;
    static constexpr int AVERAGE_FRAMES = 60;
    static constexpr int SAMPLE_EVERY = 8;
    static constexpr int AVERAGE_SAMPLES = AVERAGE_FRAMES / SAMPLE_EVERY;

    bool running = false;
    int passCount = 0;
    // With GL_ARB_timer_query a timestamp at each pass's start and end (so
    // the passes never add up to more than the time between them); with
    // only the EXT one, one elapsed-time query per pass.
    bool timestamps = false;
    unsigned queries[FRAMES_IN_FLIGHT][2 * MAX_PASSES] = {};
    bool issued[FRAMES_IN_FLIGHT][MAX_PASSES] = {};
    long frame = 0; // frames since start: those at multiples of SAMPLE_EVERY are timed
    int slot = 0;   // the timed frame being recorded
    int open = -1; // the pass being timed, -1 none
    // Per pass, the times of the timed frames among the last AVERAGE_FRAMES,
    // in ms (ring), and how many.
    float ms[MAX_PASSES][AVERAGE_SAMPLES] = {};
    int count[MAX_PASSES] = {};
    int next[MAX_PASSES] = {};
};

// Whether the current context's driver has timer queries (after the
// extension loader ran).
bool gpuTimersAvailable();

// Makes the query objects; false (and nothing made) without timer queries.
bool startGpuTimers(GpuPassTimers &t, int passCount);
// Deletes them, with their context current; forgets the averages.
void stopGpuTimers(GpuPassTimers &t);
// Forgets the query objects of a context that is already gone.
void abandonGpuTimers(GpuPassTimers &t);

// Times what the GPU does between the two calls as pass `pass`. No-ops
// while not running.
void beginGpuPass(GpuPassTimers &t, int pass);
void endGpuPass(GpuPassTimers &t);
// At the frame's end: reads the oldest frame's results into the averages.
void endGpuFrame(GpuPassTimers &t);

// Average over the timed frames among the last AVERAGE_FRAMES that ran pass
// `pass`, in ms; negative when it has no result yet.
float averagePassMs(const GpuPassTimers &t, int pass);
