// Golden frames: the scene from a few fixed poses, times, window sizes and
// views of the technique panel, compared with reference pictures kept in
// tests/golden/. A frame passes
// when its PSNR stays above a floor and few pixels differ by more than two
// levels; a failing frame is written, with a picture of the differences,
// into Testing/Temporary/golden/ beside ctest's log.
//
// SHADOWFOG_GOLDEN_UPDATE=1 writes the references instead (scripts/golden.sh
// update); look at every one before committing it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "image/image.h"
#include "render/screenshot.h"
#include "scene/frame_passes.h"
#include "scene/room.h"
#include "scene/technique.h"
#include "tests/gl/test_scene_window.h"

namespace {

// From the differences seen between runs and thread counts of llvmpipe (none
// at all on one machine and driver) with room for another CPU's rounding;
// a pass left out or two swapped lose 10 dB or more and a large share.
constexpr double PSNR_FLOOR_DB = 40.0;
constexpr double OFF_SHARE_CAP = 0.005; // of pixels off by more than 2 levels
constexpr int OFF_LEVELS = 2;

struct GoldenPose {
    const char *name;
    int width, height;
    Vector3 position;
    float pitch, yaw;
    float time;
    std::int32_t view = VIEW_FINAL; // what the technique panel shows
};

void PrintTo(const GoldenPose &p, std::ostream *out) {
    *out << p.name << " (" << p.width << " x " << p.height << ", t = " << p.time << ")";
}

// The camera looking from position towards target.
GoldenPose aimed(const char *name, int w, int h, const Vector3 &position, const Vector3 &target,
                 float time) {
    const Vector3 d = normalized(target - position);
    return GoldenPose{name, w,         h, position, -std::asin(d.y), -std::atan2(d.x, d.z),
                      time, VIEW_FINAL};
}

const Vector3 START(500.0f, -220.0f, -500.0f);
const float START_YAW = 0.78539816f;

std::vector<GoldenPose> goldenPoses() {
    return {
        {"start", 320, 240, START, 0.0f, START_YAW, 0.0f, VIEW_FINAL},
        // Below the slab, inside its shadow, looking up past its edge.
        aimed("in_shadow", 320, 240, Vector3(0.0f, -120.0f, -20.0f), Vector3(0.0f, 0.0f, 200.0f),
              0.0f),
        aimed("halo", 320, 240, Vector3(-300.0f, -100.0f, -300.0f), lightPositionAt(1.5f), 1.5f),
        {"wide", 1280, 540, START, 0.0f, START_YAW, 2.5f, VIEW_FINAL},
        // Two of the technique panel's views: the fog amount after the
        // lighting pass, and the stretch inside the volume after pass B.
        {"view_fog_amount", 320, 240, START, 0.0f, START_YAW, 0.0f, VIEW_FOG_AMOUNT},
        {"view_shadow_depth", 320, 240, START, 0.0f, START_YAW, 0.0f, VIEW_SHADOW_DEPTH},
    };
}

struct FrameDifference {
    double psnr;     // dB; infinite when equal
    double offShare; // of pixels with a channel off by more than OFF_LEVELS
};

// RGB, top row first, as the capture and the screenshot read them back.
FrameDifference compareFrames(const unsigned char *a, const unsigned char *b, int w, int h,
                              std::vector<unsigned char> *picture) {
    const std::size_t pixels = static_cast<std::size_t>(w) * h;
    double squares = 0.0;
    std::size_t off = 0;
    if (picture) picture->assign(pixels * 3, 0);
    for (std::size_t i = 0; i < pixels; i++) {
        int worst = 0;
        for (int c = 0; c < 3; c++) {
            const int d = std::abs(a[i * 3 + c] - b[i * 3 + c]);
            squares += d * d;
            worst = std::max(worst, d);
            if (picture) (*picture)[i * 3 + c] = static_cast<unsigned char>(std::min(255, d * 8));
        }
        off += worst > OFF_LEVELS;
    }
    const double mse = squares / static_cast<double>(pixels * 3);
    return FrameDifference{mse == 0.0 ? INFINITY : 10.0 * std::log10(255.0 * 255.0 / mse),
                           static_cast<double>(off) / static_cast<double>(pixels)};
}

bool passes(const FrameDifference &d) {
    return d.psnr >= PSNR_FLOOR_DB && d.offShare <= OFF_SHARE_CAP;
}

bool savePng(const std::string &path, const unsigned char *rgb, int w, int h) {
    Image image;
    image.setPixels(const_cast<unsigned char *>(rgb), w, h, FORMAT_RGB8, false, false);
    return image.saveImage(path.c_str(), true, 75);
}

std::string referencePath(const GoldenPose &p) {
    return std::string(SHADOWFOG_GOLDEN_DIR) + "/" + p.name + ".png";
}

// A frame drawn some way from the scene's passes.
using DrawFrameFn = void (*)(ShadowfogScene &s);

void drawWholeFrame(ShadowfogScene &s) {
    s.DrawFrame();
}

// The frame without its darkening pass: the fog glows inside the shadow.
void drawWithoutDarkening(ShadowfogScene &s) {
    loadCameraMatrices(s.projectionMatrix, s.viewMatrix, s.pitch, s.yaw, s.roll, s.position);
    beginSceneDepth();
    s.lightPosition = lightPositionAt(s.time);
    drawLightingPass(*s.renderer, s.quads, s.lightTexture, s.distanceTexture, s.lightPosition,
                     s.position);
    const QuadRecord &caster = s.quads[CASTER_QUAD];
    drawShadowDepthPasses(*s.renderer, caster, s.distanceTexture, s.position, s.lightPosition);
    drawHalo(*s.renderer, s.haloTexture, s.viewMatrix, s.lightPosition);
}

// The shadow passes before the lighting pass, which then writes over them.
void drawShadowBeforeLighting(ShadowfogScene &s) {
    loadCameraMatrices(s.projectionMatrix, s.viewMatrix, s.pitch, s.yaw, s.roll, s.position);
    beginSceneDepth();
    s.lightPosition = lightPositionAt(s.time);
    const QuadRecord &caster = s.quads[CASTER_QUAD];
    drawShadowDepthPasses(*s.renderer, caster, s.distanceTexture, s.position, s.lightPosition);
    chooseDarkeningFaces(caster, s.position, s.lightPosition);
    drawDarkeningPass(*s.renderer, caster, s.position, s.lightPosition);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    drawLightingPass(*s.renderer, s.quads, s.lightTexture, s.distanceTexture, s.lightPosition,
                     s.position);
    drawHalo(*s.renderer, s.haloTexture, s.viewMatrix, s.lightPosition);
}

// The pose's frame, read back as a capture reads it; empty when no window.
std::vector<unsigned char> renderPose(const GoldenPose &p, DrawFrameFn draw) {
    SceneWindow win;
    if (!SceneWindow::enterProgramFolder(SHADOWFOG_BINARY_DIR) || !win.open(p.width, p.height))
        return {};
    ShadowfogScene &s = win.scene;
    s.position = p.position;
    s.pitch = p.pitch;
    s.yaw = p.yaw;
    s.time = p.time;
    s.technique.view = p.view;
    // The colour buffer is never cleared by the scene: start from black.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw(s);
    glFinish();
    unsigned char *rgb = readFramePixels(p.width, p.height);
    if (!rgb) return {};
    std::vector<unsigned char> frame(rgb, rgb + static_cast<std::size_t>(p.width) * p.height * 3);
    imageFree(rgb);
    return frame;
}

std::vector<unsigned char> loadReference(const GoldenPose &p) {
    Image image;
    if (!image.loadImage(referencePath(p).c_str(), true, MIPMAPS_NONE) ||
        image.getFormat() != FORMAT_RGB8 || image.width != p.width || image.height != p.height)
        return {};
    const unsigned char *pixels = image.getPixels(0);
    return std::vector<unsigned char>(pixels,
                                      pixels + static_cast<std::size_t>(p.width) * p.height * 3);
}

std::string failureFolder() {
    const std::string folder = std::string(SHADOWFOG_BINARY_DIR) + "/Testing/Temporary/golden";
    mkdir((std::string(SHADOWFOG_BINARY_DIR) + "/Testing").c_str(), 0777);
    mkdir((std::string(SHADOWFOG_BINARY_DIR) + "/Testing/Temporary").c_str(), 0777);
    mkdir(folder.c_str(), 0777);
    return folder;
}

class GoldenFrames : public ::testing::TestWithParam<GoldenPose> {};

} // namespace

