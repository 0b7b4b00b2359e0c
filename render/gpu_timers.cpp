/*
 * Times the passes of one frame in every SAMPLE_EVERY and keeps the results in rings inside a
 * GpuPassTimers that the caller owns. Each pass is bracketed by a begin and an end; endGpuFrame
 * then closes the frame and noteFrameMs records its whole time. That order matters, because
 * endGpuFrame sets the lastFrameTimed flag by which noteFrameMs picks the timed or the untimed
 * ring. With queries, a pass's time is read when its slot comes round again; with glFinish, it is
 * added as soon as the pass ends.
 */
#include "render/gpu_timers.h"

#include <time.h>

#include <cstring>
#include <initializer_list>

#include "render/gl_extensions.h"

namespace {

bool hasArbTimer() {
    return GL_ARB_timer_query_supported && glGetQueryObjectui64v;
}
bool hasExtTimer() {
    return GL_EXT_timer_query_supported && glGetQueryObjectui64vEXT;
}

// Asking for GL_QUERY_RESULT waits until the result exists, so reading a query too soon would
// stall the CPU. endGpuFrame therefore reads only the oldest slot.
std::uint64_t resultOf(GLuint query) {
    GLuint64 ns = 0;
    if (hasArbTimer())
        glGetQueryObjectui64v(query, GL_QUERY_RESULT_ARB, &ns);
    else
        glGetQueryObjectui64vEXT(query, GL_QUERY_RESULT_ARB, &ns);
    return ns;
}

// `next` is the entry to overwrite and `count` stops at AVERAGE_SAMPLES (60 / 8 = 7). Until the
// ring is full the valid entries are 0 to count - 1, which averagePassMs relies on.
void addSample(GpuPassTimers &t, int pass, float ms) {
    t.ms[pass][t.next[pass]] = ms;
    t.next[pass] = (t.next[pass] + 1) % GpuPassTimers::AVERAGE_SAMPLES;
    if (t.count[pass] < GpuPassTimers::AVERAGE_SAMPLES) ++t.count[pass];
}

// Only counters are cleared: old times stay in the rings but are not averaged while the counts are
// 0. A frameCpuAt of 0 means that no frame end has been seen yet.
void forgetAverages(GpuPassTimers &t) {
    for (int p = 0; p < GpuPassTimers::MAX_PASSES; ++p)
        t.count[p] = t.next[p] = 0;
    for (int k = 0; k < 2; ++k)
        t.frameCount[k] = t.frameNext[k] = 0;
    t.latestFrame = -1;
    t.latestFrameMs = -1.0f;
    t.samples = 0;
    t.lastFrameTimed = false;
    t.frameCpuAt = 0;
}

// The CPU time of all the process's threads: llvmpipe's rasterising
// threads are its own, and the time they wait for a core on a busy machine
// is left out.
double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void addFrame(GpuPassTimers &t, bool timed, float ms) {
    const int k = timed ? 1 : 0;
    // The timed ring uses just 7 of its 60 entries, so that it spans the same frames as the pass
    // rings.
    const int held = timed ? GpuPassTimers::AVERAGE_SAMPLES : GpuPassTimers::AVERAGE_FRAMES;
    t.frameMs[k][t.frameNext[k]] = ms;
    t.frameNext[k] = (t.frameNext[k] + 1) % held;
    if (t.frameCount[k] < held) ++t.frameCount[k];
}

// The glFinish method's frames: the CPU time from one frame's end (its
// buffer swap, which finishes what it drew) to the next's.
void takeFrameCpu(GpuPassTimers &t, bool timed) {
    const double now = cpuSeconds();
    t.latestFrameMs = -1.0f;
    // The first call after a start has no earlier frame end to measure from, so it only sets the
    // mark.
    if (t.frameCpuAt > 0) {
        const float ms = static_cast<float>((now - t.frameCpuAt) * 1e3);
        addFrame(t, timed, ms);
        if (timed) t.latestFrameMs = ms;
    }
    t.frameCpuAt = now;
}

// The glFinish method's sample: every pass of the timed frame is in.
void takeFinishedFrame(GpuPassTimers &t) {
    for (int p = 0; p < t.passCount; ++p) {
        t.latestMs[p] = -1.0f;
        if (!t.issued[0][p]) continue;
        // The newest sample sits just before `next`. Adding 6 instead of subtracting 1 keeps the
        // index from going negative: next 0 gives 6, next 3 gives 2.
        t.latestMs[p] = t.ms[p][(t.next[p] + GpuPassTimers::AVERAGE_SAMPLES - 1) %
                                GpuPassTimers::AVERAGE_SAMPLES];
        t.issued[0][p] = false;
    }
    t.latestFrame = t.frame;
    ++t.samples;
}

} // namespace

