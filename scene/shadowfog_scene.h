#pragma once

#include <cstdint>

#include "app/demo_app.h"
#include "foundation/growable_array.h"
#include "scene/quad_record.h"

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

    void GetPixelFormatRequest(PixelFormatRequest &request) override;
    void ResetCamera() override;
    bool Load() override;
    void Unload() override;
    bool DrawFrame() override;

private:
    // False (after telling the user) when the driver lacks something the
    // passes need.
    bool CheckCapabilities();
    void LoadTextures();
};
