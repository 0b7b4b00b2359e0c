#pragma once

#include <cstdint>

#include "app/demo_app.h"
#include "foundation/growable_array.h"
#include "render/gpu_timers.h"
#include "scene/quad_record.h"
#include "scene/technique.h"

// Per-pass times in ms (negative: none yet) and whether they can be taken.
// The passes and the time outside them add up to the timed frames; the
// other frames show what timing costs.
struct PassTimes {
    bool timersMissing = false;
    float passMs[PASS_COUNT] = {};
    float outsideMs = -1, timedFrameMs = -1, frameMs = -1;
};

// The demo: a tiled room lit per pixel by a wandering light, filled with a
// fog in the light's colour, and a hanging slab whose shadow volume cuts the
// glow out of the fog without a stencil buffer.
class ShadowfogScene : public DemoApp {
public:
    std::int32_t baseTexture = -1;
    std::int32_t bumpTexture = -1;
    std::int32_t haloTexture = -1;
    std::int32_t lightTexture = -1;
    std::int32_t distanceTexture = -1;
    GrowableArray<QuadRecord> quads;
    Vector3 lightPosition{0.0f, 0.0f, 0.0f};

    // What the technique panel changes; the defaults draw the plain frame.
    TechniqueSettings technique;
    // The time the light stays at while frozen.
    float frozenLightTime = 0.0f;
    // The last frame's answer of isCameraInShadow.
    bool cameraInShadow = false;
    // Per-pass times, running only while the panel is open or a benchmark
    // asks for them; how they are taken, and whether timer queries proved
    // blind to the work here.
    GpuPassTimers passTimers;
    char timingNote[160] = {};
    bool queriesMissedWork = false;
    // A benchmark's timed frames: the timers' frame of the first counted
    // one, and the samples already handed over.
    long countedTimerStart = -1;
    long benchmarkSamples = 0;
    // The area the projection was last set for (the client area, or its
    // part beside the panel), and whether it then kept its shape
    // (keepAspectRatio).
    std::int32_t clientWidth = 0, clientHeight = 0;
    bool projectionKeepsAspect = true;

    // What the technique panel shows beside its rows: the pass times and
    // the readouts' lines.
    PassTimes passTimes;
    char timingFootnote[96] = {};
    char panelReadouts[256] = {};

    void GetPixelFormatRequest(PixelFormatRequest &request) override;
    void ResetCamera() override;
    bool Load() override;
    void Unload() override;
    bool DrawFrame() override;
    void OnResize(std::int32_t width, std::int32_t height) override;
    void PreDrawFrame() override;
    ParameterTable Parameters() override; // scene/technique_rows.cpp
    void SetSceneArea(std::int32_t width, std::int32_t height) override;
    void DescribeTechnique(nlohmann::ordered_json &values) const override;

    // Sets the projection for the client area in force.
    void UpdateProjection();
    // Turns freezing the light on or off, keeping it where it is.
    void SetFreezeLight(bool on);

private:
    // False (after telling the user) when the driver lacks something the
    // passes need.
    bool CheckCapabilities();
    void LoadTextures();
    // The passes after the lighting one, as the view asks.
    void DrawShadowPasses(const QuadRecord &caster);
    void DrawOverlays();
};
