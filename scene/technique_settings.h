#pragma once

class ShadowfogScene;

// The technique panel's stored values: whether it is open, the fog colour
// and range, the light's range and freeze, and the time's speed. A stored value out of range is
// clamped, one that cannot be read keeps the default; either is told once
// on stderr, as other settings problems are.
// With fromDefaults, a value that is not stored goes back to its default
// (after the console removed it).
void readTechniqueSettings(ShadowfogScene &scene, bool fromDefaults = false);
// Whether the value of that name (case ignored) is one of these.
bool isTechniqueSetting(const char *name);
// Writes them all, in one replacement of the settings file; false when they
// could not be saved.
bool saveTechniqueSettings(const ShadowfogScene &scene);
