// The technique settings on real frames: each view shows what it says, each
// pass switch skips its pass, the fog and the aspect ratio change the picture
// as they should.

#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/console_exec.h"
#include "app/scene_clock.h"
#include "render/gpu_timers.h"
#include "tests/gl/gl_call_recorder.h"
#include "tests/gl/gl_frame_stream.h"
#include "tests/gl/test_scene_picture.h"
#include "tests/gl/test_scene_window.h"

namespace {

// Fixture for the frame tests: SetUp opens the window, a test changes settings on win.scene,
// frame() draws and reads back the pixels, and at() looks into them. gtest builds a new fixture
// object for each test and calls SetUp before the body.
class SceneTechnique : public ::testing::Test {
protected:
    SceneWindow win;
    // The size the window was opened with, which at() uses as the row length. It stays the whole
    // window's size even when a test narrows the scene area, because the pixels read back still
    // cover the window.
    int W = 800, H = 600;

    // The ASSERTs return from this function alone, but a fatal failure during SetUp also makes
    // gtest leave out the test body, so no test draws without a window or textures.
    void open(int w, int h) {
        W = w;
        H = h;
        ASSERT_TRUE(SceneWindow::enterProgramFolder(SHADOWFOG_BINARY_DIR));
        ASSERT_TRUE(win.open(w, h));
        ASSERT_NE(win.scene.baseTexture, -1) << "the generated textures are missing";
    }
    void SetUp() override { open(800, 600); }

    // Draws one frame at the scene's present settings and time, and returns it as RGBA bytes,
    // bottom row first. It uses EXPECT, since ASSERT needs a function returning void. A name also
    // saves the picture as a PNG; whether that worked is not checked.
    std::vector<unsigned char> frame(const char *name = nullptr) {
        // Cyan marks what the scene leaves undrawn: the test beside the panel counts pixels still
        // at 0, 255, 255. Changing this colour means changing that count too.
        glClearColor(0, 1, 1, 0.3f);
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_TRUE(win.scene.DrawFrame());
        // GL keeps an error flag until it is read, so this also reports errors from calls made
        // before the frame, such as a resize.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        std::vector<unsigned char> p = win.readPixels();
        if (name)
            saveFrame(p, W, H, std::string(SHADOWFOG_BINARY_DIR) + "/technique_" + name + ".png");
        return p;
    }
    // Points at a pixel's four bytes: with W = 800, x = 10 and y = 2 it is byte (2 * 800 + 10) * 4
    // = 6440. There is no range check, so x and y must lie in the window, and the pointer lasts
    // only as long as the vector does.
    const unsigned char *at(const std::vector<unsigned char> &p, int x, int y) const {
        return &p[(static_cast<size_t>(y) * W + x) * 4];
    }
    // Counts the recorded glBegin calls, one for each batch sent. rfind with position 0 can match
    // only at the start, so this is a prefix test.
    int batches(const std::vector<gl_recorder::Call> &calls) const {
        int n = 0;
        for (const gl_recorder::Call &c : calls)
            n += c.function.rfind("glBegin ", 0) == 0;
        return n;
    }
};

// Rays that meet the room, not the slab, with their distance.
template <typename F>
void forRoomPixels(const SceneTechnique &, const ShadowfogScene &s, int w, int h, int step, F f) {
    // Samples a grid instead of all pixels: a step of 3 on 800 x 600 gives 267 * 200 = 53,400
    // rays. The rays come from the scene's current matrices, so call this while they are still the
    // ones the picture was drawn with.
    for (int y = 0; y < h; y += step)
        for (int x = 0; x < w; x += step) {
            const PixelRay ray = pixelRay(s, x, y, w, h);
            const float t = roomDistance(ray);
            // Pixels on the slab are left out because t is the distance to the room's surface,
            // which would be wrong for them.
            if (!hitsSlab(ray, t)) f(x, y, ray, t);
        }
}

} // namespace

