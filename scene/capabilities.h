#pragma once

#include "foundation/string.h"

// What the scene needs of the driver.
struct SceneCapabilities {
    bool dot3;          // GL_ARB_texture_env_dot3
    bool texture3D;     // GL_EXT_texture3D
    bool edgeClamp;     // GL_EXT_texture_edge_clamp (or the SGIS form)
    bool blendSubtract; // GL_EXT_blend_subtract
    int textureUnits;
};

constexpr int REQUIRED_TEXTURE_UNITS = 4;

// The loader's flags (with the entry points the scene calls) and the
// renderer's unit count.
SceneCapabilities queryCapabilities(int textureUnits);

// False when everything is there. Otherwise true, with the text of the
// "Missing extensions" box in `message`.
bool describeMissingCapabilities(const SceneCapabilities &caps, String &message);
