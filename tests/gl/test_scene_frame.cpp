/*
 * Draws real scene frames in an 800 by 600 window, reads the pixels back and compares them with
 * values worked out per view ray. The fixture opens the window and offers two pictures of a pose:
 * the whole frame, and the lighting pass alone as the reference for what the shadow passes change.
 * The pixel tests cast a ray through sampled pixels, measure its length to the room and inside the
 * shadow volume, and check the darkening against those lengths. Two tests record the OpenGL calls
 * instead, because the choice of depth test depends on whether the camera stands in the shadow. A
 * pose must be set before the draw, and the halo's place is projected after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "scene/frame_passes.h"
#include "tests/gl/test_scene_picture.h"
#include "tests/gl/gl_call_recorder.h"
#include "tests/gl/test_scene_window.h"

namespace {

// These are both the size the window is opened with and the row length that at() steps by, so the
// pixel buffer must have this shape.
constexpr int W = 800, H = 600;
// A colour the scene never makes: any pixel left with it was never drawn.
const unsigned char sentinel[4] = {0, 255, 255, 77};

// Google Test builds a new fixture for each test, so a pose or a technique setting changed in one
// test does not reach the next.
class SceneFrame : public ::testing::Test {
protected:
    SceneWindow win;

    // A failed assertion here keeps the test body from running, so the tests may rely on an open
    // window, at least 8 alpha bits and loaded tile textures.
    void SetUp() override {
        ASSERT_TRUE(SceneWindow::enterProgramFolder(SHADOWFOG_BINARY_DIR));
        ASSERT_TRUE(win.open(W, H));
        GLint alphaBits = 0;
        glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
        ASSERT_GE(alphaBits, 8) << "the shadow passes keep their value in destination alpha";
        ASSERT_NE(win.scene.baseTexture, -1) << "the generated textures are missing";
    }

    // Must run right before the drawing under test. The bytes are divided by 255 because
    // glClearColor takes fractions, and an 8-bit channel turns them back into the same bytes, so
    // 77 / 255 is read as 77.
    void clearToSentinel() {
        glClearColor(sentinel[0] / 255.0f, sentinel[1] / 255.0f, sentinel[2] / 255.0f,
                     sentinel[3] / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Both checks are expectations, not assertions, so the pixels are returned even after a
    // failure and the caller can still save the picture.
    std::vector<unsigned char> drawFrame() {
        clearToSentinel();
        EXPECT_TRUE(win.scene.DrawFrame());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return win.readPixels();
    }

    // The frame with the lighting pass alone: what the shadow passes start from.
    std::vector<unsigned char> drawLitOnly() {
        // Draws at the scene's current pose and time and leaves lightPosition set for that time.
        // The alpha it returns holds the fog amount, since no shadow pass has worked on it yet.
        ShadowfogScene &s = win.scene;
        clearToSentinel();
        loadCameraMatrices(s.projectionMatrix, s.viewMatrix, s.pitch, s.yaw, s.roll, s.position);
        beginSceneDepth();
        s.lightPosition = lightPositionAt(s.time);
        drawLightingPass(*s.renderer, s.quads, s.lightTexture, s.distanceTexture, s.lightPosition,
                         s.position);
        return win.readPixels();
    }

    // Four bytes per pixel, row after row: x = 10, y = 2 gives (2 * 800 + 10) * 4 = 6440. There is
    // no range check, so x and y must lie inside the window.
    static const unsigned char *at(const std::vector<unsigned char> &p, int x, int y) {
        return &p[(static_cast<size_t>(y) * W + x) * 4];
    }
    // A plain sum of the three channels, 0 to 765, without weights. The thresholds in the tests
    // are on this scale.
    static int luminance(const unsigned char *p) { return p[0] + p[1] + p[2]; }

    // Alpha is left out of the comparison, so a pixel whose alpha alone was written still counts
    // as undrawn.
    static int countSentinels(const std::vector<unsigned char> &p) {
        int n = 0;
        for (size_t i = 0; i < p.size(); i += 4)
            n += p[i] == sentinel[0] && p[i + 1] == sentinel[1] && p[i + 2] == sentinel[2];
        return n;
    }
};

} // namespace

TEST_F(SceneFrame, StartPoseShowsFogShadowAndHaloOverEveryPixel) {
    // Both pictures share one pose and time, so a difference between them comes from the passes
    // after the lighting.
    const std::vector<unsigned char> lit = drawLitOnly();
    const std::vector<unsigned char> frame = drawFrame();
    saveFrame(frame, W, H, std::string(SHADOWFOG_BINARY_DIR) + "/scene_frame_start.png");
    ShadowfogScene &s = win.scene;

    EXPECT_EQ(countSentinels(lit), 0) << "the room must cover every pixel";
    EXPECT_EQ(countSentinels(frame), 0);

    // Window coordinates of the light, needed to keep the halo's own brightness out of the fog and
    // shadow samples.
    float haloX = 0, haloY = 0;
    ASSERT_TRUE(projectToWindow(s, s.lightPosition, W, H, haloX, haloY));
    const VolumePlanes volume = volumePlanes(s.quads[CASTER_QUAD], s.lightPosition);

    double nearRed = 0, farRed = 0, farGreen = 0, farBlue = 0, fogError = 0;
    int nearCount = 0, farCount = 0, fogCount = 0;
    double shadowRatio = 0;
    int shadowCount = 0, brighterInShadow = 0, outsideChanged = 0, outsideCount = 0;
    int brightest = -1, brightestX = 0, brightestY = 0;
    // Every second pixel in both directions gives 400 * 300 = 120000 samples.
    for (int y = 0; y < H; y += 2) {
        for (int x = 0; x < W; x += 2) {
            const unsigned char *f = at(frame, x, y), *l = at(lit, x, y);
            // Taken before the slab pixels are skipped, so the search for the brightest spot
            // covers the sampled pixels in front of the slab too.
            if (luminance(f) > brightest) {
                brightest = luminance(f);
                brightestX = x;
                brightestY = y;
            }
            const PixelRay ray = pixelRay(s, x, y, W, H);
            // The expected fog is worked out from the distance to the room, so a pixel that shows
            // the slab in front of it has to be skipped. At t = 500 the fog amount should be 500 /
            // 1666.7 = 0.30, at t = 1100 it should be 0.66.
            const float t = roomDistance(ray);
            if (hitsSlab(ray, t))
                continue;
            const float haloDistance = std::hypot(x - haloX, y - haloY);
            // Destination alpha of the lit room is its fog amount.
            fogError += std::fabs(l[3] / 255.0 - std::min(1.0, t / 1666.7));
            ++fogCount;
            // How much of the ray, up to the room, runs through the shadow volume. Zero means that
            // the shadow passes should leave this pixel alone.
            const float inside = lengthInside(volume, ray, t);
            if (inside == 0.0f && haloDistance > 30) {
                // Looks at the rays three pixels away in both directions. A pixel next to the
                // volume's outline may fall on the other side of it when drawn than when
                // calculated, so such pixels are not counted as outside.
                bool nearEdge = false;
                for (int d = -3; d <= 3 && !nearEdge; d += 3)
                    for (int e = -3; e <= 3 && !nearEdge; e += 3)
                        nearEdge = lengthInside(volume, pixelRay(s, x + d, y + e, W, H), t) > 0;
                if (!nearEdge) {
                    ++outsideCount;
                    // A difference of up to 2 steps in red or green is taken as rounding.
                    outsideChanged += std::abs(f[0] - l[0]) > 2 || std::abs(f[1] - l[1]) > 2;
                    // The gap between 500 and 1100 keeps the two groups apart, so their average
                    // reds differ clearly if the fog works.
                    if (t < 500) {
                        nearRed += f[0];
                        ++nearCount;
                    } else if (t > 1100) {
                        farRed += f[0];
                        farGreen += f[1];
                        farBlue += f[2];
                        ++farCount;
                    }
                }
            } else if (inside > 200.0f && luminance(l) > 90 && haloDistance > 30) {
                // More than 200 units inside the volume should take away at least 200 / 1666.7 =
                // 12 percent, and a lit sum above 90 keeps the ratio from being ruled by rounding.
                shadowRatio += double(luminance(f)) / luminance(l);
                ++shadowCount;
                // The sum of three channels may rise by 3, one step per channel, before the pixel
                // counts as brighter.
                brighterInShadow += luminance(f) > luminance(l) + 3;
            }
        }
    }

    // Fog grows with distance and takes over the far walls in its own colour.
    EXPECT_LT(fogError / fogCount, 0.03);
    // The averages below divide by these counts, so too few samples must end the test first.
    ASSERT_GT(nearCount, 100);
    ASSERT_GT(farCount, 100);
    EXPECT_GT(farRed / farCount, nearRed / nearCount + 40);
    EXPECT_GT(farRed / farCount, 150);
    // The samples are summed before dividing, so this is the ratio of the average green to the
    // average red.
    EXPECT_NEAR(farGreen / farRed, 0.4, 0.15);
    EXPECT_LT(farBlue / farRed, 0.3);

    // The shadow volume is clearly darker than the same fog without it, and
    // nothing else changes.
    ASSERT_GT(shadowCount, 500);
    EXPECT_LT(shadowRatio / shadowCount, 0.85);
    EXPECT_EQ(brighterInShadow, 0);
    // At most about half a percent of the outside pixels may differ, which leaves room for stray
    // pixels along edges.
    EXPECT_LT(outsideChanged, outsideCount / 200);

    // The brightest spot is the halo, where the light projects.
    EXPECT_LT(std::hypot(brightestX - haloX, brightestY - haloY), 20.0f);
    const unsigned char *centre = at(frame, int(haloX), int(haloY));
    EXPECT_GE(centre[0], 250);
    EXPECT_GT(centre[1], centre[2]);
}

// The halo alone on black: a disc around the light whose radius on screen is
// the size the scene asks for at the light's distance. Its texture falls
// linearly from the centre to nothing at the square's edge, so a pixel is
// lit above 16 of 255 out to 1 - 16/255 of that radius.
TEST_F(SceneFrame, HaloCoversTheDiscOfItsSizeAtTheLight) {
    ShadowfogScene &s = win.scene;
    // PASS_HALO alone stays switched on, so light in the picture can come from the halo only.
    for (int pass = 0; pass < PASS_COUNT; ++pass)
        s.technique.passes[pass] = pass == PASS_HALO;
    // Four fifths of the way to the light along the start view: the light
    // stays where it projects and its halo grows to a size worth measuring.
    const Vector3 light = lightPositionAt(s.time);
    // The camera keeps its direction and a fifth of the distance remains, so the halo's radius on
    // screen becomes five times as large.
    s.SetCameraPosition(s.position + 0.8f * (light - s.position));
    const std::vector<unsigned char> frame = drawFrame();
    saveFrame(frame, W, H, std::string(SHADOWFOG_BINARY_DIR) + "/scene_frame_halo.png");

    float cx = 0, cy = 0, rx = 0, ry = 0;
    // The matrix is stored by columns, so elements 0, 4, 8 and 1, 5, 9 are its first two rows: the
    // camera's right and up directions in the world. A step along them keeps the depth, so its
    // projected length is the halo's radius in pixels.
    const Matrix4 &v = s.viewMatrix;
    const Vector3 right(v[0], v[4], v[8]), up(v[1], v[5], v[9]);
    ASSERT_TRUE(projectToWindow(s, s.lightPosition, W, H, cx, cy));
    ASSERT_TRUE(projectToWindow(s, s.lightPosition + HALO_HALF_SIZE * right, W, H, rx, ry));
    const float radius = std::fabs(rx - cx);
    ASSERT_TRUE(projectToWindow(s, s.lightPosition + HALO_HALF_SIZE * up, W, H, rx, ry));
    // The projection scales are 1 across and 4/3 up, and 1 * 400 equals 4/3 * 300, so both radii
    // must agree.
    EXPECT_NEAR(std::fabs(ry - cy), radius, 0.5f) << "square pixels";
    ASSERT_GT(radius, 10.0f);
    // A halo cut off by the window's edge would make the extents and the pixel count below too
    // small.
    ASSERT_TRUE(cx - radius > 0 && cx + radius < W && cy - radius > 0 && cy + radius < H)
        << "the halo must lie inside the frame";
    const float litRadius = radius * (1.0f - 16.0f / 255.0f);

    // The limits start reversed, so the first lit pixel sets all four of them.
    int lit = 0, minX = W, maxX = -1, minY = H, maxY = -1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (at(frame, x, y)[0] > 16) {
                ++lit;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    // A lit radius of 50 gives 1.5 + 1 = 2.5 pixels for each edge, so 5 for a width.
    const float tolerance = 1.5f + 0.02f * litRadius; // filtering blurs the edge
    // Both end pixels belong to the disc, hence the + 1: columns 380 to 419 are 40 wide, and their
    // middle is (380 + 419 + 1) / 2 = 400.
    EXPECT_NEAR(maxX + 1 - minX, 2 * litRadius, 2 * tolerance);
    EXPECT_NEAR(maxY + 1 - minY, 2 * litRadius, 2 * tolerance);
    EXPECT_NEAR((minX + maxX + 1) / 2.0f, cx, 1.5f);
    EXPECT_NEAR((minY + maxY + 1) / 2.0f, cy, 1.5f);
    // A disc, not the square it is drawn on.
    EXPECT_NEAR(lit, 3.14159f * litRadius * litRadius, 0.07f * 3.14159f * litRadius * litRadius);
    // Its centre takes the light's colour at full strength.
    const unsigned char *centre = at(frame, int(cx), int(cy));
    EXPECT_GE(centre[0], 230);
    // A red of 250 asks for a green between 94 and 106.
    EXPECT_NEAR(centre[1], 0.4 * centre[0], 6);
}

// The start pose lies outside the shadow volume, which is confirmed after the frame with the light
// position at that moment. The recorded calls must then hold no glDisable of the depth test.
TEST_F(SceneFrame, OutsideTheShadowTheDarkeningKeepsTheDepthTest) {
    gl_recorder::start();
    win.scene.DrawFrame();
    const std::vector<gl_recorder::Call> calls = gl_recorder::stop();
    EXPECT_FALSE(win.scene.quads[CASTER_QUAD].isCameraInShadow(win.scene.position,
                                                               win.scene.lightPosition));
    for (const gl_recorder::Call &c : calls)
        EXPECT_FALSE(c.function == "glDisable" && c.a == GL_DEPTH_TEST);
}

// With the camera inside the volume, its front faces can lie behind the viewer, so the darkening
// has to be drawn from the back faces. The lit picture is taken before the recorder starts, so the
// recorded calls belong to the full frame.
TEST_F(SceneFrame, UnderTheSlabTheDarkeningDrawsBackFacesOverEverything) {
    ShadowfogScene &s = win.scene;
    s.SetCameraPosition(Vector3(0, -150, 0));
    s.pitch = 0.2f;
    s.yaw = 0.3f;
    const std::vector<unsigned char> lit = drawLitOnly();
    gl_recorder::start();
    const std::vector<unsigned char> frame = drawFrame();
    const std::vector<gl_recorder::Call> calls = gl_recorder::stop();
    saveFrame(frame, W, H, std::string(SHADOWFOG_BINARY_DIR) + "/scene_frame_in_shadow.png");
    ASSERT_TRUE(s.quads[CASTER_QUAD].isCameraInShadow(s.position, s.lightPosition));

    // The other branch: depth test off with front faces culled, and on
    // again before the halo.
    size_t off = calls.size();
    // Keeps the last match. If there is none, off stays at calls.size(), cull begins beyond the
    // end, and the assertion below stops the test before the list is indexed.
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].function == "glDisable" && calls[i].a == GL_DEPTH_TEST)
            off = i;
    size_t cull = off + 1;
    while (cull < calls.size() && calls[cull].function != "glCullFace")
        ++cull;
    ASSERT_LT(cull, calls.size());
    EXPECT_EQ(calls[cull], (gl_recorder::Call{"glCullFace", GL_FRONT}));
    // The search starts at the disabling call, so an earlier glEnable does not count.
    bool onAgain = false;
    for (size_t i = off; i < calls.size(); ++i)
        onAgain = onAgain || (calls[i].function == "glEnable" && calls[i].a == GL_DEPTH_TEST);
    EXPECT_TRUE(onAgain);
    // Asks OpenGL itself as well, since the state left after the frame is what later drawing
    // meets.
    GLboolean depthTest = GL_FALSE;
    glGetBooleanv(GL_DEPTH_TEST, &depthTest);
    EXPECT_TRUE(depthTest);

    // Still whole, and darkened all over: every view ray starts in the shadow,
    // so each colour is scaled by (1 - the distance to where its ray leaves
    // the volume or meets the room, in fog units).
    EXPECT_EQ(countSentinels(frame), 0);
    const VolumePlanes volume = volumePlanes(s.quads[CASTER_QUAD], s.lightPosition);
    double ratio = 0, error = 0;
    int n = 0, brighter = 0;
    for (int y = 0; y < H; y += 3) {
        for (int x = 0; x < W; x += 3) {
            const unsigned char *f = at(frame, x, y), *l = at(lit, x, y);
            // One colour step in a sum below 60 shifts the ratio by more than 1.6 percent, too
            // much for the 3 percent limit on the average error.
            if (luminance(l) < 60)
                continue;
            const PixelRay ray = pixelRay(s, x, y, W, H);
            const float inside = lengthInside(volume, ray, roomDistance(ray));
            // A ray with 500 units inside the volume should give 1 - 500 / 1666.7 = 0.70.
            const double r = double(luminance(f)) / luminance(l);
            ratio += r;
            error += std::fabs(r - (1.0 - inside / 1666.7));
            brighter += luminance(f) > luminance(l) + 3;
            ++n;
        }
    }
    ASSERT_GT(n, 1000);
    EXPECT_LT(ratio / n, 0.97);
    EXPECT_LT(error / n, 0.03);
    EXPECT_LT(brighter, n / 100); // only the halo may brighten
}

TEST_F(SceneFrame, FrameLeavesTheStateTheOverlayExpects) {
    win.scene.DrawFrame();
    // The variable holds the opposite of the expected answer before each query, so a query that
    // wrote nothing would fail the test.
    GLboolean b = GL_TRUE;
    glGetBooleanv(GL_CULL_FACE, &b);
    EXPECT_FALSE(b);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &b);
    EXPECT_TRUE(b);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0] && mask[1] && mask[2] && mask[3]);
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ(func, GL_LEQUAL);
    // The current colour outlives the frame. Its green is 0.4 of its red, the same proportion the
    // halo test measures at the centre.
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    EXPECT_FLOAT_EQ(colour[1], 0.4f);
    EXPECT_FLOAT_EQ(colour[2], 0.1f);
}

// The frame has to blacken the uncovered pixels itself: the colour buffer holds the sentinel when
// it starts.
TEST_F(SceneFrame, OutsideTheRoomWhatTheRoomLeavesIsClearedToBlack) {
    ShadowfogScene &s = win.scene;
    struct Case {
        const char *name;
        Vector3 position;
        float pitch, yaw; // a negative pitch looks up
        bool roomInView;
    };
    // The first two cases share a position and differ by half a turn, so the same spot is tried
    // with the room in view and out of it.
    const Case cases[] = {
        {"behind the wall, facing the room", Vector3(0, 0, -1500), 0.0f, 0.0f, true},
        {"behind the wall, facing away", Vector3(0, 0, -1500), 0.0f, 3.14159265f, false},
        {"above the ceiling, looking up", Vector3(0, 700, 0), -1.5f, 0.0f, false},
    };
    for (const Case &c : cases) {
        s.position = c.position;
        s.roll = 0.0f;
        s.pitch = c.pitch;
        s.yaw = c.yaw;
        const std::vector<unsigned char> p = drawFrame();
        EXPECT_EQ(countSentinels(p), 0) << c.name;
        int lit = 0;
        for (size_t i = 0; i < p.size(); i += 4)
            lit += luminance(&p[i]) > 0;
        // With the room in view, more than 800 * 600 / 50 = 9600 pixels must be lit, but not the
        // full 480000, since some black must remain around it.
        if (c.roomInView) {
            EXPECT_GT(lit, W * H / 50) << c.name;
            EXPECT_LT(lit, W * H) << c.name;
        } else {
            EXPECT_EQ(lit, 0) << c.name;
        }
    }
}