TEST_F(SceneTechnique, FogAmountIsGreyThatGrowsWithDistance) {
    win.scene.technique.view = VIEW_FOG_AMOUNT;
    const std::vector<unsigned char> p = frame("fog_amount");
    double error = 0, near = 0, far = 0;
    int n = 0, nearCount = 0, farCount = 0, coloured = 0;
    forRoomPixels(*this, win.scene, W, H, 3, [&](int x, int y, const PixelRay &, float t) {
        const unsigned char *c = at(p, x, y);
        // A difference of one level between channels still counts as grey, which leaves room for
        // rounding.
        coloured += std::abs(c[0] - c[1]) > 1 || std::abs(c[1] - c[2]) > 1;
        error += std::fabs(c[0] / 255.0 - std::min(1.0, t / 1666.7));
        ++n;
        // Distances from 500 to 1100 join neither group, which keeps the two averages well apart.
        if (t < 500) {
            near += c[0];
            ++nearCount;
        } else if (t > 1100) {
            far += c[0];
            ++farCount;
        }
    });
    // These counts also keep the divisions below from dividing by zero.
    ASSERT_GT(nearCount, 100);
    ASSERT_GT(farCount, 100);
    EXPECT_EQ(coloured, 0);
    EXPECT_LT(error / n, 0.03);
    // By the ramp above, a wall at 500 has 0.30 * 255, about 76, and one at 1100 has about 168.
    // The groups therefore differ by at least 92 in theory, and 80 leaves some tolerance.
    EXPECT_GT(far / farCount, near / nearCount + 80);
}

TEST_F(SceneTechnique, ShadowDepthIsZeroOutsideTheWedgeAndTheStretchInside) {
    ShadowfogScene &s = win.scene;
    s.technique.view = VIEW_SHADOW_DEPTH;
    const std::vector<unsigned char> p = frame("shadow_depth");
    // Built after the frame, because drawing is what moves the light to its place for the current
    // time; the planes must use the same light as the picture.
    const VolumePlanes volume = volumePlanes(s.quads[CASTER_QUAD], s.lightPosition);
    int outside = 0, litOutside = 0, inside = 0, darkInside = 0;
    double error = 0;
    forRoomPixels(*this, s, W, H, 3, [&](int x, int y, const PixelRay &ray, float t) {
        const float length = lengthInside(volume, ray, t);
        bool nearEdge = false;
        // Compares this ray with those 3 pixels to each side, all cut at the same distance t. If
        // some are in the volume and others not, the pixel is near its outline, where rasterising
        // may fall either way, and it is skipped. The loop conditions stop at the first
        // difference, as the next assignment would otherwise overwrite it.
        for (int d = -3; d <= 3 && !nearEdge; d += 3)
            for (int e = -3; e <= 3 && !nearEdge; e += 3)
                nearEdge =
                    (lengthInside(volume, pixelRay(s, x + d, y + e, W, H), t) > 0) != (length > 0);
        if (nearEdge) return;
        const unsigned char *c = at(p, x, y);
        // An exact comparison works here because lengthInside returns a literal 0 for a ray that
        // misses the volume.
        if (length == 0) {
            ++outside;
            litOutside += c[0] != 0 || c[1] != 0 || c[2] != 0;
        } else if (length > 100) {
            ++inside;
            // A stretch of 100 gives 100 / 1666.7 * 255, about 15 levels, so black here cannot be
            // rounding. Stretches from 0 to 100 are not judged.
            darkInside += c[0] == 0;
            error += std::fabs(c[0] / 255.0 - length / 1666.7);
        }
    });
    ASSERT_GT(outside, 1000);
    ASSERT_GT(inside, 500);
    EXPECT_EQ(litOutside, 0);
    EXPECT_EQ(darkInside, 0);
    EXPECT_LT(error / inside, 0.03);
}

