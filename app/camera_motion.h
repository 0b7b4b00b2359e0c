#pragma once

#include <cstdint>

#include "foundation/vector_math.h"

// Free flight as plain functions over the camera's numbers, so the motion can
// be checked without a window.

// The keys that move the camera (virtual-key codes).
struct MovementKeys {
    std::int32_t left, right, up, down, forwards, backwards;
};

// The camera axes in world space: rows 0, 1 and 2 of the view rotation.
Vector3 cameraRight(const Matrix4 &view);
Vector3 cameraUp(const Matrix4 &view);
Vector3 cameraForward(const Matrix4 &view);

// Held state of a key; any code is reduced to the table's 256 entries.
inline bool isKeyHeld(const std::uint8_t keys[256], std::int32_t key) {
    return keys[key & 0xff] != 0;
}

// Sum of the axes of the held movement keys, unnormalised. Opposite keys
// cancel.
Vector3 heldDirection(const Matrix4 &view, const std::uint8_t keys[256], const MovementKeys &k);

// The step of one frame: the direction brought to (about) unit length with
// the fast root, times speed and frame time. A zero direction stays zero.
Vector3 movementStep(const Vector3 &direction, float speed, float frameTime);

// Mouse look: angle deltas for a pointer at (x, y) in screen coordinates
// while the cursor is held at the window centre. mouseSpeed is in units of
// 0.0005 radians per pixel; moving down looks down and right turns right,
// unless inverted.
struct LookDelta {
    float pitch, yaw;
};
LookDelta mouseLookDelta(std::int32_t mouseSpeed, bool invertMouse, int centreX, int centreY,
                         int x, int y);
