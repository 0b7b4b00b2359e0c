// PCX pictures of one bit per pixel, and every layout the reader takes cut
// short: refused or whole, never a read or write outside the buffers.

#include <gtest/gtest.h>

#include "image/image_io.h"
#include "tests/image/test_io_reference.h"

namespace {

// A PCX file of 1-bit rows (each `bytesPerLine` long, literal bytes only
// where they can be, runs of one otherwise).
Bytes monochromePcx(int width, const std::vector<Bytes> &rows, const Bytes &palette) {
    Bytes file(128, 0);
    file[0] = 10;
    file[1] = 5;
    file[2] = 1;
    file[3] = 1;
    writeLE16(&file[8], unsigned(width - 1));
    writeLE16(&file[10], unsigned(rows.size() - 1));
    file[65] = 1;
    size_t bytesPerLine = (size_t(width) + 15) / 16 * 2;
    writeLE16(&file[66], unsigned(bytesPerLine));
    std::copy(palette.begin(), palette.end(), file.begin() + 16);
    for (Bytes row : rows) {
        row.resize(bytesPerLine, 0);
        for (unsigned char c : row) {
            if (c >= 0xC0) file.push_back(0xC1);
            file.push_back(c);
        }
    }
    return file;
}

// netpbm's pcxtoppm as the reference: it shows 1-bit pixels black for 0
// and white for 1 under an empty or black-and-white palette, as PC
// Paintbrush did. (ImageMagick shows 0 white and 1 black whatever the
// palette says.)
TEST(PcxMonochrome, ZeroIsBlackOneIsWhite) {
    if (!haveCommand("pcxtoppm") || !haveCommand("convert"))
        GTEST_SKIP() << "netpbm or ImageMagick missing";
    TempFolder dir;
    std::vector<Bytes> rows;
    for (int y = 0; y < 7; y++)
        rows.push_back(Bytes{uint8_t(0xF0 ^ (y * 37)), uint8_t(0x0F + y * 29), uint8_t(0xA5 >> y)});
    const Bytes palettes[] = {Bytes(48, 0), Bytes{0, 0, 0, 255, 255, 255}};
    for (const Bytes &palette : palettes) {
        std::string path = dir.file("mono.pcx"), ref = dir.file("mono.rgb");
        ASSERT_TRUE(writeBytes(path, monochromePcx(21, rows, palette)));
        ASSERT_EQ(runCommand("pcxtoppm '" + path + "' 2>/dev/null | convert ppm:- -depth 8 rgb:'" +
                             ref + "'"),
                  0);
        Image image;
        ASSERT_TRUE(image.loadImage(path.c_str(), true, MIPMAPS_NONE));
        EXPECT_EQ(image.format, FORMAT_RGB8);
        EXPECT_EQ(image.width, 21);
        EXPECT_EQ(baseLevel(image), readBytes(ref));
    }
}

// Every layout, written by netpbm or convert, cut at every length.
TEST(PcxLayouts, EveryCutLoadsCleanly) {
    if (!haveCommand("ppmtopcx") || !haveCommand("convert"))
        GTEST_SKIP() << "netpbm or ImageMagick missing";
    TempFolder dir;
    ASSERT_TRUE(writeBytes(dir.file("src.rgba"), makePattern(19, 6, 4, 2)));
    const std::string cvt = "convert -size 19x6 -depth 8 rgba:'" + dir.file("src.rgba") + "' ";
    const std::string makers[] = {
        cvt + "-alpha off -colors 4 ppm:- | ppmtopcx 2>/dev/null",
        cvt + "-alpha off -colors 16 ppm:- | ppmtopcx 2>/dev/null",
        cvt + "-alpha off -colors 16 ppm:- | ppmtopcx -packed 2>/dev/null",
        cvt + "-type truecoloralpha pcx:-",
    };
    std::vector<Bytes> files = {monochromePcx(21, {Bytes{1, 2, 3}, Bytes{0xC5, 0xFF, 0}}, {})};
    for (const std::string &make : makers) {
        ASSERT_EQ(runCommand(make + " > '" + dir.file("whole.pcx") + "'"), 0) << make;
        files.push_back(readBytes(dir.file("whole.pcx")));
    }
    std::string path = dir.file("cut.pcx");
    for (const Bytes &file : files) {
        ASSERT_GT(file.size(), 128u);
        Image whole;
        ASSERT_TRUE(writeBytes(path, file));
        ASSERT_TRUE(whole.loadImage(path.c_str(), true, MIPMAPS_NONE));
        for (size_t n = 0; n < file.size(); n++) {
            ASSERT_TRUE(writeBytes(path, Bytes(file.begin(), file.begin() + long(n))));
            Image image;
            if (image.loadImage(path.c_str(), true, MIPMAPS_GENERATE)) {
                EXPECT_NE(image.pixels, nullptr);
            }
        }
    }
}

} // namespace
