#pragma once

#include "foundation/vector_math.h"
#include "scene/quad_record.h"

class Renderer;

// What the technique panel shows in place of, or over, the finished frame.
// Each leaves the state the frame's next pass expects.

// Every pixel's destination alpha, as grey (colour mask all on).
void showAlphaAsGrey(Renderer &renderer);

// After pass B: black everywhere but where the darkening pass would draw,
// and there the alpha it would use, as grey. Leaves the colour mask all on.
void showShadowDepth(Renderer &renderer, const QuadRecord &caster, const Vector3 &camera,
                     const Vector3 &light);

// When the lighting pass is off: black, alpha 0, rather than the last frame.
void clearToBlack();

// The volume's twelve edges as lines, over everything.
void drawVolumeEdges(Renderer &renderer, const QuadRecord &caster, const Vector3 &light);
// A small cross at the light, over everything.
void drawLightMarker(Renderer &renderer, const Vector3 &light);
