#pragma once

#include <cstdint>

#include "foundation/growable_array.h"
#include "foundation/vector_math.h"
#include "scene/quad_record.h"
#include "scene/shadow_volume.h"

class Renderer;

// The passes of one frame of the scene, in the order the frame runs them.
// Texture, combine and blend state go through the renderer's select-and-apply
// protocol; culling, depth, colour mask and matrices are set directly.

// The fog's colour, which is also the light's and the halo's.
constexpr float FOG_RED = 1.0f, FOG_GREEN = 0.4f, FOG_BLUE = 0.1f;
// Scale of light-to-point vectors into the attenuation texture.
constexpr float LIGHT_COORDINATE_SCALE = 0.0006f;
// Half the width of the halo's camera-facing square.
constexpr float HALO_HALF_SIZE = 30.0f;

// How the lighting pass mixes its terms: the scene's fogged lighting, the
// lighting without the fog, or the base texture alone.
enum LightingMix : int { MIX_FOGGED, MIX_LIGHT_ONLY, MIX_BASE_ONLY };

// The lighting pass's parameters; the defaults are the scene's own.
struct LightingLook {
    float fogColour[3] = {FOG_RED, FOG_GREEN, FOG_BLUE};
    float lightScale = LIGHT_COORDINATE_SCALE;
    float viewScale = VIEW_COORDINATE_SCALE;
    LightingMix mix = MIX_FOGGED;
};

// Loads the projection, rebuilds the view matrix from the camera and loads it.
void loadCameraMatrices(const Matrix4 &projection, Matrix4 &view, float pitch, float yaw,
                        float roll, const Vector3 &position);

// Outside the room nothing covers the pixels the room leaves: the colour
// buffer is cleared to black. Inside, nothing is called.
void clearColourOutsideRoom(const Vector3 &camera);

// Depth cleared (colour kept: the room covers every pixel from inside), depth
// test on with GL_LEQUAL.
void beginSceneDepth();

// Every quad bump-mapped and lit by the light, with the fog blended in by
// distance; destination alpha gets the fog amount.
void drawLightingPass(Renderer &renderer, const GrowableArray<QuadRecord> &quads,
                      std::int32_t lightTexture, std::int32_t distanceTexture,
                      const Vector3 &light, const Vector3 &camera,
                      const LightingLook &look = LightingLook{});

// Passes A and B: destination alpha becomes the length of each view ray's
// stretch inside the caster's shadow volume.
void drawShadowDepthPasses(Renderer &renderer, const QuadRecord &caster,
                           std::int32_t distanceTexture, const Vector3 &camera,
                           const Vector3 &light, float viewScale = VIEW_COORDINATE_SCALE);

// Faces and depth test of the darkening pass, from whether the camera stands
// inside the volume; returns that answer.
bool chooseDarkeningFaces(const QuadRecord &caster, const Vector3 &camera, const Vector3 &light);

// Colour times (1 - alpha) wherever the volume covers the screen.
void drawDarkeningPass(Renderer &renderer, const QuadRecord &caster, const Vector3 &camera,
                       const Vector3 &light);

// After the shadow passes: culling off, depth test on again.
void endShadowPasses();

// The additive camera-facing sprite at the light, depth-tested but not
// depth-written, in `colour` (the fog's).
void drawHalo(Renderer &renderer, std::int32_t haloTexture, const Matrix4 &view,
              const Vector3 &light, const float *colour = nullptr);
