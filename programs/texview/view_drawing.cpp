/*
 * Draws one frame of the viewer with fixed-function OpenGL, in window pixels with y downwards.
 * drawView sets the projection, then drawPicture works out the size and place of one face or of
 * the unfolded cube, and drawFace paints each face as a checkerboard with the picture over it. The
 * readout text comes last, on top. Textures and blending are chosen through the renderer's
 * selected fields and take effect at its apply(), so code that touches the bound texture has to
 * follow that call.
 */
#include "programs/texview/view_drawing.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/frame_run.h"
#include "image/image.h"
#include "programs/texview/texview_app.h"
#include "render/gl_extensions.h"
#include "render/renderer.h"
#include "render/text_overlay.h"
#include "render/texture_options.h"

namespace {

constexpr int CHECKER_SQUARE = 8;

// The channel as grey; alpha is kept for the blending of rgba only.
const char *const CHANNEL_PROGRAMS[CHANNEL_COUNT] = {
    nullptr, nullptr,
    "!!ARBfp1.0\nTEMP t;\nTEX t, fragment.texcoord[0], texture[0], 2D;\nMOV result.color, t.xxxx;\nEND\n",
    "!!ARBfp1.0\nTEMP t;\nTEX t, fragment.texcoord[0], texture[0], 2D;\nMOV result.color, t.yyyy;\nEND\n",
    "!!ARBfp1.0\nTEMP t;\nTEX t, fragment.texcoord[0], texture[0], 2D;\nMOV result.color, t.zzzz;\nEND\n",
    "!!ARBfp1.0\nTEMP t;\nTEX t, fragment.texcoord[0], texture[0], 2D;\nMOV result.color, t.wwww;\nEND\n",
};

// Where each face goes in the cross, in face-size cells of a 4 x 3 grid:
//        +Y
//   -X   +Z   +X   -Z
//        -Y
const int CROSS_CELLS[FACE_COUNT][2] = {{2, 1}, {0, 1}, {1, 0}, {1, 2}, {1, 1}, {3, 1}};

// Texture coordinate (0, 0) goes to the corner (x0, y0), which is the top left in drawView's
// projection, so the first row of pixels is drawn at the top.
void quad(float x0, float y0, float x1, float y1, float s1, float t1) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex2f(x0, y0);
    glTexCoord2f(s1, 0); glVertex2f(x1, y0);
    glTexCoord2f(s1, t1); glVertex2f(x1, y1);
    glTexCoord2f(0, t1); glVertex2f(x0, y1);
    glEnd();
}

// The level, filters and chain of the bound texture, as the view asks.
void setSampling(const ViewSettings &view, int levels) {
    // A picture with a single level has no chain to blend, so it falls back to plain linear
    // filtering.
    const bool mipmapped = view.filter == FILTER_MIPMAPPED && levels > 1;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, view.shownLevel());
    // With equal base and max, one level alone is sampled. For level 2 of 6, mip-mapping uses
    // levels 2 to 5 and the other filters use just 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipmapped ? levels - 1 : view.shownLevel());
    const GLint mag = view.filter == FILTER_NEAREST ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : mag);
}

// Selects and applies its own texture, so the caller must select the picture's texture again
// afterwards.
void drawChecker(Renderer &renderer, std::int32_t checker, float x0, float y0, float x1, float y1) {
    renderer.selectedTextures[0] = checker;
    renderer.selectedColorModes[0] = 5; // replace
    renderer.selectedAlphaModes[0] = 5;
    renderer.apply();
    // The texture is 2 x 2 texels, so one repeat spans two squares, 16 pixels. A quad 160 pixels
    // wide gets s = 10, and the squares keep their size at any zoom.
    const float square = 2.0f * CHECKER_SQUARE;
    quad(x0, y0, x1, y1, (x1 - x0) / square, (y1 - y0) / square);
}

void drawFace(TextureViewer &viewer, std::int32_t texture, float x0, float y0, float x1, float y1) {
    Renderer &renderer = *viewer.renderer;
    const ViewSettings &view = viewer.view;
    drawChecker(renderer, viewer.checker, x0, y0, x1, y1);
    renderer.selectedTextures[0] = texture;
    renderer.selectedColorModes[0] = 5;
    renderer.selectedAlphaModes[0] = 5;
    renderer.selectedFragmentShader = viewer.channelPrograms[view.channel];
    // Blending is for rgba alone: rgb and the single channels cover the checkerboard completely.
    if (view.channel == CHANNEL_RGBA) {
        renderer.selectedBlendEnabled = true;
        renderer.selectedSrcBlend = GL_SRC_ALPHA;
        renderer.selectedDstBlend = GL_ONE_MINUS_SRC_ALPHA;
    }
    renderer.apply();
    // Must come after apply(), which binds the picture's texture; earlier, these parameters would
    // land on the checker texture.
    setSampling(view, viewer.picture.levels);
    quad(x0, y0, x1, y1, 1.0f, 1.0f);
}

