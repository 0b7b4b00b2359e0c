#pragma once

class Image;

// The overlay font: the 256 characters of Latin-1 in a 16 x 16 grid of equal
// cells, cell of byte c at column c % 16, row c / 16 (top row first). White
// glyphs with alpha coverage and a dark outline, so text reads over any
// background.
struct FontAtlasLayout {
    int cell = 32;          // pixels per cell side; the atlas is 16 cells wide
    int outline = 2;        // outline radius in pixels
    int glyphHeight = 24;   // em size in pixels, vertically
};

// Rasterises `fontPath` (a TrueType file) into a red-first FORMAT_RGBA8
// image. False, with a message on stderr, when the font cannot be used.
bool makeFontAtlas(const char *fontPath, const FontAtlasLayout &layout, Image &image);