TEST_F(SceneTechnique, LightingOnlyAndBaseTextureLeaveOutWhatTheySay) {
    ShadowfogScene &s = win.scene;
    const std::vector<unsigned char> final = frame();
    // Only the view changes between this frame and the one before, so the difference in the far
    // walls comes from it alone.
    s.technique.view = VIEW_LIGHTING_ONLY;
    const std::vector<unsigned char> lit = frame("lighting_only");
    s.technique.view = VIEW_BASE_TEXTURE;
    s.technique.passes[PASS_HALO] = false; // the halo moves with the light
    const std::vector<unsigned char> base = frame("base_texture");
    s.time = 2.0f; // another light position
    const std::vector<unsigned char> baseLater = frame();

    // Far away, the final picture is mostly fog; without it, the far walls
    // are darker than the near ones (the light's attenuation).
    double finalFar = 0, litFar = 0;
    int farCount = 0;
    // One set of rays serves both pictures, since the camera does not move between them.
    forRoomPixels(*this, s, W, H, 3, [&](int x, int y, const PixelRay &, float t) {
        if (t > 1200) {
            finalFar += at(final, x, y)[0];
            litFar += at(lit, x, y)[0];
            ++farCount;
        }
    });
    ASSERT_GT(farCount, 100);
    EXPECT_LT(litFar / farCount, finalFar / farCount - 60);
    // The base texture does not depend on the light, and is not fogged.
    EXPECT_EQ(base, baseLater);
    // Without this, a view setting that had no effect on the picture could go unnoticed here.
    EXPECT_NE(base, final);
}

TEST_F(SceneTechnique, EachPassSwitchSkipsExactlyItsBatches) {
    struct Case {
        int pass;
        int fewerBatches;
    };
    // 8 room quads; passes A and B send the volume's 3 batches twice; the
    // darkening once; the halo one quad.
    const Case cases[] = {
        {PASS_LIGHTING, 8}, {PASS_SHADOW_DEPTH, 6}, {PASS_DARKENING, 3}, {PASS_HALO, 1}};
    ShadowfogScene &s = win.scene;
    gl_recorder::start();
    frame();
    const int all = batches(gl_recorder::stop());
    // 8 + 6 + 3 + 1 = 18, so the four passes account for all the batches of a default frame. A new
    // pass or overlay that is on by default changes this number.
    EXPECT_EQ(all, 18);
    for (const Case &c : cases) {
        // One switch is off at a time and is put back at the end of the round, so each count is
        // taken against the full frame: 10, 12, 15 and 17 batches.
        s.technique.passes[c.pass] = false;
        gl_recorder::start();
        frame();
        EXPECT_EQ(batches(gl_recorder::stop()), all - c.fewerBatches) << passNames[c.pass].word;
        s.technique.passes[c.pass] = true;
    }
}

TEST_F(SceneTechnique, HaloOffRemovesExactlyTheHalosPixels) {
    ShadowfogScene &s = win.scene;
    const std::vector<unsigned char> with = frame();
    s.technique.passes[PASS_HALO] = false;
    const std::vector<unsigned char> without = frame("no_halo");
    float hx = 0, hy = 0;
    ASSERT_TRUE(projectToWindow(s, s.lightPosition, W, H, hx, hy));
    // The halo's square, 60 units wide, at the light's distance.
    const Matrix4 &v = s.viewMatrix;
    float ex = 0, ey = 0;
    // The view matrix's first row is the camera's right direction. A step of 30 units along it,
    // half the halo's side, keeps the depth, so the distance in pixels between the two projected
    // points is half the halo's width.
    ASSERT_TRUE(
        projectToWindow(s, s.lightPosition + 30.0f * Vector3(v[0], v[4], v[8]), W, H, ex, ey));
    const float halfPixels = std::fabs(ex - hx);
    int changed = 0, changedOutside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const unsigned char *a = at(with, x, y), *b = at(without, x, y);
            if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
            ++changed;
            // The same half size serves both axes, which holds while the projection scales them
            // alike. The 1.5 pixels allow for x and y being whole pixel indices while hx and hy
            // are positions within a pixel.
            changedOutside +=
                std::fabs(x - hx) > halfPixels + 1.5f || std::fabs(y - hy) > halfPixels + 1.5f;
        }
    // Guards against a pass by default: with no halo in either frame, nothing would lie outside
    // the square.
    EXPECT_GT(changed, 200);
    EXPECT_EQ(changedOutside, 0);
}

