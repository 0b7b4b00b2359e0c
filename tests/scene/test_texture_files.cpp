/*
 * Checks the pictures made for the scene's tiles and font, first in memory and then through image
 * files. The tile tests sample the height function at chosen points and compare it with rendered
 * pixels. The font tests sort the pixels of a byte's atlas cell into counts and judge glyphs by
 * those. The last test writes a colour, a height and a font picture into a temporary folder and
 * loads them again, so it depends on the generators, the image code and the folder together.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "image/image.h"
#include "tests/temp_folder.h"
#include "tools/texture_gen/font_atlas.h"
#include "tools/texture_gen/tile_pictures.h"

namespace {

// The tests that render glyphs assert on this path, so they fail rather than skip on a machine
// without the font.
const char *fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Points into the base level, taking rows as packed without padding: in a 512 wide RGBA picture
// (1, 2) is byte (2 * 512 + 1) * 4 = 4100. `channels` has to match the image's format, and nothing
// checks the range of x and y.
const unsigned char *pixel(const Image &image, int x, int y, int channels) {
    return image.getPixels(0) + (y * image.width + x) * channels;
}

// Byte c's cell of the atlas: any pixel with alpha, and the brightest colour.
struct CellStats {
    int covered = 0, white = 0, dark = 0;
};
// The atlas is 16 cells by 16, indexed by byte value. In a 512 wide atlas a cell is 32 pixels, so
// 0xE9 (233) is column 9, row 14 and starts at (288, 448).
CellStats cellStats(const Image &atlas, int c) {
    const int cell = atlas.width / 16;
    CellStats s;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            const unsigned char *p = pixel(atlas, (c % 16) * cell + x, (c / 16) * cell + y, 4);
            if (p[3] > 0)
                ++s.covered;
            // Only red is read, which is enough to tell white from black. The gap between 60 and
            // 200 leaves blended edge pixels out of both counts, though they still count as
            // covered.
            if (p[3] > 200 && p[0] > 200)
                ++s.white;
            if (p[3] > 100 && p[0] < 60)
                ++s.dark;
        }
    }
    return s;
}

} // namespace

TEST(TilePictures, GroutIsLowFacesHighBevelsInBetween) {
    const TileLayout layout;
    EXPECT_EQ(tileHeight(layout, 0, 64), 0.0f);   // the border grout
    EXPECT_EQ(tileHeight(layout, 128, 64), 0.0f); // a joint between tiles
    EXPECT_EQ(tileHeight(layout, 64, 64), 1.0f);  // a tile's middle
    const float bevel = tileHeight(layout, 128 + 6, 64);
    EXPECT_GT(bevel, 0.0f);
    EXPECT_LT(bevel, 1.0f);
    // Rising monotonically from the joint to the face.
    float last = 0.0f;
    for (int x = 128; x < 128 + 20; ++x) {
        // Equal neighbours pass, so flat stretches of grout and face are allowed; only a step down
        // fails.
        EXPECT_GE(tileHeight(layout, x, 64), last);
        last = tileHeight(layout, x, 64);
    }
}

TEST(TilePictures, ColourAndHeightRepeatSeamlessly) {
    const TileLayout layout;
    Image colour, height;
    ASSERT_TRUE(makeTileColour(layout, colour));
    ASSERT_TRUE(makeTileHeight(layout, height));
    EXPECT_EQ(colour.format, FORMAT_RGB8);
    EXPECT_EQ(height.format, FORMAT_I8);
    EXPECT_EQ(colour.width, 512);
    // Across the wrap the grout continues: the last and first columns match
    // the way two neighbouring columns inside the picture do.
    for (int y = 0; y < layout.size; ++y) {
        // The loop variable serves as a row here and as a column in the next line, so both pairs
        // of opposite edges are compared.
        EXPECT_EQ(tileHeight(layout, 0, y), tileHeight(layout, layout.size - 1, y));
        EXPECT_EQ(tileHeight(layout, y, 0), tileHeight(layout, y, layout.size - 1));
        const int a = pixel(height, 0, y, 1)[0], b = pixel(height, layout.size - 1, y, 1)[0];
        // The height function must match exactly across the wrap, but the rendered picture may
        // differ by up to 12 of 255 levels.
        EXPECT_LE(std::abs(a - b), 12) << y;
    }
    // Tile faces are clearly brighter than the grout in colour too.
    EXPECT_GT(pixel(colour, 64, 64, 3)[0], pixel(colour, 128, 64, 3)[0] + 80);
    EXPECT_GT(pixel(height, 64, 64, 1)[0], pixel(height, 128, 64, 1)[0] + 150);
}

TEST(FontAtlas, GlyphsAreWhiteWithADarkOutlineInTheirCells) {
    Image atlas;
    ASSERT_TRUE(makeFontAtlas(fontFile, FontAtlasLayout(), atlas));
    EXPECT_EQ(atlas.format, FORMAT_RGBA8);
    EXPECT_EQ(atlas.width, 512);
    EXPECT_EQ(atlas.height, 512);
    // The casts give the list a single type, int, and the two codes above 127 stay positive, as
    // the cell arithmetic in cellStats needs.
    for (int c : {int('0'), int('8'), int('A'), int('g'), int('W'), 0xE9, 0xFF}) {
        SCOPED_TRACE(c);
        const CellStats s = cellStats(atlas, c);
        EXPECT_GT(s.white, 10);
        EXPECT_GT(s.dark, 10);
    }
    EXPECT_EQ(cellStats(atlas, ' ').covered, 0);
    EXPECT_EQ(cellStats(atlas, 0).covered, 0);
    EXPECT_EQ(cellStats(atlas, '\n').covered, 0);
    // '1' and '8' differ: each byte has its own glyph.
    EXPECT_NE(cellStats(atlas, '1').white, cellStats(atlas, '8').white);
}

TEST(FontAtlas, AMissingFontIsRefused) {
    Image atlas;
    EXPECT_FALSE(makeFontAtlas("/nonexistent/font.ttf", FontAtlasLayout(), atlas));
}

TEST(TextureFiles, WrittenFilesReadBackAsTheSceneLoadsThem) {
    TempFolder dir;
    // With an empty path the names below would begin at the root folder, so the test stops here.
    ASSERT_FALSE(dir.path.empty());
    const TileLayout layout;
    Image colour, height, font;
    ASSERT_TRUE(makeTileColour(layout, colour));
    ASSERT_TRUE(makeTileHeight(layout, height));
    ASSERT_TRUE(makeFontAtlas(fontFile, FontAtlasLayout(), font));
    ASSERT_TRUE(colour.saveImage((dir.path + "/16tile01.jpg").c_str(), true, 90));
    ASSERT_TRUE(height.saveImage((dir.path + "/16tile01Bump.png").c_str(), true, 90));
    ASSERT_TRUE(font.saveImage((dir.path + "/font2.dds").c_str(), true, 90));

    Image a, b, c;
    ASSERT_TRUE(a.loadImage((dir.path + "/16tile01.jpg").c_str(), true, MIPMAPS_GENERATE));
    // JPEG is lossy, so this picture is checked by format, width and mipmaps and not by its bytes.
    EXPECT_EQ(a.format, FORMAT_RGB8);
    EXPECT_EQ(a.width, 512);
    EXPECT_GT(a.nMipMaps, 1);
    ASSERT_TRUE(b.loadImage((dir.path + "/16tile01Bump.png").c_str(), true, MIPMAPS_RESERVE));
    EXPECT_EQ(b.format, FORMAT_I8);
    ASSERT_TRUE(c.loadImage((dir.path + "/font2.dds").c_str(), true, MIPMAPS_GENERATE));
    EXPECT_EQ(c.format, FORMAT_RGBA8);
    EXPECT_EQ(c.width, 512);
    // The font survives the round trip byte for byte at its base level.
    EXPECT_EQ(0, std::memcmp(c.getPixels(0), font.getPixels(0), 512 * 512 * 4));
}
