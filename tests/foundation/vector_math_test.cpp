/*
 * Checks the vector, matrix and plane functions against values worked out by hand, against double
 * precision, or bit for bit. Matrix4 stores its columns one after another and multiplies column
 * vectors, and the helpers below translate between that layout and ordinary rows. The rotation,
 * perspective and translation tests together fix the conventions of the view: the order of turns,
 * the sign of the Y angle and a camera that looks along +z.
 */
#include "foundation/vector_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// A float cannot hold pi exactly, so sines and cosines of quarter turns come out slightly off 0
// and 1, and checks on them need a tolerance.
const float kPi = 3.14159265358979f;

std::uint32_t bitsOf(float f) {
    std::uint32_t u;
    // Copying the bytes reads the bit pattern without breaking the aliasing rules, as a pointer
    // cast would.
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// The tolerance is absolute, so the default suits components of modest size, and larger ones need
// their own.
void expectVector(const Vector3 &v, float x, float y, float z, float tolerance = 1e-6f) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// Bit patterns of the magic-constant method with one Newton step.
TEST(FastInverseSqrt, KnownOutputsBitExact) {
    struct Case {
        float x;
        std::uint32_t bits;
    } cases[] = {
        {1.0f, 0x3f7f910f},      {4.0f, 0x3eff910f},      {100.0f, 0x3dcc7b79},
        {0.25f, 0x3fff910f},     {2.0f, 0x3f34f95e},      {0.5f, 0x3fb4f95e},
        {1e-6f, 0x4479cd78},     {12345.678f, 0x3c13559a}, {1e30f, 0x26900fc9},
        {3.0f, 0x3f13ac3c},      {0.0f, 0x5f898367},
    };
    // Even a reordered multiplication may change the last bit and fail here. For zero the result
    // is finite, about 1.98e19, where an exact inverse root would be infinite.
    for (const Case &c : cases)
        EXPECT_EQ(bitsOf(fastInverseSqrt(c.x)), c.bits) << "x = " << c.x;
    EXPECT_NEAR(fastInverseSqrt(1.0f), 0.998307f, 1e-6f);
    EXPECT_NEAR(fastInverseSqrt(4.0f), 0.499153f, 1e-6f);
    EXPECT_NEAR(fastInverseSqrt(100.0f), 0.0998448f, 1e-7f);
}

// One Newton step from the magic guess stays within 0.18 % and never above.
TEST(FastInverseSqrt, WithinErrorBoundOfExactRoot) {
    // Multiplying by the step spreads some 6,800 samples evenly over forty powers of ten; adding a
    // step would leave the small values almost untested.
    for (float x = 1e-20f; x < 1e20f; x *= 1.0137f) {
        double exact = 1.0 / std::sqrt(static_cast<double>(x));
        double fast = fastInverseSqrt(x);
        ASSERT_LT(std::fabs(fast - exact) / exact, 0.00176) << "x = " << x;
        // The small factor allows for float rounding, since the step itself does not overshoot the
        // exact root.
        ASSERT_LE(fast, exact * (1.0 + 1e-6)) << "x = " << x;
    }
}

TEST(Vector3, ArithmeticOperators) {
    Vector3 u(1, 2, 3), v(4, -5, 6);
    expectVector(u + v, 5, -3, 9);
    expectVector(u - v, -3, 7, -3);
    expectVector(-u, -1, -2, -3);
    expectVector(2.0f * u, 2, 4, 6);
    expectVector(u * 2.0f, 2, 4, 6);
    Vector3 w = u;
    // The three compound operators work on one vector in turn, so each expected value builds on
    // the one before.
    w += v;
    expectVector(w, 5, -3, 9);
    w -= v;
    expectVector(w, 1, 2, 3);
    w *= -0.5f;
    expectVector(w, -0.5f, -1, -1.5f);
    // Small whole numbers are exact in float, so the sum, 12, can be compared without a tolerance.
    EXPECT_EQ(dot(u, v), 4.0f - 10.0f + 18.0f);
    expectVector(cross(u, v), 2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4);
    expectVector(cross(Vector3(1, 0, 0), Vector3(0, 1, 0)), 0, 0, 1);
    EXPECT_EQ(squaredLength(u), 14.0f);
}

// Code that passes an array of vectors as a plain run of floats relies on there being no padding
// and on the order x, y, z.
TEST(Vector3, IsThreePackedFloats) {
    Vector3 quad[4] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    const float *flat = &quad[0].x;
    for (int i = 0; i < 12; i++)
        EXPECT_EQ(flat[i], static_cast<float>(i + 1));
}

// The comparison follows float rules, not bits: a NaN differs even from itself, and the two zeros
// are equal.
TEST(Vector3, NotEqual) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Vector3(1, 2, 3) != Vector3(1, 2, 3));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 4));
    EXPECT_TRUE(Vector3(0, 2, 3) != Vector3(1, 2, 3));
    EXPECT_TRUE(Vector3(1, 2, nan) != Vector3(1, 2, nan));
    EXPECT_FALSE(Vector3(0.0f, 0, 0) != Vector3(-0.0f, 0, 0));
}