TEST_F(SceneTechnique, ABlueFogMakesTheFoggedWallsBlue) {
    ShadowfogScene &s = win.scene;
    s.technique.fogColour[0] = 0;
    s.technique.fogColour[1] = 0;
    s.technique.fogColour[2] = 1;
    const std::vector<unsigned char> p = frame("blue_fog");
    const VolumePlanes volume = volumePlanes(s.quads[CASTER_QUAD], s.lightPosition);
    double red = 0, green = 0, blue = 0;
    int n = 0;
    forRoomPixels(*this, s, W, H, 3, [&](int x, int y, const PixelRay &ray, float t) {
        // Keeps far walls seen through unshadowed air only, because the shadow volume changes the
        // fog along a ray. By the fog amount test's ramp, fog is at least 0.72 at 1200, or about
        // 184 levels of blue, well above the 150 asked for below.
        if (t < 1200 || lengthInside(volume, ray, t) > 0) return;
        const unsigned char *c = at(p, x, y);
        red += c[0];
        green += c[1];
        blue += c[2];
        ++n;
    });
    ASSERT_GT(n, 100);
    EXPECT_GT(blue / n, 150);
    EXPECT_LT(red / n, blue / n * 0.3);
    EXPECT_LT(green / n, blue / n * 0.3);
}

TEST_F(SceneTechnique, AShorterFogRangeFogsNearerWalls) {
    ShadowfogScene &s = win.scene;
    s.technique.view = VIEW_FOG_AMOUNT;
    s.technique.fogRange = 800.0f;
    const std::vector<unsigned char> p = frame();
    double error = 0;
    int n = 0;
    forRoomPixels(*this, s, W, H, 5, [&](int x, int y, const PixelRay &, float t) {
        // The ramp now ends at 800 * 32 / 31.5, about 812.7, and min holds walls beyond it at full
        // fog. A wall at 400 comes to 0.49, where the default range gives 0.24, so a range that
        // had no effect would show as a large error.
        error += std::fabs(at(p, x, y)[0] / 255.0 - std::min(1.0, t / (800.0 * 32 / 31.5)));
        ++n;
    });
    EXPECT_LT(error / n, 0.03);
}

TEST_F(SceneTechnique, OverlaysDrawTheVolumesEdgesAndTheLight) {
    ShadowfogScene &s = win.scene;
    // With the halo off, it cannot brighten the pixel that is read for the marker.
    s.technique.passes[PASS_HALO] = false;
    const std::vector<unsigned char> plain = frame();
    s.technique.showVolumeEdges = true;
    s.technique.showLightMarker = true;
    const std::vector<unsigned char> p = frame("overlays");
    float lx = 0, ly = 0;
    ASSERT_TRUE(projectToWindow(s, s.lightPosition, W, H, lx, ly));
    // projectToWindow tells only whether a point is in front of the camera, not whether it is in
    // the window, so this read relies on the start view showing the light.
    const unsigned char *centre = at(p, int(lx), int(ly));
    EXPECT_GE(centre[0] + centre[1] + centre[2], 3 * 250) << "the marker is white";
    float cx = 0, cy = 0;
    ASSERT_TRUE(projectToWindow(s, s.quads[CASTER_QUAD].corners[0], W, H, cx, cy));
    int green = 0;
    // Searches 5 x 5 pixels, since the corner's position is cut to whole pixels and a thin line
    // may be drawn a pixel to the side.
    for (int y = int(cy) - 2; y <= int(cy) + 2; ++y)
        for (int x = int(cx) - 2; x <= int(cx) + 2; ++x)
            green += at(p, x, y)[1] > 200 && at(p, x, y)[0] < 100;
    EXPECT_GT(green, 0) << "an edge meets at the caster's corner";
    // The current colour outlives the frame, so an overlay that left its own colour set would show
    // here.
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.4f) << "the frame leaves the fog colour current";
    EXPECT_NE(plain, p);
}

// The window's size is chosen in SetUp, before a test body runs, so another size needs its own
// fixture. The override replaces the base SetUp, and just one window is opened.
class SceneTechniqueWide : public SceneTechnique {
protected:
    void SetUp() override { open(1280, 540); }
};

