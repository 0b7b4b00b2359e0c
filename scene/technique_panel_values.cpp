#include "scene/technique_panel_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/frame_window.h"
#include "platform/menu.h"
#include "scene/shadowfog_scene.h"
#include "scene/technique_settings.h"
#include "ui/main_frame.h"
#include "ui/menu_bar.h"

namespace {

bool sameStored(const TechniqueSettings &a, const TechniqueSettings &b) {
    return a.fogColour[0] == b.fogColour[0] && a.fogColour[1] == b.fogColour[1] &&
           a.fogColour[2] == b.fogColour[2] && a.fogRange == b.fogRange &&
           a.lightRange == b.lightRange && a.freezeLight == b.freezeLight;
}

void runTimers(ShadowfogScene &s) {
    platform::TechniquePanel &p = s.panel;
    if (!p.open) {
        stopGpuTimers(s.passTimers);
        return;
    }
    if (!s.passTimers.running)
        p.timersMissing = !s.renderer || !startGpuTimers(s.passTimers, PASS_COUNT);
    for (int i = 0; i < PASS_COUNT; ++i)
        p.passMs[i] = averagePassMs(s.passTimers, i);
    // The whole frame over the same last frames as the passes.
    const FrameTimeHistory &h = s.frameTimes;
    const int n = std::min(h.count, GpuPassTimers::AVERAGE_FRAMES);
    double sum = 0;
    for (int i = 1; i <= n; ++i)
        sum += h.ms[(h.next - i + FRAME_TIME_HISTORY) % FRAME_TIME_HISTORY];
    p.frameMs = n > 0 ? static_cast<float>(sum / n) : 0.0f;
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
    // However it was opened or closed, the View menu's check mark follows,
    // and an opened panel gets the pointer.
    if (opened) {
        if (platform::mainWindow() && platform::mainWindow()->menu())
            platform::mainWindow()->menu()->checkItem(ID_VIEW_SCENE_PANEL, p.open);
        if (MainFrame *frame = dynamic_cast<MainFrame *>(platform::mainWindow()); frame && p.open)
            frame->ReleasePointer();
    }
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
    s.sceneClock.scale = std::fmin(std::fmax(p.timeScale, MIN_TIME_SCALE), MAX_TIME_SCALE);
    s.panelUnsaved = s.panelUnsaved || stored;
}

void fillTechniquePanel(ShadowfogScene &s) {
    platform::TechniquePanel &p = s.panel;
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
    runTimers(s);
    if (p.open) writeReadouts(s);
}