TEST(Vector3, FastLengthIsApproximate) {
    EXPECT_NEAR(fastLength(Vector3(3, 4, 0)), 4.99224f, 1e-5f);
    // The exact length is 5, so this line fails if the approximation is replaced by a true square
    // root.
    EXPECT_NE(fastLength(Vector3(3, 4, 0)), 5.0f);
    EXPECT_EQ(fastLength(Vector3(0, 0, 0)), 0.0f);
}

TEST(Vector3, NormalizeUsesExactRoot) {
    Vector3 v(3, 4, 0);
    v.normalize();
    expectVector(v, 0.6f, 0.8f, 0.0f);
    expectVector(normalized(Vector3(0, -2, 0)), 0, -1, 0);
    Vector3 u(1, 1, 1);
    expectVector(normalized(u), 0.57735027f, 0.57735027f, 0.57735027f);
    expectVector(u, 1, 1, 1); // the source stays as it was
}

// Rx, Ry, Rz as the usual right-handed rotations, row-major 3x3 in double.
struct Mat3 {
    // Indexed by row, then column, the opposite of Matrix4's storage.
    double e[3][3];
};

Mat3 product(const Mat3 &a, const Mat3 &b) {
    // The braces zero every element, which the loop needs because it only adds.
    Mat3 r{};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            for (int k = 0; k < 3; k++)
                r.e[i][j] += a.e[i][k] * b.e[k][j];
    return r;
}

Mat3 rotX(double t) { return {{{1, 0, 0}, {0, cos(t), -sin(t)}, {0, sin(t), cos(t)}}}; }
Mat3 rotY(double t) { return {{{cos(t), 0, sin(t)}, {0, 1, 0}, {-sin(t), 0, cos(t)}}}; }
Mat3 rotZ(double t) { return {{{cos(t), -sin(t), 0}, {sin(t), cos(t), 0}, {0, 0, 1}}}; }

void expectUpperLeft(const Matrix4 &m, const Mat3 &expected, double tolerance) {
    // Element (r, c) is at 4 * c + r: row 0, column 2 is m8.
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(m.m[4 * c + r], expected.e[r][c], tolerance) << "row " << r << " col " << c;
    // 3, 7 and 11 are the bottom row and 12 to 14 the translation. A pure rotation must set them
    // to exactly zero.
    const int zeros[] = {3, 7, 11, 12, 13, 14};
    for (int i : zeros)
        EXPECT_EQ(m.m[i], 0.0f) << "m" << i;
    EXPECT_EQ(m.m[15], 1.0f);
}