TEST_F(SceneTechniqueWide, KeepingTheAspectTheHaloIsRound) {
    ShadowfogScene &s = win.scene;
    ASSERT_TRUE(s.keepAspectRatio);
    s.OnResize(1280, 540);
    // Look up at the light, which the start pose has at the picture's top.
    float hx = 0, hy = 0;
    // Tries both directions and stops once the light is in the middle half of the height, between
    // 135 and 405 for H = 540, so the picture's top or bottom does not cut the halo's measured
    // height. Each try draws a frame first, so that the projection uses the new pitch.
    for (float pitch : {0.3f, -0.3f}) {
        s.pitch = pitch;
        frame();
        if (projectToWindow(s, s.lightPosition, W, H, hx, hy) && hy > H / 4 && hy < 3 * H / 4)
            break;
    }
    ASSERT_GT(hy, H / 4);
    ASSERT_LT(hy, 3 * H / 4);
    const std::vector<unsigned char> with = frame("wide_halo");
    s.technique.passes[PASS_HALO] = false;
    const std::vector<unsigned char> without = frame();
    // The bounds start inside out, so the first changed pixel sets all four. If none changes,
    // right - left is -1 - 1280, and the ASSERT after the loop fails.
    int left = W, right = -1, bottom = H, top = -1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const unsigned char *a = at(with, x, y), *b = at(without, x, y);
            // Changes under 6 levels, summed over the three channels, are ignored, so the halo's
            // faintest rim does not decide the measured size.
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 6) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    ASSERT_GT(right - left, 10);
    // Both end columns belong to the halo, hence the + 1: from 600 to 659 is 60 pixels.
    const double width = right - left + 1, height = top - bottom + 1;
    EXPECT_NEAR(width / height, 1.0, 0.03) << width << " x " << height;
}

TEST_F(SceneTechnique, PausedTimeGivesTwoIdenticalFramesASecondApart) {
    ShadowfogScene &s = win.scene;
    ASSERT_FALSE(runConsoleLineFor(s, "pause").failed);
    ASSERT_TRUE(s.sceneClock.paused);
    // Advances the clock by one real second and adds the scene's share of it to the time before
    // drawing. While paused that share is 0, so the next frame must match byte for byte.
    auto frameAfterASecond = [&] {
        const FrameStep step = advanceSceneClock(s.sceneClock, 1.0f);
        s.time += step.scene;
        return frame();
    };
    const std::vector<unsigned char> first = frameAfterASecond();
    const std::vector<unsigned char> second = frameAfterASecond();
    EXPECT_EQ(first, second);
    // A step moves it on once, and then it stays again.
    ASSERT_FALSE(runConsoleLineFor(s, "step").failed);
    const std::vector<unsigned char> stepped = frameAfterASecond();
    EXPECT_NE(stepped, second);
    EXPECT_EQ(frameAfterASecond(), stepped);
    // Running, the light moves.
    ASSERT_FALSE(runConsoleLineFor(s, "pause").failed);
    // The second "pause" lifts the first, so this second counts in full.
    EXPECT_NE(frameAfterASecond(), stepped);
}

TEST_F(SceneTechnique, FrozenLightStaysWhileTimeGoesOn) {
    ShadowfogScene &s = win.scene;
    s.time = 1.0f;
    s.SetFreezeLight(true);
    frame();
    const Vector3 frozen = s.lightPosition;
    s.time = 5.0f;
    frame();
    EXPECT_EQ(s.lightPosition.x, frozen.x);
    EXPECT_EQ(s.lightPosition.z, frozen.z);
    // The time stays at 5, so the light's new place comes from releasing it and not from a further
    // time step.
    s.SetFreezeLight(false);
    frame();
    EXPECT_NE(s.lightPosition.x, frozen.x);
}

