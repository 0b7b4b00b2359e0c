/*
 * Names the passes and views, and turns the fog and light ranges into texture coordinate scales.
 */
#include "scene/technique.h"

#include "scene/frame_passes.h"
#include "scene/shadow_volume.h"

// Each default scale is declared twice; these checks stop the build if the copies drift apart.
static_assert(DEFAULT_VIEW_COORDINATE_SCALE == VIEW_COORDINATE_SCALE, "one view scale");
static_assert(DEFAULT_LIGHT_COORDINATE_SCALE == LIGHT_COORDINATE_SCALE, "one light scale");

const ParameterChoice passNames[PASS_COUNT] = {
    {"lighting", "Lighting"},
    {"shadowdepth", "Shadow depth (A+B)"},
    {"darkening", "Darkening"},
    {"halo", "Halo"},
};

const ParameterChoice viewNames[VIEW_COUNT] = {
    {"final", "Final picture"},    {"fogamount", "Fog amount"},   {"shadowdepth", "Shadow depth"},
    {"lighting", "Lighting only"}, {"base", "Base texture only"},
};

float viewCoordinateScale(const TechniqueSettings &t) {
    // Scale and range are inverse: halving the default range of 1640.625 doubles 0.0003 to 0.0006.
    // The bracketed ratio is exactly 1 for the default, so no rounding creeps in. The range must
    // not be zero.
    return DEFAULT_VIEW_COORDINATE_SCALE * (DEFAULT_FOG_RANGE / t.fogRange);
}

float lightCoordinateScale(const TechniqueSettings &t) {
    return DEFAULT_LIGHT_COORDINATE_SCALE * (DEFAULT_LIGHT_RANGE / t.lightRange);
}