TEST_P(GoldenFrames, MatchesItsReference) {
    const GoldenPose &p = GetParam();
    const std::vector<unsigned char> frame = renderPose(p, drawWholeFrame);
    ASSERT_FALSE(frame.empty()) << "the scene could not be drawn";
    if (std::getenv("SHADOWFOG_GOLDEN_UPDATE")) {
        ASSERT_TRUE(savePng(referencePath(p), frame.data(), p.width, p.height));
        std::printf("wrote %s: look at it before committing it\n", referencePath(p).c_str());
        return;
    }
    const std::vector<unsigned char> reference = loadReference(p);
    ASSERT_FALSE(reference.empty()) << "no reference " << referencePath(p) << " of " << p.width
                                    << " x " << p.height << " (scripts/golden.sh update)";
    std::vector<unsigned char> picture;
    const FrameDifference d =
        compareFrames(frame.data(), reference.data(), p.width, p.height, &picture);
    std::printf("%s: PSNR %.2f dB, %.4f %% of pixels off by more than %d levels\n", p.name, d.psnr,
                d.offShare * 100.0, OFF_LEVELS);
    if (passes(d)) return;
    const std::string folder = failureFolder();
    const std::string framePath = folder + "/" + p.name + ".png";
    const std::string differencePath = folder + "/" + p.name + "-difference.png";
    savePng(framePath, frame.data(), p.width, p.height);
    savePng(differencePath, picture.data(), p.width, p.height);
    ADD_FAILURE() << p.name << ": PSNR " << d.psnr << " dB (floor " << PSNR_FLOOR_DB << "), "
                  << d.offShare * 100.0 << " % of pixels off by more than " << OFF_LEVELS
                  << " levels (cap " << OFF_SHARE_CAP * 100.0 << " %); the frame is " << framePath
                  << ", the differences (eight times) " << differencePath;
}

