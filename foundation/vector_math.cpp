#include "foundation/vector_math.h"

#include <cmath>
#include <cstring>

float fastInverseSqrt(float x) {
    std::int32_t i;
    std::memcpy(&i, &x, sizeof i);
    // Arithmetic shift written out so that it is defined for any bit pattern.
    std::int32_t half = i < 0 ? ~(~i >> 1) : i >> 1;
    // Unsigned subtraction: no signed overflow even for negative inputs.
    std::uint32_t j = 0x5f3759dfu - static_cast<std::uint32_t>(half);
    float y;
    std::memcpy(&y, &j, sizeof y);
    // One Newton step, y * (1.5 - 0.5 * x * y * y), one operation per statement
    // so that no compiler fuses them into a multiply-add and shifts the bits.
    float t = 0.5f * x;
    t = t * y;
    t = t * y;
    float step = 1.5f - t;
    return y * step;
}

float fastLength(const Vector3 &u) {
    float s = squaredLength(u);
    return s * fastInverseSqrt(s);
}

void Vector3::normalize() { *this *= 1.0f / std::sqrt(x * x + y * y + z * z); }

Vector3 normalized(const Vector3 &u) { return u * (1.0f / std::sqrt(squaredLength(u))); }

void Matrix4::setRotation(float a, float b, float c) {
    float sa = std::sin(a), ca = std::cos(a);
    float sb = std::sin(b), cb = std::cos(b);
    float sc = std::sin(c), cc = std::cos(c);

    m[0] = cb * cc + sa * sb * sc;
    m[1] = cb * sc - sa * sb * cc;
    m[2] = ca * sb;
    m[3] = 0.0f;

    m[4] = -ca * sc;
    m[5] = ca * cc;
    m[6] = sa;
    m[7] = 0.0f;

    m[8] = sa * cb * sc - sb * cc;
    m[9] = -sb * sc - sa * cb * cc;
    m[10] = ca * cb;
    m[11] = 0.0f;

    m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
}

void Matrix4::setPerspective(float fovX, float ratio, float zNear, float zFar) {
    float t = std::tan(0.5f * fovX);
    for (float &e : m)
        e = 0.0f;
    m[0] = 1.0f / t;
    m[5] = 1.0f / (t * ratio);
    m[10] = (zNear + zFar) / (zFar - zNear);
    m[11] = 1.0f;
    m[14] = -2.0f * zNear * zFar / (zFar - zNear);
}

void Matrix4::translate(const Vector3 &v) {
    for (int r = 0; r < 4; r++)
        m[12 + r] += m[r] * v.x + m[4 + r] * v.y + m[8 + r] * v.z;
}

Plane::Plane(const Vector3 &p0, const Vector3 &p1, const Vector3 &p2)
    : normal(normalized(cross(p1 - p0, p2 - p0))), d(-dot(normal, p0)) {}