TEST(Matrix4, RotationQuarterTurnsByHand) {
    struct Case {
        float a, b, c;
        Mat3 expected; // rows
    } cases[] = {
        {0, 0, 0, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
        // About X: y goes to z.
        {kPi / 2, 0, 0, {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}},
        // About Y with the angle negated: m2 = sin b, m8 = -sin b.
        {0, kPi / 2, 0, {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}},
        // About Z: x goes to y.
        {0, 0, kPi / 2, {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}},
        // Rz(90) Rx(90) Ry(-90), multiplied out by hand.
        {kPi / 2, kPi / 2, kPi / 2, {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}},
    };
    for (const Case &c : cases) {
        Matrix4 m;
        m.setRotation(c.a, c.b, c.c);
        // Adds the angles to any failure reported inside the helper, which does not know them.
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b << ", " << c.c);
        expectUpperLeft(m, c.expected, 1e-6);
    }
}

TEST(Matrix4, RotationIsRzRxRyNegated) {
    const float angles[][3] = {{0.3f, -1.1f, 2.0f}, {-2.5f, 0.7f, -0.2f}, {1.0f, 1.0f, 1.0f}};
    for (const auto &t : angles) {
        Matrix4 m;
        m.setRotation(t[0], t[1], t[2]);
        SCOPED_TRACE(testing::Message() << t[0] << ", " << t[1] << ", " << t[2]);
        // With column vectors the rightmost factor acts first: the turn about Y by the negated
        // angle, then X, then Z. The other side is computed in double, so the tolerance covers
        // only float error.
        expectUpperLeft(m, product(product(rotZ(t[2]), rotX(t[0])), rotY(-t[1])), 2e-6);
    }
}

TEST(Matrix4, RotationOverwritesEverything) {
    Matrix4 m;
    // Starting from sevens shows any element that setRotation() leaves unwritten.
    for (float &e : m.m)
        e = 7.0f;
    m.setRotation(0, 0.4f, 0);
    EXPECT_FLOAT_EQ(m[2], std::sin(0.4f));
    EXPECT_FLOAT_EQ(m[8], -std::sin(0.4f));
    expectUpperLeft(m, rotY(-0.4), 1e-6);
}

TEST(Matrix4, PerspectiveOfTheScene) {
    Matrix4 m;
    for (float &e : m.m)
        e = 7.0f;
    // The arguments are the horizontal field of view, height over width, and the near and far
    // distances. m0 is 1 / tan(45 degrees) = 1 and m5 is that over 0.75. m10 is 2000.03 / 1999.97,
    // and m14 is -2 * 2000 * 0.03 / 1999.97.
    m.setPerspective(kPi / 2, 0.75f, 0.03f, 2000.0f);
    EXPECT_NEAR(m[0], 1.0f, 1e-6f);
    EXPECT_NEAR(m[5], 1.3333333f, 1e-6f);
    EXPECT_NEAR(m[10], 1.0000300f, 1e-7f);
    EXPECT_NEAR(m[14], -0.0600009f, 1e-7f);
    EXPECT_EQ(m[11], 1.0f);
    // With the five elements checked above, these eleven cover the whole matrix.
    const int zeros[] = {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15};
    for (int i : zeros)
        EXPECT_EQ(m[i], 0.0f) << "m" << i;
}