bool gpuTimersAvailable() {
    return GL_ARB_occlusion_query_supported && glGenQueriesARB && glBeginQueryARB &&
           glEndQueryARB && glDeleteQueriesARB && (hasArbTimer() || hasExtTimer());
}

// The names are matched as substrings, case included. A null renderer matches none of them and so
// gets queries when there are any.
TimingMethod timingMethodFor(const char *renderer, bool queriesAvailable) {
    if (!queriesAvailable) return TIMING_FINISH;
    for (const char *drawsLater : {"llvmpipe", "softpipe", "swrast"})
        if (renderer && std::strstr(renderer, drawsLater)) return TIMING_FINISH;
    return TIMING_QUERIES;
}

bool startGpuTimers(GpuPassTimers &t, int passCount, TimingMethod method) {
    // A second start leaves the running pass count and method as they are; stop first to change
    // either.
    if (t.running) return true;
    if (passCount < 1 || passCount > GpuPassTimers::MAX_PASSES) return false;
    if (method == TIMING_QUERIES && !gpuTimersAvailable()) return false;
    t.method = method;
    t.passCount = passCount;
    t.timestamps = method == TIMING_QUERIES && hasArbTimer() && glQueryCounter;
    for (int f = 0; f < GpuPassTimers::FRAMES_IN_FLIGHT; ++f) {
        // Pass p owns two names in each slot: 2p for its start, or for its elapsed time, and 2p +
        // 1 for its end timestamp.
        if (method == TIMING_QUERIES) glGenQueriesARB(2 * passCount, t.queries[f]);
        for (int p = 0; p < passCount; ++p)
            t.issued[f][p] = false;
    }
    t.frame = 0;
    t.slot = 0;
    t.open = -1;
    forgetAverages(t);
    t.running = true;
    return true;
}

void stopGpuTimers(GpuPassTimers &t) {
    if (!t.running) return;
    // Must come while `running` is still true, since endGpuPass does nothing afterwards and an
    // elapsed-time query would stay active.
    endGpuPass(t);
    if (t.method == TIMING_QUERIES)
        for (int f = 0; f < GpuPassTimers::FRAMES_IN_FLIGHT; ++f)
            glDeleteQueriesARB(2 * t.passCount, t.queries[f]);
    abandonGpuTimers(t);
}

// Makes no GL call, so it needs no current context.
void abandonGpuTimers(GpuPassTimers &t) {
    t.running = false;
    t.open = -1;
    forgetAverages(t);
}

namespace {

// Frame 0 counts, so the first frame after a start is timed. The answer changes once `frame`
// advances, so endGpuFrame asks before it increments.
bool timedFrame(const GpuPassTimers &t) { return t.frame % GpuPassTimers::SAMPLE_EVERY == 0; }

} // namespace

void beginGpuPass(GpuPassTimers &t, int pass) {
    if (!t.running || pass < 0 || pass >= t.passCount || !timedFrame(t)) return;
    endGpuPass(t); // one pass at a time
    if (t.method == TIMING_FINISH) {
        // What came before is done: the clock sees this pass alone.
        glFinish();
        t.openedAt = cpuSeconds();
        t.issued[0][pass] = true;
        t.open = pass;
        return;
    }
    // Kept with the slot because `frame` has moved on by the time the results are read.
    t.issuedFrame[t.slot] = t.frame;
    if (t.timestamps)
        glQueryCounter(t.queries[t.slot][2 * pass], GL_TIMESTAMP);
    else
        glBeginQueryARB(GL_TIME_ELAPSED_EXT, t.queries[t.slot][2 * pass]);
    t.issued[t.slot][pass] = true;
    t.open = pass;
}

