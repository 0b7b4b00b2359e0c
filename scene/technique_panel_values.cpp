/*
 * Carries the technique's values both ways between the scene and the panel's struct, and feeds the
 * pass times to the panel and to a benchmark. Edits have to be taken before the panel is filled,
 * because filling writes the scene's values over the panel's fields and an untaken edit would be
 * lost. Filling also drives the timers, then lets a benchmark copy the newest sample, then writes
 * the readouts of an open panel. The counters that link timer frames to benchmark frames live in
 * the scene, so they last from one frame to the next.
 */
#include "scene/technique_panel_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/frame_window.h"
#include "render/gl_extensions.h"
#include "platform/menu.h"
#include "scene/shadowfog_scene.h"
#include "scene/technique_settings.h"
#include "ui/main_frame.h"
#include "ui/menu_bar.h"

namespace {

// Compares just the fields that the settings keep, so switching a pass or the view does not lead
// to a save. Float equality is exact, so the smallest change counts. The time's speed is part of
// the scene's clock and is compared by the caller.
bool sameStored(const TechniqueSettings &a, const TechniqueSettings &b) {
    return a.fogColour[0] == b.fogColour[0] && a.fogColour[1] == b.fogColour[1] &&
           a.fogColour[2] == b.fogColour[2] && a.fogRange == b.fogRange &&
           a.lightRange == b.lightRange && a.freezeLight == b.freezeLight;
}

// Where the timers run: the open panel, and a benchmark with --pass-times.
bool benchmarkTimesPasses(const ShadowfogScene &s) {
    return s.runOptions.passTimes && s.benchmark.active && !s.benchmark.finished;
}

// Picks the timing method and writes the note that explains it. Once queriesMissedWork is set,
// TIMING_FINISH is used whatever the renderer offers, since nothing here clears the flag.
void startTimers(ShadowfogScene &s) {
    platform::TechniquePanel &p = s.panel;
    const GLubyte *name = s.renderer ? glGetString(GL_RENDERER) : nullptr;
    const char *renderer = name ? reinterpret_cast<const char *>(name) : "";
    const bool queries = gpuTimersAvailable();
    const TimingMethod method =
        s.queriesMissedWork ? TIMING_FINISH : timingMethodFor(renderer, queries);
    // The test of s.renderer comes first, so no timers are started without one; runTimers tries
    // again on its next call while they are not running.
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
    p.timingMethod = s.timingNote;
}

void runTimers(ShadowfogScene &s) {
    platform::TechniquePanel &p = s.panel;
    GpuPassTimers &t = s.passTimers;
    if (!p.open && !benchmarkTimesPasses(s)) {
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
        s.benchmarkSamples = 0;
    }
    if (!t.running) startTimers(s);
    // The frame that ended last, timed or not.
    const FrameTimeHistory &h = s.frameTimes;
    noteFrameMs(t, h.count > 0 ? h.ms[(h.next - 1 + FRAME_TIME_HISTORY) % FRAME_TIME_HISTORY] : -1.0f);
    float sum = 0;
    for (int i = 0; i < PASS_COUNT; ++i) {
        p.passMs[i] = averagePassMs(t, i);
        sum += std::max(p.passMs[i], 0.0f);
    }
    p.frameMs = averageFrameMs(t, false);
    p.timedFrameMs = averageFrameMs(t, true);
    // What the passes leave of the timed frame: 5.0 ms with passes of 3.0 ms gives 2.0. Passes
    // that add up to more than the frame give 0, and no timed frame gives -1.
    p.outsideMs = p.timedFrameMs < 0 ? -1.0f : std::max(p.timedFrameMs - sum, 0.0f);
}

// A benchmark with --pass-times: each timed counted frame's passes go to its
// report, as the frame's place among the counted ones and the pass's time.
void recordBenchmarkPasses(ShadowfogScene &s) {
    if (!benchmarkTimesPasses(s) || !s.passTimers.running) return;
    const GpuPassTimers &t = s.passTimers;
    BenchmarkRun &run = s.benchmark;
    if (run.warmupLeft > 0) return;
    // The timers' frame number at which counting began, worked out once: at timer frame 130 with
    // 10 frames counted it is 120, so a sample of frame 136 is counted frame 16.
    if (s.countedTimerStart < 0)
        s.countedTimerStart = t.frame - static_cast<long>(run.countedMs.size());
    if (run.extras.figures.empty())
        for (int i = 0; i < PASS_COUNT; ++i)
            run.extras.figures.push_back(ExtraFigure{passNames[i].word, {}});
    // Only some frames are sampled; an unchanged count means that the latest sample has been dealt
    // with already.
    if (t.samples == s.benchmarkSamples) return;
    s.benchmarkSamples = t.samples;
    run.extras.method = s.timingNote; // the queries may have given way since
    const long counted = t.latestFrame - s.countedTimerStart;
    if (counted < 0) return;
    for (int i = 0; i < PASS_COUNT; ++i)
        if (t.latestMs[i] >= 0)
            run.extras.figures[static_cast<std::size_t>(i)].samples.emplace_back(counted,
                                                                                t.latestMs[i]);
    if (t.latestFrameMs >= 0) run.extras.frames.emplace_back(counted, t.latestFrameMs);
}

void writeReadouts(ShadowfogScene &s) {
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
    s.panel.readouts = s.panelReadouts;
}

} // namespace

