#pragma once

#include <cstdint>

class Renderer;

// Draws `text` with the bound 16 x 16 glyph-grid font texture, one quad per
// byte, over the whole window: x, y (top left of the first glyph) and the cell
// size are fractions of the window, origin top left, y downwards. A line feed
// returns to x one cell lower. A glyph that would cross `right` (the window's
// right edge unless given) wraps the same way. Sets up its own orthographic
// projection and
// leaves the matrix mode at GL_PROJECTION; texture, combine and blend state
// are the caller's.
void drawText(const char *text, float x, float y, float charWidth, float charHeight,
              float right = 1.0f);

// The overlay's render state: the font on unit 0 replacing colour and alpha,
// alpha blending on; applied at once.
void applyTextState(Renderer &renderer, std::int32_t fontTexture);