void endGpuPass(GpuPassTimers &t) {
    if (!t.running || t.open < 0) return;
    if (t.method == TIMING_FINISH) {
        // Without this wait, work still queued would fall outside the pass's time.
        glFinish();
        addSample(t, t.open, static_cast<float>((cpuSeconds() - t.openedAt) * 1e3));
        t.open = -1;
        return;
    }
    if (t.timestamps)
        glQueryCounter(t.queries[t.slot][2 * t.open + 1], GL_TIMESTAMP);
    else
        glEndQueryARB(GL_TIME_ELAPSED_EXT);
    t.open = -1;
}

void endGpuFrame(GpuPassTimers &t) {
    if (!t.running) return;
    endGpuPass(t);
    t.lastFrameTimed = timedFrame(t);
    if (!t.lastFrameTimed) {
        ++t.frame;
        return;
    }
    if (t.method == TIMING_FINISH) {
        takeFinishedFrame(t);
        ++t.frame;
        return;
    }
    ++t.frame;
    t.slot = (t.slot + 1) % GpuPassTimers::FRAMES_IN_FLIGHT;
    // The slot about to be reused is the oldest, FRAMES_IN_FLIGHT - 1 timed
    // frames back: its results are in by now.
    bool any = false;
    // Frame 0 fills slot 0, and frames 8, 16 and 24 fill slots 1 to 3; the end of frame 24 comes
    // back to slot 0 and reads frame 0. Until then the next slot has nothing issued, so each
    // latestMs is -1 and latestFrame stays put.
    for (int p = 0; p < t.passCount; ++p) {
        t.latestMs[p] = -1.0f;
        if (!t.issued[t.slot][p]) continue;
        const GLuint *q = &t.queries[t.slot][2 * p];
        // Nanoseconds either way: the difference of two timestamps, or one elapsed time. 2,500,000
        // becomes 2.5 ms.
        const std::uint64_t ns = t.timestamps ? resultOf(q[1]) - resultOf(q[0]) : resultOf(q[0]);
        t.latestMs[p] = static_cast<float>(static_cast<double>(ns) * 1e-6);
        addSample(t, p, t.latestMs[p]);
        t.issued[t.slot][p] = false;
        any = true;
    }
    if (any) {
        t.latestFrame = t.issuedFrame[t.slot];
        ++t.samples;
    }
}

void noteFrameMs(GpuPassTimers &t, float ms) {
    if (!t.running) return;
    // The glFinish method times the frames on its own clock.
    if (t.method == TIMING_FINISH)
        takeFrameCpu(t, t.lastFrameTimed);
    else if (ms >= 0)
        addFrame(t, t.lastFrameTimed, ms);
    t.lastFrameTimed = false; // noted once
}

float averageFrameMs(const GpuPassTimers &t, bool timed) {
    const int k = timed ? 1 : 0;
    if (t.frameCount[k] == 0) return -1.0f;
    double sum = 0;
    for (int i = 0; i < t.frameCount[k]; ++i)
        sum += t.frameMs[k][i];
    return static_cast<float>(sum / t.frameCount[k]);
}

// Judges only on full rings. Query results lag three timed frames behind the frame times, so a
// partly filled pass ring postpones the answer, while a pass without samples counts as 0. With
// timed frames averaging 8 ms, passes adding up to 1.5 ms give true (the limit is 2 ms), and 3 ms
// gives false.
bool queriesMissTheWork(const GpuPassTimers &t) {
    if (!t.running || t.method != TIMING_QUERIES || t.frameCount[1] < GpuPassTimers::AVERAGE_SAMPLES)
        return false;
    float sum = 0;
    for (int p = 0; p < t.passCount; ++p) {
        if (t.count[p] > 0 && t.count[p] < GpuPassTimers::AVERAGE_SAMPLES) return false;
        sum += t.count[p] > 0 ? averagePassMs(t, p) : 0.0f;
    }
    // A quarter of a frame of a millisecond or more: the work is elsewhere
    // (llvmpipe's queries see a few per cent of it).
    const float frame = averageFrameMs(t, true);
    return frame >= 1.0f && sum < 0.25f * frame;
}

float averagePassMs(const GpuPassTimers &t, int pass) {
    if (pass < 0 || pass >= GpuPassTimers::MAX_PASSES || t.count[pass] == 0) return -1.0f;
    // The ring's order does not matter to a mean, so the sum runs from entry 0 wherever `next`
    // stands.
    double sum = 0;
    for (int i = 0; i < t.count[pass]; ++i)
        sum += t.ms[pass][i];
    return static_cast<float>(sum / t.count[pass]);
}
