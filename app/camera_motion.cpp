/*
 * Turns held movement keys and the pointer's offset into a movement step and angle deltas, keeping
 * no state, so the caller applies the results to the camera.
 */
#include "app/camera_motion.h"

Vector3 cameraRight(const Matrix4 &view) { return Vector3(view[0], view[4], view[8]); }
Vector3 cameraUp(const Matrix4 &view) { return Vector3(view[1], view[5], view[9]); }
Vector3 cameraForward(const Matrix4 &view) { return Vector3(view[2], view[6], view[10]); }

Vector3 heldDirection(const Matrix4 &view, const std::uint8_t keys[256], const MovementKeys &k) {
    const Vector3 right = cameraRight(view);
    const Vector3 up = cameraUp(view);
    const Vector3 forward = cameraForward(view);
    Vector3 dir(0.0f, 0.0f, 0.0f);
    if (isKeyHeld(keys, k.left))
        dir -= right;
    if (isKeyHeld(keys, k.right))
        dir += right;
    if (isKeyHeld(keys, k.backwards))
        dir -= forward;
    if (isKeyHeld(keys, k.forwards))
        dir += forward;
    if (isKeyHeld(keys, k.down))
        dir -= up;
    if (isKeyHeld(keys, k.up))
        dir += up;
    return dir;
}

Vector3 movementStep(const Vector3 &direction, float speed, float frameTime) {
    Vector3 dir = direction;
    const float s = squaredLength(dir);
    // A zero direction must not reach the inverse root. Forward plus right gives s = 2 and a
    // factor of about 0.707, so diagonal flight is no faster than straight flight.
    if (s != 0.0f)
        dir *= fastInverseSqrt(s);
    return (speed * frameTime) * dir;
}

LookDelta mouseLookDelta(std::int32_t mouseSpeed, bool invertMouse, int centreX, int centreY,
                         int x, int y) {
    const float k = static_cast<float>(mouseSpeed) * 0.0005f;
    const int dx = centreX - x;
    const int dy = centreY - y;
    // Screen y grows downwards: 10 pixels below the centre gives dy = -10, and with mouseSpeed 2
    // an uninverted pitch delta of +0.01.
    const float sign = invertMouse ? 1.0f : -1.0f;
    return LookDelta{k * sign * static_cast<float>(dy), k * static_cast<float>(dx)};
}
