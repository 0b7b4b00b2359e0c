#include "tools/texture_gen/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "image/image.h"

namespace {

constexpr int GRID = 16;

// Owns the library and the face for the length of one rasterisation.
struct FontFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FontFace() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    bool open(const char *path) {
        return FT_Init_FreeType(&library) == 0 && FT_New_Face(library, path, 0, &face) == 0;
    }
};

// Glyph coverage of one cell, 0..1, cell x cell floats.
void drawGlyph(FT_Face face, unsigned code, int cell, int baseline, std::vector<float> &cover) {
    std::fill(cover.begin(), cover.end(), 0.0f);
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
        return;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap &b = g->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY)
        return;
    const int advance = static_cast<int>(g->advance.x >> 6);
    const int left = (cell - advance) / 2 + g->bitmap_left;
    const int top = baseline - g->bitmap_top;
    for (unsigned row = 0; row < b.rows; ++row) {
        for (unsigned col = 0; col < b.width; ++col) {
            const int x = left + static_cast<int>(col), y = top + static_cast<int>(row);
            if (x < 0 || y < 0 || x >= cell || y >= cell)
                continue; // clipped to its own cell, never into a neighbour
            const unsigned char v = b.buffer[row * b.pitch + static_cast<int>(col)];
            cover[y * cell + x] = v / 255.0f;
        }
    }
}

// The coverage grown by `radius` pixels (a round brush): the outline's extent.
void dilate(const std::vector<float> &cover, int cell, int radius, std::vector<float> &out) {
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            float m = 0.0f;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (dx * dx + dy * dy > radius * radius + radius || sx < 0 || sy < 0 ||
                        sx >= cell || sy >= cell)
                        continue;
                    m = std::max(m, cover[sy * cell + sx]);
                }
            }
            out[y * cell + x] = m;
        }
    }
}

// White where the glyph covers, dark in the outline: alpha is the outline's
// extent, and the colour is the share of it the glyph itself covers.
void storeCell(const std::vector<float> &cover, const std::vector<float> &outline, int cell,
               std::uint8_t *origin, int stride) {
    for (int y = 0; y < cell; ++y) {
        std::uint8_t *p = origin + y * stride;
        for (int x = 0; x < cell; ++x, p += 4) {
            const float a = std::max(cover[y * cell + x], outline[y * cell + x]);
            const float white = a > 0.0f ? cover[y * cell + x] / a : 0.0f;
            const auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
            p[0] = p[1] = p[2] = byte(white);
            p[3] = byte(a);
        }
    }
}

} // namespace

bool makeFontAtlas(const char *fontPath, const FontAtlasLayout &layout, Image &image) {
    FontFace font;
    if (!font.open(fontPath)) {
        std::fprintf(stderr, "cannot open the font %s\n", fontPath);
        return false;
    }
    const int cell = layout.cell;
    // Widen the glyphs so a fixed-pitch character fills most of its square cell.
    const int width = layout.glyphHeight * 5 / 3;
    if (FT_Set_Pixel_Sizes(font.face, width, layout.glyphHeight) != 0) {
        std::fprintf(stderr, "cannot size the font %s\n", fontPath);
        return false;
    }
    const int ascender = static_cast<int>(font.face->size->metrics.ascender >> 6);
    const int descender = static_cast<int>(-font.face->size->metrics.descender >> 6);
    const int baseline = (cell - (ascender + descender)) / 2 + ascender;

    const int side = cell * GRID;
    if (!image.create(side, side, FORMAT_RGBA8, false))
        return false;
    image.nMipMaps = 1;
    std::vector<float> cover(cell * cell), outline(cell * cell);
    for (unsigned code = 0; code < 256; ++code) {
        // Latin-1 bytes are the first 256 Unicode code points.
        drawGlyph(font.face, code, cell, baseline, cover);
        dilate(cover, cell, layout.outline, outline);
        std::uint8_t *origin =
            image.getPixels(0) + ((code / GRID) * cell * side + (code % GRID) * cell) * 4;
        storeCell(cover, outline, cell, origin, side * 4);
    }
    return true;
}
