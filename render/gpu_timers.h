#pragma once

#include <cstdint>

#include "render/gl_types.h"

// The time of each pass of a frame, averaged over the last frames, by one of
// two methods:
// - timer queries (GL_ARB_timer_query or GL_EXT_timer_query, on the query
//   objects of GL_ARB_occlusion_query), read a few timed frames late so
//   timing never waits for the GPU;
// - glFinish at each pass's start and end and the process's CPU clock
//   between (all its threads, the driver's rasterising ones included, so a
//   busy machine's waits are left out), for drivers whose queries see only
//   when the calls were made (llvmpipe draws a frame's pixels later, at the
//   flush), and for drivers without queries. The frames are then measured
//   on the same clock, from one frame's swap to the next.
// One frame in SAMPLE_EVERY is timed, since neither method is free. The
// frames' own times are kept apart, timed and untimed, so the passes and
// the time outside them add up to the timed frames, and the difference to
// the untimed ones is what the timing costs.
enum TimingMethod : int { TIMING_QUERIES, TIMING_FINISH };

struct GpuPassTimers {
    static constexpr int MAX_PASSES = 8;
    static constexpr int FRAMES_IN_FLIGHT = 4;
    static constexpr int AVERAGE_FRAMES = 60;
    static constexpr int SAMPLE_EVERY = 8;
    static constexpr int AVERAGE_SAMPLES = AVERAGE_FRAMES / SAMPLE_EVERY;

    bool running = false;
    TimingMethod method = TIMING_QUERIES;
    int passCount = 0;
    // With GL_ARB_timer_query a timestamp at each pass's start and end (so
    // the passes never add up to more than the time between them); with
    // only the EXT one, one elapsed-time query per pass.
    bool timestamps = false;
    unsigned queries[FRAMES_IN_FLIGHT][2 * MAX_PASSES] = {};
    bool issued[FRAMES_IN_FLIGHT][MAX_PASSES] = {};
    long issuedFrame[FRAMES_IN_FLIGHT] = {};
    long frame = 0; // frames since start: those at multiples of SAMPLE_EVERY are timed
    int slot = 0;   // the timed frame being recorded
    int open = -1; // the pass being timed, -1 none
    double openedAt = 0;   // glFinish method: the CPU clock (s) at the open pass's start
    double frameCpuAt = 0; // and at the last frame's end
    // Per pass, the times of the timed frames among the last AVERAGE_FRAMES,
    // in ms (ring), and how many.
    float ms[MAX_PASSES][AVERAGE_SAMPLES] = {};
    int count[MAX_PASSES] = {};
    int next[MAX_PASSES] = {};
    // The newest timed frame whose times are in: each pass's ms (negative
    // when it did not run), the frame it was, and how many such frames.
    float latestMs[MAX_PASSES] = {};
    long latestFrame = -1;
    float latestFrameMs = -1; // its whole time, by the glFinish method's clock
    long samples = 0;
    // Whether the frame that ended last was timed, and the frames' own
    // times (ms), [0] untimed and [1] timed, over the same last frames as
    // the passes' (the timed ones the very frames the passes were in).
    bool lastFrameTimed = false;
    float frameMs[2][AVERAGE_FRAMES] = {};
    int frameCount[2] = {}, frameNext[2] = {};
};

// Whether the current context's driver has timer queries (after the
// extension loader ran).
bool gpuTimersAvailable();
// The method that measures the passes on this driver: glFinish for renderers
// that draw later than the calls (llvmpipe and Mesa's other software
// rasterisers) and without timer queries, else the queries.
TimingMethod timingMethodFor(const char *renderer, bool queriesAvailable);

// Starts timing passCount passes by `method`, making the query objects it
// needs; false (and nothing made) when the method cannot run here.
bool startGpuTimers(GpuPassTimers &t, int passCount, TimingMethod method);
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
// Once a frame, after its buffer swap: the whole time of the frame that
// ended (from the frame before's end to its own), in ms (negative: not
// known). The glFinish method reads its own clock here instead.
void noteFrameMs(GpuPassTimers &t, float ms);

// Average over the timed frames among the last AVERAGE_FRAMES that ran pass
// `pass`, in ms; negative when it has no result yet.
float averagePassMs(const GpuPassTimers &t, int pass);
// Average whole frame of the timed (or the untimed) frames noted, in ms;
// negative when none.
float averageFrameMs(const GpuPassTimers &t, bool timed);
// True when the queries have timed enough frames to show they see far less
// than the frames take: the driver draws later than the calls.
bool queriesMissTheWork(const GpuPassTimers &t);