// Nothing is saved here and the panel's open state is left alone; a caller that wants the reset
// kept saves afterwards, as takeTechniquePanelEdits does. Clearing stepPending drops a step not
// yet taken.
void resetTechnique(ShadowfogScene &s) {
    s.technique = TechniqueSettings{};
    s.sceneClock.scale = 1.0f;
    s.sceneClock.paused = false;
    s.sceneClock.stepPending = false;
}

void takeTechniquePanelEdits(ShadowfogScene &s) {
    platform::TechniquePanel &p = s.panel;
    const bool opened = p.open != s.panelWasOpen;
    s.panelWasOpen = p.open;
    // However it was opened or closed, the View menu's check mark and the
    // console's width follow, and an opened panel gets the pointer.
    if (opened) {
        if (platform::mainWindow() && platform::mainWindow()->menu())
            platform::mainWindow()->menu()->checkItem(ID_VIEW_SCENE_PANEL, p.open);
        if (MainFrame *frame = dynamic_cast<MainFrame *>(platform::mainWindow())) {
            if (p.open) frame->ReleasePointer();
            frame->LayoutConsole(); // beside the panel, or back across the window
        }
    }
    // The flag is cleared so that one press resets once. Returning here leaves the other edits of
    // this pass untaken, and the next fill puts the defaults over them.
    if (p.resetPressed) {
        p.resetPressed = false;
        resetTechnique(s);
        saveTechniqueSettings(s);
        return;
    }
    if (p.stepPressed) {
        p.stepPressed = false;
        s.sceneClock.paused = true;
        s.sceneClock.stepPending = true;
    }
    if (!p.edited) {
        // A value edited in earlier passes is saved once the editing stops.
        if (s.panelUnsaved || opened) saveTechniqueSettings(s);
        s.panelUnsaved = false;
        return;
    }
    p.edited = false;
    // The edit is built in a copy, so that it is clamped before the scene has it and can still be
    // compared with the old values.
    TechniqueSettings t = s.technique;
    for (int i = 0; i < PASS_COUNT; ++i)
        t.passes[i] = p.passes[i];
    t.view = p.view;
    t.showVolumeEdges = p.volumeEdges;
    t.showLightMarker = p.lightMarker;
    for (int i = 0; i < 3; ++i)
        t.fogColour[i] = p.fogColour[i];
    t.fogRange = p.fogRange;
    t.lightRange = p.lightRange;
    clampTechnique(t);
    const bool freeze = p.freezeLight;
    t.freezeLight = freeze;
    const bool stored = !sameStored(t, s.technique) || p.timeScale != s.sceneClock.scale;
    t.freezeLight = s.technique.freezeLight; // SetFreezeLight below keeps the light's place
    s.technique = t;
    s.SetFreezeLight(freeze);
    s.sceneClock.paused = p.paused;
    // fmax and fmin return the other argument for a NaN, so the speed ends inside the limits even
    // then.
    s.sceneClock.scale = std::fmin(std::fmax(p.timeScale, MIN_TIME_SCALE), MAX_TIME_SCALE);
    // Stays set through a drag: an edited pass can only add to it, and the first pass without an
    // edit writes the file once.
    s.panelUnsaved = s.panelUnsaved || stored;
}

void fillTechniquePanel(ShadowfogScene &s) {
    platform::TechniquePanel &p = s.panel;
    // The address is handed over before the fields are set, so what is filled in below is seen
    // through s.panel itself.
    platform::setTechniquePanel(&p);
    const TechniqueSettings &t = s.technique;
    p.passCount = PASS_COUNT;
    p.viewCount = VIEW_COUNT;
    for (int i = 0; i < PASS_COUNT; ++i) {
        p.passLabels[i] = passNames[i].label;
        p.passes[i] = t.passes[i];
    }
    for (int i = 0; i < VIEW_COUNT; ++i)
        p.viewLabels[i] = viewNames[i].label;
    p.view = t.view;
    p.volumeEdges = t.showVolumeEdges;
    p.lightMarker = t.showLightMarker;
    for (int i = 0; i < 3; ++i)
        p.fogColour[i] = t.fogColour[i];
    p.fogRange = t.fogRange;
    p.fogRangeMin = MIN_FOG_RANGE;
    p.fogRangeMax = MAX_FOG_RANGE;
    p.lightRange = t.lightRange;
    p.lightRangeMin = MIN_LIGHT_RANGE;
    p.lightRangeMax = MAX_LIGHT_RANGE;
    p.freezeLight = t.freezeLight;
    p.paused = s.sceneClock.paused;
    p.timeScale = s.sceneClock.scale;
    p.timeScaleMax = MAX_TIME_SCALE;
    // The timers come first: they may restart with another method, and recordBenchmarkPasses needs
    // the counters and the note that belong to it.
    runTimers(s);
    recordBenchmarkPasses(s);
    if (p.open) writeReadouts(s);
}
