#include "render/gpu_timers.h"

#include "render/gl_extensions.h"

namespace {

bool hasArbTimer() {
    return GL_ARB_timer_query_supported && glGetQueryObjectui64v;
}
bool hasExtTimer() {
    return GL_EXT_timer_query_supported && glGetQueryObjectui64vEXT;
}

std::uint64_t resultOf(GLuint query) {
    GLuint64 ns = 0;
    if (hasArbTimer())
        glGetQueryObjectui64v(query, GL_QUERY_RESULT_ARB, &ns);
    else
        glGetQueryObjectui64vEXT(query, GL_QUERY_RESULT_ARB, &ns);
    return ns;
}

void addSample(GpuPassTimers &t, int pass, float ms) {
    t.ms[pass][t.next[pass]] = ms;
    t.next[pass] = (t.next[pass] + 1) % GpuPassTimers::AVERAGE_SAMPLES;
    if (t.count[pass] < GpuPassTimers::AVERAGE_SAMPLES) ++t.count[pass];
}

void forgetAverages(GpuPassTimers &t) {
    for (int p = 0; p < GpuPassTimers::MAX_PASSES; ++p)
        t.count[p] = t.next[p] = 0;
}

} // namespace

bool gpuTimersAvailable() {
    return GL_ARB_occlusion_query_supported && glGenQueriesARB && glBeginQueryARB &&
           glEndQueryARB && glDeleteQueriesARB && (hasArbTimer() || hasExtTimer());
}

bool startGpuTimers(GpuPassTimers &t, int passCount) {
    if (t.running) return true;
    if (!gpuTimersAvailable() || passCount < 1 || passCount > GpuPassTimers::MAX_PASSES)
        return false;
    t.passCount = passCount;
    t.timestamps = hasArbTimer() && glQueryCounter;
    for (int f = 0; f < GpuPassTimers::FRAMES_IN_FLIGHT; ++f) {
        glGenQueriesARB(2 * passCount, t.queries[f]);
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
    endGpuPass(t);
    for (int f = 0; f < GpuPassTimers::FRAMES_IN_FLIGHT; ++f)
        glDeleteQueriesARB(2 * t.passCount, t.queries[f]);
    abandonGpuTimers(t);
}

void abandonGpuTimers(GpuPassTimers &t) {
    t.running = false;
    t.open = -1;
    forgetAverages(t);
}

namespace {

bool timedFrame(const GpuPassTimers &t) { return t.frame % GpuPassTimers::SAMPLE_EVERY == 0; }

} // namespace

void beginGpuPass(GpuPassTimers &t, int pass) {
    if (!t.running || pass < 0 || pass >= t.passCount || !timedFrame(t)) return;
    endGpuPass(t); // one pass at a time
    if (t.timestamps)
        glQueryCounter(t.queries[t.slot][2 * pass], GL_TIMESTAMP);
    else
        glBeginQueryARB(GL_TIME_ELAPSED_EXT, t.queries[t.slot][2 * pass]);
    t.issued[t.slot][pass] = true;
    t.open = pass;
}

void endGpuPass(GpuPassTimers &t) {
    if (!t.running || t.open < 0) return;
    if (t.timestamps)
        glQueryCounter(t.queries[t.slot][2 * t.open + 1], GL_TIMESTAMP);
    else
        glEndQueryARB(GL_TIME_ELAPSED_EXT);
    t.open = -1;
}

void endGpuFrame(GpuPassTimers &t) {
    if (!t.running) return;
    endGpuPass(t);
    if (!timedFrame(t)) {
        ++t.frame;
        return;
    }
    ++t.frame;
    t.slot = (t.slot + 1) % GpuPassTimers::FRAMES_IN_FLIGHT;
    // The slot about to be reused is the oldest, FRAMES_IN_FLIGHT - 1 timed
    // frames back: its results are in by now.
    for (int p = 0; p < t.passCount; ++p) {
        if (!t.issued[t.slot][p]) continue;
        const GLuint *q = &t.queries[t.slot][2 * p];
        const std::uint64_t ns = t.timestamps ? resultOf(q[1]) - resultOf(q[0]) : resultOf(q[0]);
        addSample(t, p, static_cast<float>(static_cast<double>(ns) * 1e-6));
        t.issued[t.slot][p] = false;
    }
}

float averagePassMs(const GpuPassTimers &t, int pass) {
    if (pass < 0 || pass >= GpuPassTimers::MAX_PASSES || t.count[pass] == 0) return -1.0f;
    double sum = 0;
    for (int i = 0; i < t.count[pass]; ++i)
        sum += t.ms[pass][i];
    return static_cast<float>(sum / t.count[pass]);
}
