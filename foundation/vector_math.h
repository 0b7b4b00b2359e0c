#pragma once

#include <cstdint>
#include <type_traits>

// Single-precision vector kit shared by the camera, the scene geometry and the
// procedural textures. Plain values: no allocation, no state.

struct Vector3 {
    float x, y, z;

    // Left unset on purpose: large vertex arrays are filled right after.
    Vector3() = default;
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    Vector3 &operator+=(const Vector3 &v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector3 &operator-=(const Vector3 &v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector3 &operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }

    // In place, exact square root; the caller never passes a zero vector.
    void normalize();
};

// Arrays of Vector3 go straight to glVertex3fv as flat float arrays.
static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 must be three packed floats");
static_assert(std::is_trivially_copyable<Vector3>::value, "Vector3 must stay plain data");

inline Vector3 operator+(const Vector3 &u, const Vector3 &v) {
    return Vector3(u.x + v.x, u.y + v.y, u.z + v.z);
}
inline Vector3 operator-(const Vector3 &u, const Vector3 &v) {
    return Vector3(u.x - v.x, u.y - v.y, u.z - v.z);
}
inline Vector3 operator-(const Vector3 &u) { return Vector3(-u.x, -u.y, -u.z); }
inline Vector3 operator*(float s, const Vector3 &u) { return Vector3(s * u.x, s * u.y, s * u.z); }
inline Vector3 operator*(const Vector3 &u, float s) { return Vector3(u.x * s, u.y * s, u.z * s); }

// A NaN component always counts as unequal.
inline bool operator!=(const Vector3 &u, const Vector3 &v) {
    return !(u.x == v.x) || !(u.y == v.y) || !(u.z == v.z);
}

inline float dot(const Vector3 &u, const Vector3 &v) { return u.x * v.x + u.y * v.y + u.z * v.z; }
inline Vector3 cross(const Vector3 &u, const Vector3 &v) {
    return Vector3(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
}
inline float squaredLength(const Vector3 &u) { return u.x * u.x + u.y * u.y + u.z * u.z; }

// The magic-constant approximation with one Newton step, for x >= 0. Movement
// code depends on its exact outputs, so it must not be swapped for 1/sqrt.
float fastInverseSqrt(float x);

// s * fastInverseSqrt(s) with s the squared length; 0 for the zero vector.
float fastLength(const Vector3 &u);

// u * (1 / sqrt(squaredLength(u))), exact square root; no zero-length test.
Vector3 normalized(const Vector3 &u);

// 4x4 matrix in column-major order, as glLoadMatrixf takes it: row r, column c
// lives at m[4 * c + r], so m[12..14] hold the translation.
struct Matrix4 {
    float m[16];

    float &operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }

    // Rz(c) * Rx(a) * Ry(-b); overwrites all sixteen elements.
    void setRotation(float a, float b, float c);
    // Looks down eye-space +Z (mirrored in z); ratio is height / width and
    // fovX the horizontal field of view. Overwrites all sixteen elements.
    void setPerspective(float fovX, float ratio, float zNear, float zFar);
    // this = this * Translation(v); only m[12..15] change.
    void translate(const Vector3 &v);
};

static_assert(sizeof(Matrix4) == 16 * sizeof(float), "Matrix4 must be sixteen packed floats");

// Points p with dot(normal, p) + d == 0 lie on the plane.
struct Plane {
    Vector3 normal;
    float d;

    Plane() = default;
    // The normal faces the side from which p0, p1, p2 run counter-clockwise.
    Plane(const Vector3 &p0, const Vector3 &p1, const Vector3 &p2);

    // Signed: positive on the side the normal points to.
    float distance(const Vector3 &p) const { return dot(p, normal) + d; }
};