// Clip coordinates of an eye-space point (column-major times column vector).
void project(const Matrix4 &m, float x, float y, float z, float clip[4]) {
    for (int r = 0; r < 4; r++)
        clip[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
}

TEST(Matrix4, PerspectiveLooksDownPlusZ) {
    Matrix4 m;
    m.setPerspective(kPi / 3, 0.5f, 1.0f, 100.0f);
    float clip[4];
    // m11 is 1, so clip w equals the depth in front of the camera. After division the near plane
    // lands on -1 and the far plane on +1.
    project(m, 0, 0, 1.0f, clip);
    EXPECT_FLOAT_EQ(clip[3], 1.0f);
    EXPECT_NEAR(clip[2] / clip[3], -1.0f, 1e-6f);
    project(m, 0, 0, 100.0f, clip);
    EXPECT_FLOAT_EQ(clip[3], 100.0f);
    EXPECT_NEAR(clip[2] / clip[3], 1.0f, 1e-6f);
    // The horizontal edge of a 60 degree field and the vertical edge at ratio 0.5.
    float halfWidth = 10.0f * std::tan(kPi / 6);
    // At depth 10 the half width is 10 * tan(30 degrees), about 5.77, and half of that is the
    // height, so this point is the corner of the view.
    project(m, halfWidth, halfWidth * 0.5f, 10.0f, clip);
    EXPECT_NEAR(clip[0] / clip[3], 1.0f, 1e-6f);
    EXPECT_NEAR(clip[1] / clip[3], 1.0f, 1e-6f);
}

TEST(Matrix4, TranslateMultipliesOnTheRight) {
    Matrix4 m;
    m.setRotation(0, 0, kPi / 2); // x -> y, y -> -x
    // The move is turned by the rotation already in the matrix: (1, 2, 3) becomes (-2, 1, 3).
    m.translate(Vector3(1, 2, 3));
    EXPECT_NEAR(m[12], -2.0f, 1e-6f);
    EXPECT_NEAR(m[13], 1.0f, 1e-6f);
    EXPECT_NEAR(m[14], 3.0f, 1e-6f);
    EXPECT_EQ(m[15], 1.0f);
    m.translate(Vector3(1, 0, 0));
    EXPECT_NEAR(m[12], -2.0f, 1e-6f);
    // The second move along x also arrives as a move along y and adds to the first, giving 2.
    EXPECT_NEAR(m[13], 2.0f, 1e-6f);
}

TEST(Matrix4, ViewMatrixTakesTheCameraToTheOrigin) {
    Vector3 position(12.5f, -3.0f, 40.0f);
    Matrix4 view;
    view.setRotation(-0.4f, -1.2f, -0.1f);
    // The rotation must be set first, since setRotation() overwrites the whole matrix. The move
    // then acts on points before the turn, so the camera's own position goes to the origin
    // whatever the angles are.
    view.translate(-position);
    float clip[4];
    project(view, position.x, position.y, position.z, clip);
    EXPECT_NEAR(clip[0], 0.0f, 1e-5f);
    EXPECT_NEAR(clip[1], 0.0f, 1e-5f);
    EXPECT_NEAR(clip[2], 0.0f, 1e-5f);
    EXPECT_EQ(clip[3], 1.0f);
}

TEST(Plane, FromThreePoints) {
    Vector3 p0(-120, 0, 120), p1(120, 0, 120), p2(-120, 0, -120);
    // The edges from p0 are (240, 0, 0) and (0, 0, -240), and their cross product points along +y.
    // Exchanging p1 and p2 would turn the normal over.
    Plane plane(p0, p1, p2);
    expectVector(plane.normal, 0, 1, 0);
    EXPECT_EQ(plane.d, 0.0f);
    EXPECT_FLOAT_EQ(plane.distance(Vector3(5, 7, -9)), 7.0f);
    // The distance is signed: points on the side away from the normal are negative.
    EXPECT_FLOAT_EQ(plane.distance(Vector3(5, -2, 1)), -2.0f);
}

TEST(Plane, OffsetPlaneHasUnitNormalAndItsPointsOnIt) {
    Vector3 p0(1, 2, 3), p1(4, 0, 3), p2(1, 5, 7);
    // The edges (3, -2, 0) and (0, 3, 4) have the cross product (-8, -12, 9), whose length is 17,
    // so no component of the normal is zero and each one is tested.
    Plane plane(p0, p1, p2);
    EXPECT_NEAR(squaredLength(plane.normal), 1.0f, 1e-6f);
    for (const Vector3 &p : {p0, p1, p2})
        EXPECT_NEAR(plane.distance(p), 0.0f, 1e-5f);
    // The side from which the points run counter-clockwise is positive.
    Vector3 above = p0 + 3.0f * plane.normal;
    // Three normals away reads as 3 only because the normal has unit length.
    EXPECT_NEAR(plane.distance(above), 3.0f, 1e-5f);
    EXPECT_GT(dot(plane.normal, cross(p1 - p0, p2 - p0)), 0.0f);
}

} // namespace