TEST_F(SceneTechnique, OpenPanelTimesEachPassWithinTheFrame) {
    ShadowfogScene &s = win.scene;
    if (!gpuTimersAvailable()) GTEST_SKIP() << "this driver has no timer queries";
    s.panel.open = true;
    // One frame in SAMPLE_EVERY is timed, so this gives FRAMES_IN_FLIGHT + 1 timed frames, one
    // more than can be waiting for their results.
    const int frames = (GpuPassTimers::FRAMES_IN_FLIGHT + 1) * GpuPassTimers::SAMPLE_EVERY;
    // The timed frames (the first, and one in SAMPLE_EVERY after it) are the
    // ones the passes are in; on the clock of the method in use.
    const bool cpu = gpuTimersAvailable() &&
                     timingMethodFor(reinterpret_cast<const char *>(glGetString(GL_RENDERER)),
                                     true) == TIMING_FINISH;
    // Milliseconds on the clock the pass timers use, since sums from different clocks cannot be
    // compared: process CPU time adds up all threads and can run faster than the wall clock. For
    // example, 2 s and 500,000,000 ns give 2500.
    const auto now = [cpu] {
        timespec t{};
        clock_gettime(cpu ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_MONOTONIC, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    };
    double timedMs = 0;
    int timed = 0;
    for (int i = 0; i < frames; ++i) {
        const double started = now();
        s.PreDrawFrame();
        frame();
        // Waits for the drawing itself, not just the calls. It runs in untimed frames too, so
        // their work cannot spill into the next timed one.
        glFinish();
        if (i % GpuPassTimers::SAMPLE_EVERY != 0) continue;
        timedMs += now() - started;
        ++timed;
    }
    const double frameMs = timedMs / timed;
    float sum = 0;
    for (int p = 0; p < PASS_COUNT; ++p) {
        const float ms = averagePassMs(s.passTimers, p);
        EXPECT_GE(ms, 0.0f) << passNames[p].word << " has a time";
        sum += ms;
    }
    EXPECT_GT(averagePassMs(s.passTimers, PASS_LIGHTING), 0.0f);
    EXPECT_LE(sum, frameMs) << "the passes take no more than the frames they are in";
    s.PreDrawFrame();
    EXPECT_GE(s.passTimes.passMs[PASS_LIGHTING], 0.0f);
    EXPECT_NE(std::string(s.panelReadouts).find("in shadow no"), std::string::npos);
    // Closed: the timers stop, and the frame sends no query.
    s.panel.open = false;
    // The timers follow the panel's state in PreDrawFrame, so clearing the flag needs this call
    // before the check.
    s.PreDrawFrame();
    EXPECT_FALSE(s.passTimers.running);
}

// Beside the open panel the scene draws into the client area's left part
// with a projection of that part's shape: the columns under the panel stay
// as they were, the halo stays round, and the whole area back gives the
// whole picture again.
TEST_F(SceneTechnique, BesideThePanelThePictureKeepsItsShapeInTheNarrowerArea) {
    ShadowfogScene &s = win.scene;
    const std::vector<unsigned char> whole = frame();
    const int beside = W - platform::rowPanelWidth(W);
    ASSERT_EQ(beside, 500);
    s.SetSceneArea(beside, H);
    // The halo goes off first and on again second, so that it is back for the last frame, which
    // must equal the whole picture taken at the start.
    s.technique.passes[PASS_HALO] = false;
    const std::vector<unsigned char> without = frame();
    s.technique.passes[PASS_HALO] = true;
    const std::vector<unsigned char> with = frame("beside_panel");
    int untouched = 0, left = W, right = -1, bottom = H, top = -1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const unsigned char *a = at(with, x, y), *b = at(without, x, y);
            if (x >= beside) {
                // Counts pixels that still have frame()'s clear colour. All 300 * 600 = 180,000
                // under the panel must have it, so a single stray pixel fails the test.
                untouched += a[0] == 0 && a[1] == 255 && a[2] == 255;
                continue;
            }
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 6) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    EXPECT_EQ(untouched, (W - beside) * H) << "nothing is drawn under the panel";
    ASSERT_GT(right - left, 10);
    const double width = right - left + 1, height = top - bottom + 1;
    EXPECT_NEAR(width / height, 1.0, 0.05) << width << " x " << height;
    float hx = 0, hy = 0;
    // The width passed is the scene area's, not the window's: the view's centre now falls at x =
    // 250 instead of 400.
    ASSERT_TRUE(projectToWindow(s, s.lightPosition, beside, H, hx, hy));
    EXPECT_NEAR((left + right) / 2.0, hx, 3.0) << "the halo where the narrower projection puts it";
    s.SetSceneArea(W, H);
    EXPECT_EQ(frame(), whole) << "the whole area gives the whole picture again";
}

