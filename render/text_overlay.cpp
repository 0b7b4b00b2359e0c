#include "render/text_overlay.h"

#include <GL/gl.h>

#include "render/renderer.h"

namespace {

// One cell of the 16 x 16 glyph grid in texture coordinates.
constexpr float CELL = 0.0625f;

void drawGlyph(unsigned char c, float x, float y, float w, float h) {
    float s = static_cast<float>(c % 16) * CELL;
    float t = static_cast<float>(c / 16) * CELL;
    // Clockwise on screen: front-facing under the context's GL_CW convention.
    glTexCoord2f(s, t);
    glVertex2f(x, y);
    glTexCoord2f(s + CELL, t);
    glVertex2f(x + w, y);
    glTexCoord2f(s + CELL, t + CELL);
    glVertex2f(x + w, y + h);
    glTexCoord2f(s, t + CELL);
    glVertex2f(x, y + h);
}

} // namespace

void drawText(const char *text, float x, float y, float charWidth, float charHeight,
              float right) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The window spans 0..1 both ways with y growing downwards.
    glOrtho(0, 1, 1, 0, -1, 100);

    glBegin(GL_QUADS);
    float penX = x, penY = y;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text ? text : ""); *p;
         p++) {
        if (*p == '\n') {
            penX = x;
            penY += charHeight;
            continue;
        }
        // A glyph that would pass the right edge starts the next row
        // instead, so long lines wrap rather than run off the window (or
        // under a panel at its side).
        if (penX > x && penX + charWidth > right + 1e-4f) {
            penX = x;
            penY += charHeight;
        }
        drawGlyph(*p, penX, penY, charWidth, charHeight);
        penX += charWidth;
    }
    glEnd();
}

void applyTextState(Renderer &renderer, std::int32_t fontTexture) {
    renderer.selectedTextures[0] = fontTexture;
    renderer.selectedColorModes[0] = 5;
    renderer.selectedAlphaModes[0] = 5;
    renderer.selectedBlendEnabled = true;
    renderer.selectedSrcBlend = GL_SRC_ALPHA;
    renderer.selectedDstBlend = GL_ONE_MINUS_SRC_ALPHA;
    renderer.selectedBlendEquation = GL_FUNC_ADD;
    renderer.apply();
}
