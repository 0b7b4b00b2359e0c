#pragma once

#include <cstdint>

class DemoApp;

// The free-flight camera of the application object: the bodies of its
// OnKey, RotateCamera and ProcessControls hooks. The bindings are read afresh
// on every call, since the controls dialog may change them at any moment.

// Records the key; on a press toggles the counter or takes a screenshot.
void cameraOnKey(DemoApp &app, std::int32_t key, bool pressed);

// Adds the deltas to the angles; no wrapping or clamping.
void cameraRotate(DemoApp &app, float dPitch, float dYaw, float dRoll);

// One frame of free flight from the held keys, along the axes of the
// previous frame's view matrix; the reset key puts the camera back first.
void cameraFreeFlight(DemoApp &app);