// Frames as the program runs them (controls, passes, overlay, swap) with the
// panel open: the passes are timed by the method that sees the work on this
// driver, and they and the time outside them add up to the timed frames.
TEST_F(SceneTechnique, PassTimesAndTheTimeOutsideThemAddUpToTheFrame) {
    ShadowfogScene &s = win.scene;
    s.panel.open = true;
    long idle = 0;
    // Gives AVERAGE_SAMPLES + 2 timed frames, enough to fill the averages with two to spare.
    const int frames = (GpuPassTimers::AVERAGE_SAMPLES + 2) * GpuPassTimers::SAMPLE_EVERY;
    for (int i = 0; i < frames; ++i) {
        // Puts the camera back each time, so the averaged frames show the same view and cost about
        // the same.
        s.ResetCamera();
        s.OnIdle(idle++);
    }
    const PassTimes &p = s.passTimes;
    ASSERT_FALSE(p.timersMissing);
    const std::string renderer = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
    if (renderer.find("llvmpipe") != std::string::npos) {
        EXPECT_EQ(s.passTimers.method, TIMING_FINISH) << "llvmpipe draws after the calls";
        EXPECT_NE(std::string(s.timingNote).find("glFinish"), std::string::npos);
    }
    float sum = 0;
    for (int i = 0; i < PASS_COUNT; ++i) {
        EXPECT_GE(p.passMs[i], 0.0f) << passNames[i].word << " has a time";
        sum += p.passMs[i];
    }
    // The shares below mean nothing against a frame time of zero, so the test stops here in that
    // case.
    ASSERT_GT(p.timedFrameMs, 0.0f);
    ASSERT_GT(p.frameMs, 0.0f);
    EXPECT_LE(sum, p.timedFrameMs) << "the passes fit in the frames they are in";
    // Passes of 6 ms in a timed frame of 8 ms must leave 2 ms outside; the tolerance covers float
    // rounding in the sum.
    EXPECT_NEAR(sum + p.outsideMs, p.timedFrameMs, 1e-3f);
    // Queries that see only the calls give a few per cent of the frame; the
    // passes that draw every pixel are most of it.
    EXPECT_GT(sum, 0.25f * p.timedFrameMs) << "the passes are " << sum << " of "
                                           << p.timedFrameMs << " ms";
    EXPECT_GT(p.passMs[PASS_LIGHTING], p.passMs[PASS_HALO]);
    s.panel.open = false;
    s.PreDrawFrame();
    EXPECT_FALSE(s.passTimers.running);
}

// Timer queries on a driver that draws later than the calls (llvmpipe) see
// a few per cent of the frame: after enough timed frames the panel gives
// way to glFinish and the clock, and says why.
TEST_F(SceneTechnique, QueriesThatSeeOnlyTheCallsGiveWayToTheClock) {
    ShadowfogScene &s = win.scene;
    const std::string renderer = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
    if (!gpuTimersAvailable() || renderer.find("llvmpipe") == std::string::npos)
        GTEST_SKIP() << "needs llvmpipe's timer queries";
    // Forces the query method before the first frame, since the test is about leaving it. Started
    // with glFinish, the loop below would end at once and prove nothing.
    ASSERT_TRUE(startGpuTimers(s.passTimers, PASS_COUNT, TIMING_QUERIES));
    s.panel.open = true;
    long idle = 0;
    // Enough frames for the averages, and for a loaded machine's odd ones to
    // leave them; it ends as soon as the method changes.
    const int frames = 5 * (GpuPassTimers::FRAMES_IN_FLIGHT + GpuPassTimers::AVERAGE_SAMPLES) *
                       GpuPassTimers::SAMPLE_EVERY;
    for (int i = 0; i < frames && s.passTimers.method == TIMING_QUERIES; ++i) {
        s.ResetCamera();
        s.OnIdle(idle++);
    }
    // The loop also ends when its frames run out, so this tells a real change of method from a
    // timeout.
    EXPECT_EQ(s.passTimers.method, TIMING_FINISH);
    EXPECT_TRUE(s.queriesMissedWork);
    EXPECT_NE(std::string(s.timingNote).find("the queries saw too little"),
              std::string::npos)
        << s.timingNote;
    s.panel.open = false;
    s.PreDrawFrame();
}
