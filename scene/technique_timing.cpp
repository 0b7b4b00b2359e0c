/*
 * Measures the passes while the panel is open or a benchmark asks for it, and turns the results
 * into the panel's texts and the benchmark's report. Each frame the timers are brought up to date
 * first, then a new sample is filed for the benchmark, then an open panel gets its readouts and
 * timing lines. The means travel through s.passTimes, where a negative figure stands for none. The
 * timing note is shared by the panel and the report.
 */
#include "scene/technique_timing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "render/gl_extensions.h"
#include "scene/shadowfog_scene.h"

namespace {

// Where the timers run: the open panel, and a benchmark with --pass-times.
bool benchmarkTimesPasses(const ShadowfogScene &s) {
    return s.runOptions.passTimes && s.benchmark.active && !s.benchmark.finished;
}

void startTimers(ShadowfogScene &s) {
    PassTimes &p = s.passTimes;
    // Without a renderer OpenGL is not asked for its name, and a null answer becomes an empty
    // text.
    const GLubyte *name = s.renderer ? glGetString(GL_RENDERER) : nullptr;
    const char *renderer = name ? reinterpret_cast<const char *>(name) : "";
    const bool queries = gpuTimersAvailable();
    const TimingMethod method =
        s.queriesMissedWork ? TIMING_FINISH : timingMethodFor(renderer, queries);
    p.timersMissing = !s.renderer || !startGpuTimers(s.passTimers, PASS_COUNT, method);
    if (method == TIMING_QUERIES)
        std::snprintf(s.timingNote, sizeof s.timingNote, "timer queries, 1 frame in %d",
                      GpuPassTimers::SAMPLE_EVERY);
    else
        std::snprintf(s.timingNote, sizeof s.timingNote,
                      "glFinish at each pass's end, CPU time of all threads, 1 frame in %d (%s)",
                      GpuPassTimers::SAMPLE_EVERY,
                      s.queriesMissedWork ? "the queries saw too little of the frame"
                      : !queries          ? "no timer queries here"
                                          : "this renderer draws after the calls");
}

void runTimers(ShadowfogScene &s) {
    PassTimes &p = s.passTimes;
    GpuPassTimers &t = s.passTimers;
    if (!s.panel.open && !benchmarkTimesPasses(s)) {
        stopGpuTimers(t);
        return;
    }
    // Queries that see a fraction of the frame see the calls, not the work:
    // the clock and glFinish take over.
    if (queriesMissTheWork(t)) {
        stopGpuTimers(t);
        s.queriesMissedWork = true;
        // The new timers count their frames from 0.
        s.countedTimerStart = -1;
        // The sample count restarts with the new timers; an old count that happened to equal the
        // new one would hide a fresh sample from recordBenchmarkPasses.
        s.benchmarkSamples = 0;
    }
    if (!t.running) startTimers(s);
    // The frame that ended last, timed or not.
    const FrameTimeHistory &h = s.frameTimes;
    // The ring's newest entry is the one before next. Adding the length first keeps the index from
    // going negative: with next at 0 it is the last slot. -1 is passed when there is no frame yet.
    noteFrameMs(t, h.count > 0 ? h.ms[(h.next - 1 + FRAME_TIME_HISTORY) % FRAME_TIME_HISTORY] : -1.0f);
    float sum = 0;
    for (int i = 0; i < PASS_COUNT; ++i) {
        p.passMs[i] = averagePassMs(t, i);
        // A negative mean is no figure and must not reduce the sum.
        sum += std::max(p.passMs[i], 0.0f);
    }
    p.frameMs = averageFrameMs(t, false);
    p.timedFrameMs = averageFrameMs(t, true);
    p.outsideMs = p.timedFrameMs < 0 ? -1.0f : std::max(p.timedFrameMs - sum, 0.0f);
}

// A benchmark with --pass-times: each timed counted frame's passes go to its
// report, as the frame's place among the counted ones and the pass's time.
void recordBenchmarkPasses(ShadowfogScene &s) {
    if (!benchmarkTimesPasses(s) || !s.passTimers.running) return;
    const GpuPassTimers &t = s.passTimers;
    BenchmarkRun &run = s.benchmark;
    if (run.warmupLeft > 0) return;
    if (s.countedTimerStart < 0)
        s.countedTimerStart = t.frame - static_cast<long>(run.countedMs.size());
    // Built once and in pass order, since the samples below are filed by pass index.
    if (run.extras.figures.empty())
        for (int i = 0; i < PASS_COUNT; ++i)
            run.extras.figures.push_back(ExtraFigure{passNames[i].word, {}});
    if (t.samples == s.benchmarkSamples) return;
    s.benchmarkSamples = t.samples;
    run.extras.method = s.timingNote; // the queries may have given way since
    const long counted = t.latestFrame - s.countedTimerStart;
    // A sample can come from a frame before the counting began: frame 116 with a start of 120
    // gives -4 and is dropped.
    if (counted < 0) return;
    for (int i = 0; i < PASS_COUNT; ++i)
        if (t.latestMs[i] >= 0)
            run.extras.figures[static_cast<std::size_t>(i)].samples.emplace_back(counted,
                                                                                t.latestMs[i]);
    if (t.latestFrameMs >= 0) run.extras.frames.emplace_back(counted, t.latestFrameMs);
}

void writeReadouts(ShadowfogScene &s) {
    // Formatted apart and then copied; both buffers have one size, and snprintf cuts a longer text
    // and still ends it with a null.
    char text[sizeof s.panelReadouts];
    const Vector3 &l = s.lightPosition, &c = s.position;
    std::snprintf(text, sizeof text,
                  "time      %.3f s\n"
                  "light     (%.1f, %.1f, %.1f)\n"
                  "camera    (%.1f, %.1f, %.1f)\n"
                  "angles    (%.3f, %.3f, %.3f)\n"
                  "in shadow %s",
                  static_cast<double>(s.time), static_cast<double>(l.x), static_cast<double>(l.y),
                  static_cast<double>(l.z), static_cast<double>(c.x), static_cast<double>(c.y),
                  static_cast<double>(c.z), static_cast<double>(s.pitch),
                  static_cast<double>(s.yaw), static_cast<double>(s.roll),
                  s.cameraInShadow ? "yes" : "no");
    std::snprintf(s.panelReadouts, sizeof s.panelReadouts, "%s", text);
}

// The panel's foot: the times of the passes, of what is outside them and of
// the frames, and what timing costs.
void fillTimings(ShadowfogScene &s) {
    const PassTimes &p = s.passTimes;
    platform::PanelTimings &t = s.panel.timings;
    t.shown = true;
    t.heading = "Time per pass";
    t.unavailable = p.timersMissing ? "The passes cannot be timed here." : nullptr;
    t.method = s.timingNote;
    // Rebuilt on each call; without the clear the list would grow by a full set of lines every
    // frame.
    t.lines.clear();
    for (int i = 0; i < PASS_COUNT; ++i)
        t.lines.push_back({passNames[i].label, p.passMs[i]});
    t.lines.push_back({"Outside the passes", p.outsideMs});
    t.lines.push_back({"Timed frame", p.timedFrameMs});
    t.lines.push_back({"Other frames", p.frameMs});
    // Emptied first, so that an old footnote does not stay when one of the means is missing. With
    // timed frames at 5.2 ms and the others at 5.0 it reports 0.200 ms; the figure is negative
    // when the others are slower.
    s.timingFootnote[0] = '\0';
    if (p.timedFrameMs >= 0 && p.frameMs >= 0)
        std::snprintf(s.timingFootnote, sizeof s.timingFootnote,
                      "Timing costs the timed frames %.3f ms; means of the last 60 frames.",
                      static_cast<double>(p.timedFrameMs - p.frameMs));
    t.footnote = s.timingFootnote;
}

} // namespace

void updateTechniqueReadouts(ShadowfogScene &s) {
    runTimers(s);
    recordBenchmarkPasses(s);
    // A benchmark can run with the panel closed, so the timers and its report come before this
    // return and the panel's texts after it.
    if (!s.panel.open) return;
    writeReadouts(s);
    fillTimings(s);
}
