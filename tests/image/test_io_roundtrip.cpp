// Save then load through every writer, and the byte layout the writers
// promise.

#include <gtest/gtest.h>

#include "image/image_io.h"
#include "tests/image/test_io_util.h"

namespace {

// One case of the table below. EveryWriterReadsBackAsPromised saves a picture in savedFormat under
// the extension, then expects loadedFormat back, or a refusal that creates no file.
struct RoundTrip {
    // Includes the dot, as it is appended straight to the file name: ".tga" gives "r.tga".
    const char *extension;
    int savedFormat;
    int loadedFormat; // FORMAT_NONE: the writer refuses the format
    int tolerance;    // largest difference per byte; 0: exact. Lossy writers
                      // get a smooth picture instead of the noisy one.
};

// What each writer keeps: grey comes back as three equal channels from TGA,
// BMP and PCX; PCX drops alpha. JPEG is lossy: on a smooth picture at quality
// 95 what remains is rounding, of the colour conversion and of the halved
// chroma resolution, largest in the edge rows where the chroma cannot be
// interpolated (noise would measure the loss of detail instead).
const RoundTrip ROUND_TRIPS[] = {
    {".tga", FORMAT_I8, FORMAT_RGB8, 0},       {".tga", FORMAT_RGB8, FORMAT_RGB8, 0},
    {".tga", FORMAT_RGBA8, FORMAT_RGBA8, 0},   {".tga", FORMAT_RGB565, FORMAT_NONE, 0},
    {".bmp", FORMAT_I8, FORMAT_RGB8, 0},       {".bmp", FORMAT_RGB8, FORMAT_RGB8, 0},
    {".bmp", FORMAT_RGBA8, FORMAT_RGBA8, 0},   {".bmp", FORMAT_RGB565, FORMAT_NONE, 0},
    {".pcx", FORMAT_I8, FORMAT_RGB8, 0},       {".pcx", FORMAT_RGB8, FORMAT_RGB8, 0},
    {".pcx", FORMAT_RGBA8, FORMAT_RGB8, 0},    {".pcx", FORMAT_DXT1, FORMAT_NONE, 0},
    {".dds", FORMAT_RGB8, FORMAT_RGB8, 0},     {".dds", FORMAT_RGBA8, FORMAT_RGBA8, 0},
    {".dds", FORMAT_RGB565, FORMAT_RGB565, 0}, {".dds", FORMAT_I8, FORMAT_NONE, 0},
    {".dds", FORMAT_DXT5, FORMAT_NONE, 0},     {".dds", FORMAT_RGB32F, FORMAT_NONE, 0},
    {".png", FORMAT_I8, FORMAT_I8, 0},         {".png", FORMAT_RGB8, FORMAT_RGB8, 0},
    {".png", FORMAT_RGBA8, FORMAT_RGBA8, 0},   {".png", FORMAT_RGB565, FORMAT_NONE, 0},
    {".png", FORMAT_DXT1, FORMAT_NONE, 0},     {".jpg", FORMAT_I8, FORMAT_I8, 1},
    {".jpeg", FORMAT_RGB8, FORMAT_RGB8, 10},   {".jpg", FORMAT_RGBA8, FORMAT_NONE, 0},
};

// What the loaded base level should hold for `saved` bytes.
Bytes expectedBytes(const RoundTrip &t, const Bytes &saved, int width, int height) {
    // Needs a row with a real loadedFormat: for FORMAT_NONE `out` would be 0, so the test skips
    // refused rows before calling this.
    size_t pixels = size_t(width) * size_t(height);
    int in = getBytesPerPixel(t.savedFormat), out = getBytesPerPixel(t.loadedFormat);
    // Equal pixel sizes mean the writer keeps the layout, so the bytes compare as they are. This
    // also covers RGB565, whose 2 bytes are not channels.
    if (in == out) return saved;
    Bytes expected(pixels * size_t(out));
    // Two conversions get here. Grey to RGB reads the same byte for all three channels; RGBA to
    // RGB skips every fourth byte, so pixel 2 copies bytes 8, 9 and 10 to 6, 7 and 8 and leaves
    // out 11.
    for (size_t i = 0; i < pixels; i++)
        for (int c = 0; c < out; c++)
            expected[i * out + c] = saved[i * in + (in == 1 ? 0 : c)];
    return expected;
}

TEST(ImageFileRoundTrip, EveryWriterReadsBackAsPromised) {
    TempFolder dir;
    // An RGB row is 37 * 3 = 111 bytes, so BMP has to add one byte of padding to it.
    const int width = 37, height = 13; // odd: BMP padding, PCX odd lines
    for (const RoundTrip &t : ROUND_TRIPS) {
        // Saving and loading use the same flag, so the order cancels out and the bytes must return
        // as stored. ChannelOrderFollowsTheFlag covers loading with the other flag.
        for (bool rgbOrder : {true, false}) {
            SCOPED_TRACE(std::string(t.extension) + " format " + std::to_string(t.savedFormat) +
                         (rgbOrder ? " red first" : " blue first"));
            Image source;
            int channels = getBytesPerPixel(t.savedFormat);
            // A compressed format has 0 bytes per pixel, which would make an empty picture. Such
            // data is made as one row of baseLevelSize bytes instead: 37x13 in DXT1 is 10 * 4
            // blocks of 8 bytes, 320 in all.
            Bytes saved =
                !isByteFormat(t.savedFormat)
                    ? makePattern(int(baseLevelSize(width, height, t.savedFormat)), 1, 1, 7)
                : t.tolerance ? makeGradient(width, height, channels)
                              : makePattern(width, height, channels, 7);
            setImage(source, width, height, t.savedFormat, saved);
            std::string path = dir.file(std::string("r") + t.extension);
            // Rows with the same extension share one file name. Without this, the refused RGB565
            // save to .tga would find the file of the RGBA8 row before it and fail the fileExists
            // check.
            std::remove(path.c_str());
            bool ok = source.saveImage(path.c_str(), rgbOrder, 95);
            // Holds for refused saves too. A writer that reorders channels for its file must leave
            // the caller's pixels in their old order.
            EXPECT_EQ(baseLevel(source), saved) << "the writer changed the image";
            if (t.loadedFormat == FORMAT_NONE) {
                EXPECT_FALSE(ok);
                EXPECT_FALSE(fileExists(path)) << "a refused save created a file";
                continue;
            }
            // An ASSERT leaves the whole test, so one failure here also ends the remaining rows;
            // the EXPECT checks let them go on.
            ASSERT_TRUE(ok);
            Image loaded;
            ASSERT_TRUE(loaded.loadImage(path.c_str(), rgbOrder, MIPMAPS_NONE));
            EXPECT_EQ(loaded.width, width);
            EXPECT_EQ(loaded.height, height);
            EXPECT_EQ(loaded.format, t.loadedFormat);
            EXPECT_EQ(loaded.nMipMaps, 1);
            Bytes expected = expectedBytes(t, saved, width, height);
            // Both branches also catch a wrong size: vectors of different length are unequal, and
            // maxDifference returns 1 << 20 for them, far above any tolerance in the table.
            if (t.tolerance == 0)
                EXPECT_EQ(baseLevel(loaded), expected);
            else
                EXPECT_LE(maxDifference(baseLevel(loaded), expected), t.tolerance);
        }
    }
}

// Saves blue-first pixels with the flag off, then loads the file with both flags. A writer or
// reader that ignored the flag would show up here, while a round trip with one flag could hide it.
TEST(ImageFileRoundTrip, ChannelOrderFollowsTheFlag) {
    TempFolder dir;
    // Flat quadrants of red, green, blue and a dark mix.
    const unsigned char colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
    Bytes rgb(16 * 16 * 3);
    // (y / 8) * 2 + x / 8 numbers the 8x8 quadrants row by row: x = 12, y = 3 gives 1, green; x =
    // 3, y = 12 gives 2, blue.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            std::memcpy(&rgb[size_t(y * 16 + x) * 3], colours[(y / 8) * 2 + x / 8], 3);
    for (const char *ext : {".tga", ".bmp", ".pcx", ".dds", ".png", ".jpg"}) {
        SCOPED_TRACE(ext);
        Image image;
        // The source must be blue first to match the `false` passed to saveImage; the file then
        // stands for the colours in `rgb`.
        setImage(image, 16, 16, FORMAT_RGB8, swappedRB(rgb, 3));
        std::string path = dir.file(std::string("o") + ext);
        ASSERT_TRUE(image.saveImage(path.c_str(), false, 100));
        Image redFirst, blueFirst;
        ASSERT_TRUE(redFirst.loadImage(path.c_str(), true, MIPMAPS_NONE));
        ASSERT_TRUE(blueFirst.loadImage(path.c_str(), false, MIPMAPS_NONE));
        // Exact even for JPEG, since both loads decode the same file and may differ only in
        // channel order.
        EXPECT_EQ(baseLevel(blueFirst), swappedRB(baseLevel(redFirst), 3));
        // The mean is used because JPEG errors gather along the sharp quadrant borders, where
        // single bytes may be far off.
        if (std::string(ext) == ".jpg")
            EXPECT_LE(meanDifference(baseLevel(redFirst), rgb), 12);
        else
            EXPECT_EQ(baseLevel(redFirst), rgb);
    }
}

TEST(ImageFileRoundTrip, DdsKeepsEveryLevel) {
    TempFolder dir;
    std::string path = dir.file("chain.dds");
    Image image;
    setImage(image, 64, 64, FORMAT_RGBA8, makePattern(64, 64, 4));
    ASSERT_TRUE(image.createMipMaps());
    // 64, 32, 16, 8, 4, 2 and 1 make seven levels with 5461 pixels, or 21844 bytes at 4 bytes
    // each.
    ASSERT_EQ(image.nMipMaps, 7);
    ASSERT_TRUE(image.saveImage(path.c_str(), true, 0));
    Bytes file = readBytes(path);
    // A DDS file starts with a 4-byte magic and a 124-byte header, so the pixels begin at 128 and
    // the mipmap count is at 28.
    ASSERT_EQ(file.size(), 128u + 21844u);
    EXPECT_EQ(readLE32(&file[28]), 7u);

    Image loaded;
    ASSERT_TRUE(loaded.loadImage(path.c_str(), true, MIPMAPS_RESERVE));
    EXPECT_EQ(loaded.nMipMaps, 7);
    // One comparison covers the chain because the levels lie one after another in the buffer,
    // largest first, as in the file.
    EXPECT_EQ(0, std::memcmp(loaded.pixels, image.pixels, 21844));

    // An image with only a base level writes 64 * 64 * 4 = 16384 bytes and a mipmap count of 0 in
    // the header, not 1.
    Image single;
    setImage(single, 64, 64, FORMAT_RGBA8, makePattern(64, 64, 4));
    ASSERT_TRUE(single.saveImage(path.c_str(), true, 0));
    file = readBytes(path);
    EXPECT_EQ(file.size(), 128u + 16384u);
    EXPECT_EQ(readLE32(&file[28]), 0u);
}

// The header fields other readers go by: the pitch (the bytes of a row)
// under the pitch flag, and the alpha-pixels flag for 32 bits. Files of the
// older form, with a fixed pitch, a linear-size flag and no alpha flag, read
// as before.
TEST(ImageFileRoundTrip, DdsHeaderGivesPitchAndAlpha) {
    TempFolder dir;
    // The pitch is the plain row size with no padding to four bytes: 37 * 3 = 111 for RGB8. In the
    // pixel flags 0x40 means RGB and 0x01 adds alpha.
    const struct {
        int format;
        uint32_t pitch, pixelFlags;
    } cases[] = {
        {FORMAT_RGB8, 37 * 3, 0x40},
        {FORMAT_RGBA8, 37 * 4, 0x41},
        {FORMAT_RGB565, 37 * 2, 0x40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        const std::string path = dir.file("h.dds"), old = dir.file("old.dds");
        Image image;
        setImage(image, 37, 5, c.format, makePattern(37, 5, getBytesPerPixel(c.format)));
        ASSERT_TRUE(image.saveImage(path.c_str(), true, 0));
        Bytes file = readBytes(path);
        // Guards the header reads and writes below, which would run past the end of a shorter
        // file.
        ASSERT_GE(file.size(), 128u);
        EXPECT_EQ(readLE32(&file[8]), 0x0002100Fu); // caps, sizes, pitch, pixel format, count
        EXPECT_EQ(readLE32(&file[20]), c.pitch);
        EXPECT_EQ(readLE32(&file[80]), c.pixelFlags);
        // Turns the saved header into the older form, so the two files differ in these three
        // fields alone. The new flags drop the pitch bit 0x8 and add the linear-size bit 0x80000.
        writeLE32(&file[8], 0x000A1007);
        writeLE32(&file[20], 0x00020EB6);
        writeLE32(&file[80], 0x40);
        ASSERT_TRUE(writeBytes(old, file));
        Image now, before;
        ASSERT_TRUE(now.loadImage(path.c_str(), true, MIPMAPS_NONE));
        ASSERT_TRUE(before.loadImage(old.c_str(), true, MIPMAPS_NONE));
        // For RGBA8 this means the reader must find the alpha channel although the old header
        // lacks the alpha flag.
        EXPECT_EQ(before.format, c.format);
        EXPECT_EQ(baseLevel(before), baseLevel(now));
        EXPECT_EQ(baseLevel(now), baseLevel(image));
    }
}

TEST(ImageFileRoundTrip, PcxRunsAreSplitAt63) {
    TempFolder dir;
    std::string path = dir.file("runs.pcx");
    // PCX stores a run as 0xC0 plus its length, at most 63, then the value. The 100 sevens become
    // 63 (0xFF) and 37 (0xE5).
    Bytes row(100, 7);
    row.push_back(0xC5); // a lone value in the run range needs a count byte
    Image image;
    setImage(image, 101, 1, FORMAT_I8, row);
    ASSERT_TRUE(image.saveImage(path.c_str(), true, 0));
    Bytes file = readBytes(path);
    // 0xC5 would itself read as a run length, so it is written as a run of one, 0xC1 0xC5. The
    // final 12 is the marker before the 768-byte palette.
    Bytes expected = {0xFF, 7, 0xE5, 7, 0xC1, 0xC5, 12};
    ASSERT_EQ(file.size(), 128u + expected.size() + 768u);
    EXPECT_EQ(Bytes(file.begin() + 128, file.begin() + 128 + long(expected.size())), expected);
    // Byte 65 holds the number of planes and bytes 66 and 67 the bytes per line, here the odd 101
    // without padding.
    EXPECT_EQ(file[65], 1);
    EXPECT_EQ(readLE16(&file[66]), 101);
}

TEST(ImageFileRoundTrip, BmpRowsArePaddedToFourBytes) {
    TempFolder dir;
    std::string path = dir.file("five.bmp");
    Image image;
    Bytes pixels = makePattern(5, 3, 3);
    setImage(image, 5, 3, FORMAT_RGB8, pixels);
    ASSERT_TRUE(image.saveImage(path.c_str(), true, 0));
    Bytes file = readBytes(path);
    // A row of 5 * 3 = 15 bytes is padded to 16. The headers take 14 + 40 = 54 bytes, and the
    // three rows 48.
    ASSERT_EQ(file.size(), 54u + 3 * 16);
    EXPECT_EQ(readLE32(&file[2]), 54u + 3 * 16);
    EXPECT_EQ(readLE32(&file[34]), 48u);
    // The file's first row is the image's last, blue first.
    EXPECT_EQ(file[54], pixels[2 * 15 + 2]);
    EXPECT_EQ(file[56], pixels[2 * 15 + 0]);
}

TEST(ImageFileDispatch, ExtensionsAndRefusals) {
    TempFolder dir;
    Image image;
    setImage(image, 4, 4, FORMAT_RGB8, makePattern(4, 4, 3));
    ASSERT_TRUE(image.saveImage(dir.file("UPPER.TGA").c_str(), true, 0));
    ASSERT_TRUE(image.saveImage(dir.file("mixed.Jpeg").c_str(), true, 90));
    Image loaded;
    EXPECT_TRUE(loaded.loadImage(dir.file("UPPER.TGA").c_str(), true, MIPMAPS_NONE));
    EXPECT_TRUE(loaded.loadImage(dir.file("mixed.Jpeg").c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(loaded.format, FORMAT_RGB8);

    // No extension, an unknown one, and a known one that is not last: each must be refused before
    // a file is created.
    for (const char *name : {"nodot", "picture.gif", "picture.tga.bak"}) {
        EXPECT_FALSE(image.saveImage(dir.file(name).c_str(), true, 0)) << name;
        EXPECT_FALSE(fileExists(dir.file(name))) << name;
    }
    // Only the last dot of the whole path counts: "../name" has no extension.
    EXPECT_EQ(0, chdir(dir.path.c_str()));
    ASSERT_EQ(0, mkdir("sub", 0755));
    // The copy holds a valid TGA, so the load below can fail only because of its name.
    EXPECT_TRUE(writeBytes("tga", readBytes("UPPER.TGA")));
    EXPECT_EQ(0, chdir("sub"));
    EXPECT_FALSE(loaded.loadImage("../tga", true, MIPMAPS_NONE));
    // The image held the JPEG from above; a failed load must not leave that picture behind.
    EXPECT_EQ(loaded.pixels, nullptr);
    // The working directory belongs to the whole process, so the test moves it out of the
    // temporary folder before ending.
    EXPECT_EQ(0, chdir("/"));
    EXPECT_FALSE(loaded.loadImage(dir.file("missing.png").c_str(), true, MIPMAPS_NONE));
}

TEST(ImageFileDispatch, MipMapModes) {
    TempFolder dir;
    std::string path = dir.file("wide.tga");
    Image image;
    setImage(image, 300, 200, FORMAT_RGB8, makePattern(300, 200, 3));
    ASSERT_TRUE(image.saveImage(path.c_str(), true, 0));

    Image none;
    ASSERT_TRUE(none.loadImage(path.c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(none.width, 300);
    EXPECT_EQ(none.height, 200);
    EXPECT_EQ(none.nMipMaps, 1);

    Image generated;
    ASSERT_TRUE(generated.loadImage(path.c_str(), true, MIPMAPS_GENERATE));
    // Generating a chain first rounds each side to a power of two: 300 is nearer to 256 than to
    // 512, and 200 goes up to 256. That gives nine levels.
    EXPECT_EQ(generated.width, 256);
    EXPECT_EQ(generated.height, 256);
    EXPECT_EQ(generated.nMipMaps, 9);

    // A power-of-two file keeps its buffer and gets room and count for the chain.
    path = dir.file("square.bmp");
    Image square;
    setImage(square, 64, 32, FORMAT_RGB8, makePattern(64, 32, 3));
    ASSERT_TRUE(square.saveImage(path.c_str(), true, 0));
    Image reserved;
    ASSERT_TRUE(reserved.loadImage(path.c_str(), true, MIPMAPS_RESERVE));
    EXPECT_EQ(reserved.nMipMaps, 7);
    // Only the base level is compared, as the file holds no others; the next check shows that the
    // last level, 1x1, has an address.
    EXPECT_EQ(0, std::memcmp(reserved.pixels, square.pixels, 64 * 32 * 3));
    EXPECT_NE(reserved.getPixels(6), nullptr);
}

TEST(ImageFileDispatch, PowerOfTwoRounding) {
    // The halfway point goes up: 96 lies midway between 64 and 128 and gives 128, while 95 gives
    // 64. Likewise 768 goes up and 640 down.
    const int cases[][2] = {{1, 1},    {2, 2},     {3, 4},      {5, 4},       {6, 8},      {95, 64},
                            {96, 128}, {640, 512}, {768, 1024}, {1000, 1024}, {1024, 1024}};
    for (const auto &c : cases)
        EXPECT_EQ(roundToPowerOfTwo(c[0]), c[1]) << c[0];
}

TEST(ImageFileSafety, FailedSaveKeepsTheOldFile) {
    TempFolder dir;
    std::string path = dir.file("keep.png");
    Bytes old = {'o', 'l', 'd'};
    ASSERT_TRUE(writeBytes(path, old));
    Image dxt;
    // A 4x4 DXT1 picture is a single 8-byte block. The PNG writer refuses the format, which must
    // happen without touching the file already there.
    setImage(dxt, 4, 4, FORMAT_DXT1, Bytes(8, 0));
    EXPECT_FALSE(dxt.saveImage(path.c_str(), true, 0));
    EXPECT_EQ(readBytes(path), old);
    Image rgb;
    setImage(rgb, 4, 4, FORMAT_RGB8, makePattern(4, 4, 3));
    EXPECT_FALSE(rgb.saveImage(dir.file("no/such/folder.png").c_str(), true, 0));
    EXPECT_TRUE(rgb.saveImage(path.c_str(), true, 0));
    EXPECT_NE(readBytes(path), old);
    // Covers all three saves: the refused one, the one into a folder that does not exist and the
    // one that replaced the file.
    EXPECT_EQ(listFiles(dir.path).size(), 1u) << "a temporary file was left behind";
}

} // namespace