INSTANTIATE_TEST_SUITE_P(Poses, GoldenFrames, ::testing::ValuesIn(goldenPoses()),
                         [](const ::testing::TestParamInfo<GoldenPose> &info) {
                             return std::string(info.param.name);
                         });

// The measure is strict enough to catch a broken frame: the passes with one
// left out, or in another order, fail against the references.
TEST(GoldenFrameMeasure, ThePosesTakeBothBranchesOfTheDarkeningPass) {
    for (const GoldenPose &p : goldenPoses()) {
        const Vector3 light = lightPositionAt(p.time);
        const bool inside = std::string(p.name) == "in_shadow";
        if (p.view != VIEW_FINAL) continue;
        // The slab's own test, on the scene's geometry.
        SceneWindow win;
        ASSERT_TRUE(SceneWindow::enterProgramFolder(SHADOWFOG_BINARY_DIR) && win.open(64, 64));
        EXPECT_EQ(win.scene.quads[CASTER_QUAD].isCameraInShadow(p.position, light), inside)
            << p.name;
    }
}

TEST(GoldenFrameMeasure, CatchesAPassLeftOutOrSwapped) {
    if (std::getenv("SHADOWFOG_GOLDEN_UPDATE")) GTEST_SKIP() << "writing the references";
    const struct {
        const char *what;
        DrawFrameFn draw;
    } broken[] = {
        {"without the darkening pass", drawWithoutDarkening},
        {"shadow passes before the lighting pass", drawShadowBeforeLighting},
    };
    for (const GoldenPose &p : goldenPoses()) {
        if (std::string(p.name) != "in_shadow" && std::string(p.name) != "start") continue;
        const std::vector<unsigned char> reference = loadReference(p);
        ASSERT_FALSE(reference.empty()) << referencePath(p);
        for (const auto &b : broken) {
            const std::vector<unsigned char> frame = renderPose(p, b.draw);
            ASSERT_FALSE(frame.empty());
            const FrameDifference d =
                compareFrames(frame.data(), reference.data(), p.width, p.height, nullptr);
            std::printf("%s %s: PSNR %.2f dB, %.2f %% off\n", p.name, b.what, d.psnr,
                        d.offShare * 100.0);
            EXPECT_FALSE(passes(d)) << p.name << " " << b.what << " passed: PSNR " << d.psnr
                                    << " dB, " << d.offShare * 100.0 << " % off";
        }
    }
}

TEST(GoldenFrameMeasure, EqualFramesPassAndOneLevelOffEverywhereStillPasses) {
    const int w = 64, h = 32;
    std::vector<unsigned char> a(w * h * 3, 100), b = a;
    EXPECT_TRUE(std::isinf(compareFrames(a.data(), b.data(), w, h, nullptr).psnr));
    for (unsigned char &v : b)
        v = 101;
    FrameDifference d = compareFrames(a.data(), b.data(), w, h, nullptr);
    EXPECT_NEAR(d.psnr, 48.13, 0.01);
    EXPECT_EQ(d.offShare, 0.0);
    EXPECT_TRUE(passes(d));
    // Three levels off in one pixel of 2048 is under the cap; in 1 % it is not.
    b = a;
    b[0] = 103;
    EXPECT_TRUE(passes(compareFrames(a.data(), b.data(), w, h, nullptr)));
    for (int i = 0; i < w * h / 100 + 1; i++)
        b[i * 3] = 103;
    EXPECT_FALSE(passes(compareFrames(a.data(), b.data(), w, h, nullptr)));
}
