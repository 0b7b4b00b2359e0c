#pragma once

#include <cstdint>

#include "app/parameter.h"

// What the technique's parameter rows (scene/technique_rows.cpp) change in
// the scene's frame: which passes run, what the frame shows, the fog's and the light's
// parameters. The defaults are the scene's own, and with them the frame is
// exactly the plain one.

// The frame's passes that can be switched off.
enum TechniquePass : int {
    PASS_LIGHTING = 0,
    PASS_SHADOW_DEPTH, // passes A and B together
    PASS_DARKENING,
    PASS_HALO,
    PASS_COUNT
};

// What the frame shows.
enum TechniqueView : int {
    VIEW_FINAL = 0,
    VIEW_FOG_AMOUNT,   // destination alpha after the lighting pass, as grey
    VIEW_SHADOW_DEPTH, // destination alpha after pass B, where the darkening applies
    VIEW_LIGHTING_ONLY,
    VIEW_BASE_TEXTURE,
    VIEW_COUNT
};

// The scene's own fog colour, which is also the light's and the halo's.
constexpr float DEFAULT_FOG_RED = 1.0f, DEFAULT_FOG_GREEN = 0.4f, DEFAULT_FOG_BLUE = 0.1f;

// Where the fog is full and the light's attenuation reaches zero, in units,
// with the texture coordinate scales the scene was built with: the 64-texel
// volume textures reach their last texel centre 31.5/32 of the way out.
constexpr float DEFAULT_VIEW_COORDINATE_SCALE = 0.0003f;
constexpr float DEFAULT_LIGHT_COORDINATE_SCALE = 0.0006f;
constexpr float DEFAULT_FOG_RANGE = 0.5f * (31.5f / 32.0f) / DEFAULT_VIEW_COORDINATE_SCALE;
constexpr float DEFAULT_LIGHT_RANGE = 0.5f * (31.5f / 32.0f) / DEFAULT_LIGHT_COORDINATE_SCALE;

// The ranges a value may take; anything else is clamped into them.
constexpr float MIN_FOG_RANGE = 100.0f, MAX_FOG_RANGE = 10000.0f;
constexpr float MIN_LIGHT_RANGE = 50.0f, MAX_LIGHT_RANGE = 5000.0f;
constexpr float MIN_TIME_SCALE = 0.0f, MAX_TIME_SCALE = 4.0f;

struct TechniqueSettings {
    bool passes[PASS_COUNT] = {true, true, true, true};
    std::int32_t view = VIEW_FINAL;
    bool showVolumeEdges = false;
    bool showLightMarker = false;
    float fogColour[3] = {DEFAULT_FOG_RED, DEFAULT_FOG_GREEN, DEFAULT_FOG_BLUE};
    float fogRange = DEFAULT_FOG_RANGE;
    float lightRange = DEFAULT_LIGHT_RANGE;
    bool freezeLight = false;
};

// One row per pass and per view, in the enumerations' order: the word at
// the console, the label in the panel.
extern const ParameterChoice passNames[PASS_COUNT];
extern const ParameterChoice viewNames[VIEW_COUNT];

// Texture coordinate scales for the ranges in force. The defaults give the
// scene's own scales exactly.
float viewCoordinateScale(const TechniqueSettings &t);
float lightCoordinateScale(const TechniqueSettings &t);
