#include "scene/technique.h"

#include <algorithm>
#include <strings.h>

#include "scene/frame_passes.h"
#include "scene/shadow_volume.h"

static_assert(DEFAULT_VIEW_COORDINATE_SCALE == VIEW_COORDINATE_SCALE, "one view scale");
static_assert(DEFAULT_LIGHT_COORDINATE_SCALE == LIGHT_COORDINATE_SCALE, "one light scale");

const TechniqueName passNames[PASS_COUNT] = {
    {"lighting", "Lighting"},
    {"shadowdepth", "Shadow depth (A+B)"},
    {"darkening", "Darkening"},
    {"halo", "Halo"},
};

const TechniqueName viewNames[VIEW_COUNT] = {
    {"final", "Final picture"},    {"fogamount", "Fog amount"},   {"shadowdepth", "Shadow depth"},
    {"lighting", "Lighting only"}, {"base", "Base texture only"},
};

int findTechniqueName(const TechniqueName *table, int count, const char *word) {
    for (int i = 0; i < count; ++i)
        if (strcasecmp(table[i].word, word) == 0) return i;
    return -1;
}

float viewCoordinateScale(const TechniqueSettings &t) {
    return DEFAULT_VIEW_COORDINATE_SCALE * (DEFAULT_FOG_RANGE / t.fogRange);
}

float lightCoordinateScale(const TechniqueSettings &t) {
    return DEFAULT_LIGHT_COORDINATE_SCALE * (DEFAULT_LIGHT_RANGE / t.lightRange);
}

namespace {

bool clampValue(float &v, float lo, float hi, float fallback) {
    const float was = v;
    if (!(v == v)) // NaN
        v = fallback;
    v = std::clamp(v, lo, hi);
    return !(v == was);
}

} // namespace

bool clampTechnique(TechniqueSettings &t) {
    bool moved = false;
    const float defaults[3] = {DEFAULT_FOG_RED, DEFAULT_FOG_GREEN, DEFAULT_FOG_BLUE};
    for (int i = 0; i < 3; ++i)
        moved |= clampValue(t.fogColour[i], 0.0f, 1.0f, defaults[i]);
    moved |= clampValue(t.fogRange, MIN_FOG_RANGE, MAX_FOG_RANGE, DEFAULT_FOG_RANGE);
    moved |= clampValue(t.lightRange, MIN_LIGHT_RANGE, MAX_LIGHT_RANGE, DEFAULT_LIGHT_RANGE);
    if (t.view < 0 || t.view >= VIEW_COUNT) {
        t.view = VIEW_FINAL;
        moved = true;
    }
    return moved;
}