void drawPicture(TextureViewer &viewer, int width, int height) {
    const Picture &picture = viewer.picture;
    const ViewSettings &view = viewer.view;
    const bool cross = picture.faces == FACE_COUNT && view.face == FACE_CROSS;
    // The shift halves the size once per level and max keeps it at 1 or more: a 256 x 4 picture at
    // level 3 is 32 x 1 texels, and at zoom 2 it covers 64 x 2 pixels.
    const float faceWidth = static_cast<float>(std::max(1, picture.width >> view.shownLevel())) * view.zoom;
    const float faceHeight = static_cast<float>(std::max(1, picture.height >> view.shownLevel())) * view.zoom;
    const float shownWidth = faceWidth * (cross ? 4.0f : 1.0f);
    const float shownHeight = faceHeight * (cross ? 3.0f : 1.0f);
    // On whole pixels, so that at zoom 1 each texel is one pixel.
    const float left = std::floor((static_cast<float>(width) - shownWidth) / 2.0f + view.panX);
    const float top = std::floor((static_cast<float>(height) - shownHeight) / 2.0f + view.panY);
    if (!cross) {
        // ClampView has held the face to 0 unless the picture is a cube map, and the cross is
        // handled below, so the index stays within textures.
        drawFace(viewer, picture.textures[view.face], left, top, left + faceWidth, top + faceHeight);
        return;
    }
    for (int face = 0; face < FACE_COUNT; face++) {
        // With faces 100 pixels wide and high and the cross at 0, 0, face 0 has cell {2, 1} and
        // starts at x 200, y 100.
        const float x = left + faceWidth * static_cast<float>(CROSS_CELLS[face][0]);
        const float y = top + faceHeight * static_cast<float>(CROSS_CELLS[face][1]);
        // A cell whose face has no texture is left as background, without a checkerboard.
        if (picture.textures[face] >= 0)
            drawFace(viewer, picture.textures[face], x, y, x + faceWidth, y + faceHeight);
    }
}

// At the bottom left, clear of the frame-rate counter; 9 x 16 pixels a glyph.
void drawReadout(TextureViewer &viewer, int width, int height) {
    if (viewer.fontTexture < 0) return;
    applyTextState(*viewer.renderer, viewer.fontTexture);
    const std::string text = viewer.readoutText;
    // The last line has no newline after it, hence the 1.
    const float lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
    const float glyph = 16.0f / static_cast<float>(height);
    // Positions and sizes are fractions of the window. At a height of 800 a glyph is 0.02, so 4
    // lines start at 1 - 4.5 * 0.02 = 0.91 and leave half a line free below.
    viewer.DrawText(text.c_str(), 0.01f, 1.0f - (lines + 0.5f) * glyph, 9.0f / static_cast<float>(width),
                    glyph);
}

} // namespace

// Makes the 2 x 2 tile that drawChecker repeats, with equal greys on the diagonals. It is added
// without the clamp flags that picture textures get, since its coordinates run past 1. Returns -1
// if the image cannot be created.
std::int32_t addCheckerTexture(Renderer &renderer) {
    Image *image = new Image;
    if (!image->create(2, 2, FORMAT_I8, false)) {
        delete image;
        return -1;
    }
    image->nMipMaps = 1;
    const unsigned char greys[4] = {0x99, 0x66, 0x66, 0x99};
    std::memcpy(image->getPixels(0), greys, sizeof greys);
    return renderer.addTexture(image, TEX_NEAREST);
}

// Writes CHANNEL_COUNT handles, so programs must have room for them. An entry is -1 for rgba and
// rgb, which need no program, and for every channel where ARB_fragment_program is not supported.
void addChannelPrograms(Renderer &renderer, std::int32_t programs[]) {
    for (int channel = 0; channel < CHANNEL_COUNT; channel++) {
        const char *text = CHANNEL_PROGRAMS[channel];
        programs[channel] = text && GL_ARB_fragment_program_supported
                                ? renderer.addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, text,
                                                             static_cast<std::int32_t>(std::strlen(text)))
                                : -1;
    }
}

// Needs a current GL context, as it reads the viewport. At least 1 is stored, so a window of no
// size cannot make FitView's zoom 0 before clamping.
void noteViewArea(TextureViewer &viewer) {
    GLint area[4];
    glGetIntegerv(GL_VIEWPORT, area);
    viewer.areaWidth = std::max(1, area[2]);
    viewer.areaHeight = std::max(1, area[3]);
}

void drawView(TextureViewer &viewer) {
    GLint area[4];
    glGetIntegerv(GL_VIEWPORT, area);
    noteViewArea(viewer);
    glClearColor(0.18f, 0.18f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The checker, the picture and the text overlap in one plane, so the order of drawing must
    // decide what is on top, not depth.
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, area[2], area[3], 0, -1, 1); // pixels, y downwards as the picture's rows
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // loadPicture sets faces only on success, so 0 also covers the time before a picture was
    // loaded.
    if (viewer.picture.problem.empty() && viewer.picture.faces > 0)
        drawPicture(viewer, area[2], area[3]);
    // A picture that is saved holds the picture only, unless asked; the
    // open panel has the readout of its own.
    const bool failed = !viewer.picture.problem.empty() || viewer.files.empty();
    const bool saved = frameReadBack(viewer) && !viewer.runOptions.captureOverlay;
    // A failure is written even into a saved frame and beside an open panel, as there is no
    // picture to show instead.
    if (failed || (!saved && !viewer.panel.open)) drawReadout(viewer, area[2], area[3]);
}
