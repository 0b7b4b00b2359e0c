#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gl_binding.h"
#include "image/image.h"
#include "render/gl_extensions.h"
#include "render/gl_renderer.h"
#include "render/text_overlay.h"
#include "tests/gl/gl_test_context.h"

namespace {

// A 256 x 256 font whose only opaque glyph is `glyph`: its 16 x 16 cell is
// opaque white, everything else transparent black.
Image *fontWithOneGlyph(unsigned char glyph) {
    Image *font = new Image();
    EXPECT_TRUE(font->create(256, 256, FORMAT_RGBA8, false));
    font->nMipMaps = 1;
    int cellX = (glyph % 16) * 16, cellY = (glyph / 16) * 16;
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            bool lit = x >= cellX && x < cellX + 16 && y >= cellY && y < cellY + 16;
            unsigned char *p = font->pixels + 4 * (y * 256 + x);
            p[0] = p[1] = p[2] = p[3] = lit ? 255 : 0;
        }
    return font;
}

// A rectangle of window pixels, top-left origin, right and bottom exclusive.
struct Rect {
    double left, top, right, bottom;
};

class TextOverlayGL : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(openGLTestContextWithExtensions());
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        width = viewport[2];
        height = viewport[3];
        ASSERT_GT(width, 100);
        ASSERT_GT(height, 100);
        // A renderer takes its context as fresh; an earlier test's release
        // leaves the last unit active.
        glActiveTextureARB(GL_TEXTURE0_ARB);
        renderer = new GLRenderer(platform::currentDC(), platform::currentContext());
        font = renderer->addTexture(fontWithOneGlyph('8'), 0);
        ASSERT_GE(font, 0);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        renderer->releaseAll();
        delete renderer;
    }


    // Window pixels, top row first.
    std::vector<unsigned char> readFrame() {
        glFinish();
        std::vector<unsigned char> rows(static_cast<size_t>(width) * height * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
        std::vector<unsigned char> topFirst(rows.size());
        size_t stride = static_cast<size_t>(width) * 3;
        for (int y = 0; y < height; y++)
            std::copy(rows.begin() + (height - 1 - y) * stride,
                      rows.begin() + (height - y) * stride, topFirst.begin() + y * stride);
        return topFirst;
    }

    // The cell of glyph `column` on line `line` of a text at (x, y).
    Rect cell(float x, float y, float w, float h, int column, int line) const {
        return {(x + column * w) * width, (y + line * h) * height, (x + (column + 1) * w) * width,
                (y + (line + 1) * h) * height};
    }

    // Every lit pixel lies in one of the cells (within a pixel of rounding at
    // the edges), and every cell is fully lit inside that margin.
    void expectLitExactly(const std::vector<Rect> &cells) {
        std::vector<unsigned char> frame = readFrame();
        int strayPixels = 0, darkPixels = 0, litPixels = 0;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                const unsigned char *p = &frame[(static_cast<size_t>(y) * width + x) * 3];
                bool lit = p[0] > 0 || p[1] > 0 || p[2] > 0;
                double cx = x + 0.5, cy = y + 0.5;
                bool nearCell = false, insideCell = false;
                for (const Rect &r : cells) {
                    nearCell |=
                        cx > r.left - 1 && cx < r.right + 1 && cy > r.top - 1 && cy < r.bottom + 1;
                    insideCell |=
                        cx > r.left + 1 && cx < r.right - 1 && cy > r.top + 1 && cy < r.bottom - 1;
                }
                if (lit) litPixels++;
                if (lit && !nearCell) strayPixels++;
                if (insideCell && !(p[0] == 255 && p[1] == 255 && p[2] == 255)) darkPixels++;
            }
        EXPECT_EQ(strayPixels, 0);
        EXPECT_EQ(darkPixels, 0);
        if (!cells.empty()) {
            EXPECT_GT(litPixels, 0);
        }
    }

    GLRenderer *renderer = nullptr;
    int font = -1;
    int width = 0, height = 0;
};

TEST_F(TextOverlayGL, FrameRateTextLandsInItsCellsAtTheTopLeft) {
    applyTextState(*renderer, font);
    drawText("88", 0.02f, 0.02f, 0.035f, 0.05f);
    expectLitExactly(
        {cell(0.02f, 0.02f, 0.035f, 0.05f, 0, 0), cell(0.02f, 0.02f, 0.035f, 0.05f, 1, 0)});

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
    // The window spans 0..1 with y downwards.
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const GLfloat ortho[16] = {2, 0,           0, 0,  0, -2,           0, 0, 0,
                               0, -2.0f / 101, 0, -1, 1, -99.0f / 101, 1};
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(projection[i], ortho[i], 1e-6) << i;
}

TEST_F(TextOverlayGL, LineFeedsReturnToTheStartOneCellLower) {
    applyTextState(*renderer, font);
    // Glyphs other than '8' are transparent, so only the eights show; the
    // spaces and the other bytes still advance the pen.
    drawText("8 A8\n\n 8\n", 0.1f, 0.3f, 0.05f, 0.08f);
    expectLitExactly({cell(0.1f, 0.3f, 0.05f, 0.08f, 0, 0), cell(0.1f, 0.3f, 0.05f, 0.08f, 3, 0),
                      cell(0.1f, 0.3f, 0.05f, 0.08f, 1, 2)});
}

TEST_F(TextOverlayGL, ALineTooLongForTheWindowWrapsAtItsRightEdge) {
    applyTextState(*renderer, font);
    // Four cells fit from 0.78 (the fourth ends at 0.98); the fifth would end
    // at 1.03, past the edge, so it starts the next row, and the line feeds
    // after it go on from there. Spaces keep the eights apart.
    const float x = 0.78f, y = 0.3f, w = 0.05f, h = 0.1f;
    drawText(" 8 88\n\n8", x, y, w, h);
    expectLitExactly({cell(x, y, w, h, 1, 0), cell(x, y, w, h, 3, 0), cell(x, y, w, h, 0, 1),
                      cell(x, y, w, h, 0, 3)});
}

TEST_F(TextOverlayGL, ALineWrapsAtTheEdgeItIsGivenLeftOfAPanel) {
    applyTextState(*renderer, font);
    // A panel's column from 0.6: three cells fit from 0.4 (the third ends at
    // 0.55, a fourth would end at 0.6 exactly and still fits), the fifth
    // starts the next row.
    const float x = 0.4f, y = 0.2f, w = 0.05f, h = 0.1f;
    drawText("8 888", x, y, w, h, 0.6f);
    expectLitExactly({cell(x, y, w, h, 0, 0), cell(x, y, w, h, 2, 0), cell(x, y, w, h, 3, 0),
                      cell(x, y, w, h, 0, 1)});
}

TEST_F(TextOverlayGL, EmptyAndTransparentTextDrawNothing) {
    applyTextState(*renderer, font);
    drawText("", 0.02f, 0.02f, 0.035f, 0.05f);
    drawText("ABC \x01\xff", 0.02f, 0.02f, 0.035f, 0.05f);
    drawText(nullptr, 0.02f, 0.02f, 0.035f, 0.05f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    expectLitExactly({});
}

} // namespace
