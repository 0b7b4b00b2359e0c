// Bitmaps of every kind users have: the good files of the BMP Suite, and
// questionable and broken variants of our own, each decoded as a reference
// decoder decodes it, or refused.

#include <functional>
#include <gtest/gtest.h>

#include "image/image_io.h"
#include "tests/image/test_io_reference.h"

namespace {

// Checks the BMP loader by decoding each file twice, once with Image and once with a reference
// decoder, and comparing the pixels as RGBA. Apart from the suite's files, the input is made here:
// a BmpBuild describes a bitmap, helpers such as indexed, packed and rle fill it, and bmpFile
// turns it into bytes. A Variant adds the reference to use and optional damage, which
// decodesLikeReference applies to the finished bytes before both decoders read the same path. The
// tests reuse fixed file names in a temporary folder, so each variant must be written and read
// before the next one.
TEST(BmpSuite, EveryGoodFileDecodesLikeImageMagick) {
    if (!haveCommand("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempFolder dir;
    size_t files = 0;
    for (const std::string &path : listFiles(imageDataDir() + "/bmpsuite")) {
        if (!hasExtension(path.c_str(), ".bmp")) continue;
        SCOPED_TRACE(path);
        files++;
        Bytes expected;
        ASSERT_TRUE(imageMagickRGBA(path, dir, expected));
        Image image;
        ASSERT_TRUE(image.loadImage(path.c_str(), true, MIPMAPS_NONE));
        // Alpha only where the file is 32-bit, and opaque in all of these.
        bool thirtyTwo = path.find("rgb32") != std::string::npos;
        EXPECT_EQ(image.format, thirtyTwo ? FORMAT_RGBA8 : FORMAT_RGB8);
        EXPECT_EQ(asRGBA(image), expected);
        Image blueFirst;
        ASSERT_TRUE(blueFirst.loadImage(path.c_str(), false, MIPMAPS_NONE));
        // Loading blue first must give the same pixels with red and blue exchanged, so the step is
        // 4 bytes with alpha and 3 without.
        EXPECT_EQ(baseLevel(blueFirst), swappedRB(baseLevel(image), thirtyTwo ? 4 : 3));
    }
    // Without the count, an empty or incomplete folder would pass, as the loop would have nothing
    // to compare.
    EXPECT_EQ(files, 27u) << "the suite's good files are all in " << imageDataDir();
}

// A bitmap put together field by field. Header sizes: 12 (OS/2 1.x), 16 and
// 64 (OS/2 2.x), 40 (Windows V3, masks behind it), 56, 108, 124 (masks in it).
struct BmpBuild {
    uint32_t infoSize = 40;
    // A negative height means that the rows are stored from the top down.
    int32_t width = 4, height = 3;
    int bits = 8;
    // 0 is plain pixels, 1 is RLE8, 2 is RLE4 and 3 is bit fields.
    uint32_t compression = 0;
    std::vector<uint32_t> palette; // 0xRRGGBB
    // Wider than the 32-bit field it fills, so that 0xFFFFFFFF can be asked for as a count and
    // stays distinct from -1.
    int64_t colorsUsed = -1;       // -1: the palette's length
    // In the order red, green, blue and, where wanted, alpha.
    std::vector<uint32_t> masks;
    Bytes pixels; // as stored
};

// Lays out the file header, info header, masks, palette and pixels in that order. Nothing is
// checked for consistency, so a build can describe a contradictory file on purpose. infoSize must
// be at least 12, or the field writes would pass the end of the header.
Bytes bmpFile(const BmpBuild &b) {
    bool os2v1 = b.infoSize == 12;
    // Only the 12-byte header goes with 3-byte palette entries; the others get a fourth, zero
    // byte.
    size_t entry = os2v1 ? 3 : 4;
    Bytes info(b.infoSize, 0);
    writeLE32(&info[0], b.infoSize);
    if (os2v1) {
        // This header has 16-bit sizes and no room for compression or a colour count, so those two
        // members of the build have no effect here.
        writeLE16(&info[4], unsigned(b.width));
        writeLE16(&info[6], unsigned(b.height));
        writeLE16(&info[8], 1);
        writeLE16(&info[10], unsigned(b.bits));
    } else {
        writeLE32(&info[4], uint32_t(b.width));
        writeLE32(&info[8], uint32_t(b.height));
        writeLE16(&info[12], 1);
        writeLE16(&info[14], unsigned(b.bits));
        // Each later field is written only if the header is long enough to hold it. A 16-byte
        // header ends right after the bit count, and writing on would leave the buffer.
        if (b.infoSize >= 20) writeLE32(&info[16], b.compression);
        if (b.infoSize >= 24) writeLE32(&info[20], uint32_t(b.pixels.size()));
        if (b.infoSize >= 36)
            writeLE32(&info[32],
                      uint32_t(b.colorsUsed < 0 ? int64_t(b.palette.size()) : b.colorsUsed));
    }
    Bytes masks;
    for (uint32_t m : b.masks)
        for (int i = 0; i < 4; i++)
            masks.push_back(uint8_t(m >> (8 * i)));
    // A header longer than 40 bytes holds the masks itself from byte 40, so it needs room for
    // them: four masks take it to 56. With a shorter header they follow it and push the palette
    // back.
    if (b.infoSize > 40)
        std::copy(masks.begin(), masks.end(), info.begin() + 40);
    else
        info.insert(info.end(), masks.begin(), masks.end());
    Bytes palette;
    for (uint32_t c : b.palette) {
        // Low byte first, which puts 0xRRGGBB into the file as blue, green, red.
        palette.insert(palette.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
        if (entry == 4) palette.push_back(0);
    }
    // The pixels begin after everything else: with a 40-byte header, no masks and 30 colours, that
    // is 14 + 40 + 120 = 174.
    size_t offset = 14 + info.size() + palette.size();
    Bytes file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    writeLE32(&file[2], uint32_t(offset + b.pixels.size()));
    writeLE32(&file[10], uint32_t(offset));
    for (const Bytes *part : std::initializer_list<const Bytes *>{&info, &palette, &b.pixels})
        file.insert(file.end(), part->begin(), part->end());
    return file;
}

// Rows of `bits`-bit values, each padded to four bytes, in the order given.
Bytes packRows(int width, int height, int bits, const std::function<uint32_t(int, int)> &value) {
    Bytes out;
    for (int y = 0; y < height; y++) {
        // Rounds the row up to whole 32-bit words: 9 pixels of 4 bits are 36 bits, and (36 + 31) /
        // 32 * 4 gives 8 bytes.
        Bytes row((size_t(width) * size_t(bits) + 31) / 32 * 4, 0);
        for (int x = 0; x < width; x++) {
            uint32_t v = value(x, y);
            if (bits < 8) {
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0. The value must fit in `bits`, or it would spill into its neighbour.
                row[size_t(x * bits / 8)] |= uint8_t(v << (8 - bits - x * bits % 8));
                continue;
            }
            for (int i = 0; i < bits / 8; i++)
                row[size_t(x * (bits / 8) + i)] = uint8_t(v >> (8 * i));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// The step is odd, so no colour repeats within 24 bits and a wrong index shows up as a wrong
// colour. Entry 0 is 0x102030, entry 1 is 0x4B3D57.
std::vector<uint32_t> somePalette(int n) {
    std::vector<uint32_t> p;
    for (int i = 0; i < n; i++)
        p.push_back(uint32_t(i * 0x3B1D27 + 0x102030) & 0xFFFFFF);
    return p;
}

// The modulo keeps each index inside the palette: with 5 colours, x = 4, y = 2 gives 14 % 5 = 4.
// `colours` must be above zero and no more than the depth can index.
BmpBuild indexed(int width, int height, int bits, int colours) {
    BmpBuild b;
    b.width = width;
    b.height = height;
    b.bits = bits;
    b.palette = somePalette(colours);
    b.pixels = packRows(width, height, bits,
                        [&](int x, int y) { return uint32_t(x * 3 + y) % uint32_t(colours); });
    return b;
}

// Scatters values over the full range of each field by unsigned multiplication that may wrap.
// 16-bit pixels take the upper half of the product, where more of the bits mix. The width of 13
// makes 16-bit rows 26 bytes and 24-bit rows 39, so both need padding.
BmpBuild packed(int bits, uint32_t compression, std::vector<uint32_t> masks,
                uint32_t infoSize = 40) {
    BmpBuild b;
    b.width = 13;
    b.height = 5;
    b.bits = bits;
    b.compression = compression;
    b.masks = std::move(masks);
    b.infoSize = infoSize;
    b.pixels = packRows(13, 5, bits, [&](int x, int y) {
        uint32_t v = uint32_t(x * 0x9E3779B9u + uint32_t(y) * 0x7F4A7C15u);
        return bits == 16 ? (v >> 16) : v;
    });
    return b;
}

// `codes` is the raw run-length stream: a count and a value, or a zero followed by an end code, a
// delta or a literal's length. The palette has 16 entries at both depths, so the codes start at
// byte 14 + 40 + 64 = 118, which the cuts in brokenFiles rely on.
BmpBuild rle(int bits, Bytes codes, int width = 4, int height = 3) {
    BmpBuild b;
    b.width = width;
    b.height = height;
    b.bits = bits;
    b.palette = somePalette(16);
    b.compression = bits == 8 ? 1 : 2;
    // convert takes run-length data only when it has two bytes per pixel and
    // a whole number of 32-bit words; zeros after the end code are harmless.
    size_t pixels = size_t(width) * size_t(height);
    // A 4x3 picture is filled up to 24 bytes. The width limit exempts the 16384 square, which
    // would otherwise grow to half a gigabyte and no longer be a tiny file with a huge claim.
    while (codes.size() % 4 || (codes.size() < 2 * pixels && width < 1000))
        codes.push_back(0);
    b.pixels = std::move(codes);
    return b;
}

// Where the expected pixels come from.
enum Reference {
    IMAGEMAGICK,
    // The same pixels in a Windows V3 file: ImageMagick reads the palette
    // of an OS/2 2.x file as 3-byte entries, netpbm not at all.
    AS_WINDOWS_V3,
    // stb_image: ImageMagick widens only 5-bit fields, a 6-bit green and
    // whole bytes to full scale (a 1-bit alpha reads 128, 4 bits 15 read 240).
    STB_IMAGE,
};

// The tables below fill this by position, so the order of the members matters.
struct Variant {
    const char *name;
    BmpBuild build;
    Reference reference = IMAGEMAGICK;
    std::function<void(Bytes &)> damage = nullptr; // applied to the file's bytes
    // Why we read a file that the reference refuses; null: we refuse it too.
    const char *ownChoice = nullptr;
};

// Only the sign changes and the pixel bytes stay where they are, so the same data shows upside
// down compared with the original build.
BmpBuild topDown(BmpBuild b) {
    b.height = -b.height;
    return b;
}

// Masks and palette entries follow the new size, because bmpFile places them only when the file is
// written.
BmpBuild withHeader(BmpBuild b, uint32_t infoSize) {
    b.infoSize = infoSize;
    return b;
}

// Changes the count the header claims but not the palette stored, so the two can disagree.
BmpBuild colours(BmpBuild b, int64_t used) {
    b.colorsUsed = used;
    return b;
}

// Files that every common viewer shows; they must decode, as the reference
// does.
std::vector<Variant> questionableFiles() {
    // Long enough to hold all four masks inside the header.
    const uint32_t V4 = 108;
    return {
        {"1-bit top-down", topDown(indexed(19, 4, 1, 2))},
        {"4-bit short palette", indexed(9, 5, 4, 5)},
        {"8-bit three colours", indexed(6, 3, 8, 3)},
        {"8-bit top-down V5", withHeader(topDown(indexed(7, 4, 8, 200)), 124)},
        {"OS/2 1.x 4-bit", withHeader(indexed(11, 3, 4, 16), 12)},
        {"OS/2 1.x 8-bit", withHeader(indexed(5, 6, 8, 256), 12)},
        {"OS/2 1.x 24-bit", withHeader(packed(24, 0, {}), 12)},
        {"OS/2 2.x 8-bit", withHeader(indexed(5, 3, 8, 40), 64), AS_WINDOWS_V3},
        {"OS/2 2.x short header 24-bit", withHeader(packed(24, 0, {}), 16), AS_WINDOWS_V3},
        {"OS/2 2.x short header 1-bit", withHeader(indexed(21, 2, 1, 2), 16), AS_WINDOWS_V3},
        {"16-bit 555", packed(16, 0, {})},
        {"16-bit 555 top-down", topDown(packed(16, 0, {}))},
        {"16-bit 565 masks in a V4 header", packed(16, 3, {0xF800, 0x7E0, 0x1F, 0}, V4)},
        {"16-bit 556 bit fields", packed(16, 3, {0xF800, 0x7C0, 0x3F}), STB_IMAGE},
        {"16-bit 1555 with alpha", packed(16, 3, {0x7C00, 0x3E0, 0x1F, 0x8000}, V4), STB_IMAGE},
        {"16-bit 4444 with alpha", packed(16, 3, {0xF00, 0xF0, 0xF, 0xF000}, V4), STB_IMAGE},
        {"16-bit 332 bit fields", packed(16, 3, {0xE0, 0x1C, 0x3}), STB_IMAGE},
        {"32-bit byte fields BGRA order", packed(32, 3, {0xFF00, 0xFF0000, 0xFF000000u, 0xFF}, V4)},
        {"32-bit 8888 alpha V4", packed(32, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, V4)},
        {"32-bit BI_RGB with alpha", packed(32, 0, {})},
        {"RLE8 runs and literals", rle(8, {3, 1, 0, 3, 2, 3, 4, 0, 0, 0, 7, 5, 0, 0, 2, 9, 0, 1})},
        {"RLE8 delta", rle(8, {2, 1, 0, 2, 1, 1, 2, 2, 0, 0, 1, 3, 0, 1})},
        {"RLE8 end of line early", rle(8, {1, 1, 0, 0, 4, 2, 0, 0, 0, 1})},
        {"RLE8 end of bitmap early", rle(8, {4, 1, 0, 1})},
        {"RLE8 last row without end codes", rle(8, {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 0})},
        {"RLE8 run past the edge", rle(8, {6, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 1})},
        {"RLE8 literal past the edge",
         rle(8, {0, 6, 1, 2, 3, 1, 2, 3, 0, 0, 4, 2, 0, 0, 4, 3, 0, 1})},
        {"RLE8 delta past the edge", rle(8, {0, 2, 6, 0, 1, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 1})},
        {"RLE8 delta past the top", rle(8, {0, 2, 0, 5, 1, 1, 0, 1})},
        {"RLE4 odd runs", rle(4, {3, 0x12, 0, 0, 5, 0x34, 0, 0, 1, 0x56, 0, 1}, 5)},
        {"RLE4 odd literals",
         rle(4, {0, 3, 0x12, 0x30, 0, 0, 0, 5, 0x45, 0x67, 0x80, 0, 0, 0, 0, 1}, 5)},
        {"RLE4 run past the edge", rle(4, {9, 0x9A, 0, 0, 0, 7, 0x12, 0x34, 0x56, 0x70, 0, 1}, 5)},
        {"RLE4 delta", rle(4, {0, 2, 2, 1, 2, 0xEF, 0, 0, 5, 0xCD, 0, 1}, 5)},
    };
}

// Starts from the build, not from the file's bytes, so a variant's damage is not carried over. It
// suits only variants that have none.
Bytes windowsV3Equivalent(BmpBuild b) {
    b.infoSize = 40;
    return bmpFile(b);
}

// Damage to a good file that leaves it questionable or broken.
std::function<void(Bytes &)> cutTo(size_t n) {
    // The minimum keeps a short file as it is; resize alone would lengthen it with zeros.
    return [n](Bytes &f) { f.resize(std::min(f.size(), n)); };
}
std::function<void(Bytes &)> cutBy(size_t n) {
    // The minimum stops the unsigned subtraction from wrapping when n exceeds the size.
    return [n](Bytes &f) { f.resize(f.size() - std::min(f.size(), n)); };
}
// `at` counts from the start of the file: 10 is the data offset, 14 the header size, 18 the width,
// 22 the height and 30 the compression. A file too short for the field is left alone.
std::function<void(Bytes &)> set32(size_t at, uint32_t v) {
    return [at, v](Bytes &f) {
        if (f.size() >= at + 4) writeLE32(&f[at], v);
    };
}
std::function<void(Bytes &)> set16(size_t at, unsigned v) {
    return [at, v](Bytes &f) {
        if (f.size() >= at + 2) writeLE16(&f[at], v);
    };
}

// The cuts are computed from the layout: 54 bytes of headers, then the palette, then pixels. p8
// has 120 bytes of palette and 12-byte rows, 9 pixels and 3 of padding, so cutBy(3) removes
// exactly the last row's padding while cutBy(20) reaches into the row before.
std::vector<Variant> brokenFiles() {
    const BmpBuild p8 = indexed(9, 5, 8, 30), p4 = indexed(9, 5, 4, 16), p1 = indexed(33, 3, 1, 2);
    // A run of nine, an end of line, then a literal of nine with its padding byte, which ends at
    // code byte 16. Cutting after 8 code bytes leaves two of the literal's pixels; cutting after
    // 16 loses just the codes behind it.
    const BmpBuild rle8 =
        rle(8, {9, 1, 0, 0, 0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 1}, 9, 5);
    // Its masks occupy bytes 54 to 65, so a cut to 60 falls inside the second one.
    const BmpBuild f16 = packed(16, 3, {0xF800, 0x7E0, 0x1F});
    // Four bytes of codes for 268,435,456 pixels.
    const BmpBuild huge = rle(8, {0, 1}, 16384, 16384);
    return {
        {"8-bit cut in the header", p8, IMAGEMAGICK, cutTo(30)},
        {"8-bit cut in the palette", p8, IMAGEMAGICK, cutTo(54 + 60)},
        {"8-bit cut in the pixels", p8, IMAGEMAGICK, cutBy(20)},
        {"8-bit last row's padding missing", p8, IMAGEMAGICK, cutBy(3),
         "pixels complete without the last padding were always read"},
        {"4-bit palette count past 16", colours(p4, 300), IMAGEMAGICK, nullptr,
         "a count past the depth's is the full palette, as 8-bit files always read"},
        {"1-bit cut in the pixels", p1, IMAGEMAGICK, cutBy(5)},
        {"4-bit cut in the pixels", p4, IMAGEMAGICK, cutBy(9)},
        {"16-bit cut in the masks", f16, IMAGEMAGICK, cutTo(60)},
        {"16-bit cut in the pixels", f16, IMAGEMAGICK, cutBy(40)},
        {"RLE8 cut in a literal", rle8, IMAGEMAGICK, cutTo(54 + 64 + 8)},
        {"RLE8 cut before the end codes", rle8, IMAGEMAGICK, cutTo(54 + 64 + 16)},
        {"RLE8 delta cut", rle(8, {0, 2}), IMAGEMAGICK, cutTo(54 + 64 + 3)},
        {"RLE4 cut in a literal", rle(4, {0, 7, 0x12, 0x34}, 9), IMAGEMAGICK, cutTo(54 + 64 + 4)},
        {"palette count huge", colours(p8, 0xFFFFFFFF)},
        {"palette count 1000", colours(p8, 1000)},
        {"palette past the end of the file", colours(indexed(2, 1, 8, 4), 256)},
        {"data offset past the end", p8, IMAGEMAGICK, set32(10, 0x7FFFFFF0)},
        {"data offset beyond the pixels", p8, IMAGEMAGICK, set32(10, 54 + 120 + 30)},
        {"header size huge", p8, IMAGEMAGICK, set32(14, 0xFFFFFFF0)},
        {"header size 13", p8, IMAGEMAGICK, set32(14, 13)},
        {"width 16385", p8, IMAGEMAGICK, set32(18, 16385)},
        {"width negative", p8, IMAGEMAGICK, set32(18, uint32_t(-9))},
        {"height INT_MIN", p8, IMAGEMAGICK, set32(22, 0x80000000u)},
        {"16384 square in a few bytes", p8, IMAGEMAGICK,
         [](Bytes &f) {
             // Only the claimed size changes; the 60 bytes of pixels stay.
             writeLE32(&f[18], 16384);
             writeLE32(&f[22], 16384);
         }},
        {"RLE8 16384 square of one end code", huge},
        {"RLE8 with a top-down 16384 square", topDown(huge)},
        {"RLE8 on a 4-bit file", p4, IMAGEMAGICK, set32(30, 1)},
        {"RLE4 on an 8-bit file", p8, IMAGEMAGICK, set32(30, 2)},
        {"bits per pixel 2", p8, IMAGEMAGICK, set16(28, 2)},
        {"bits per pixel 64", p8, IMAGEMAGICK, set16(28, 64)},
        {"bits per pixel 0", p8, IMAGEMAGICK, set16(28, 0)},
        {"red mask empty", packed(16, 3, {0, 0x7E0, 0x1F})},
        {"mask with a gap", packed(16, 3, {0xF900, 0x7E0, 0x1F})},
        {"mask past 16 bits", packed(16, 3, {0x1F800, 0x7E0, 0x1F})},
        {"masks overlapping", packed(16, 3, {0xFF00, 0xFF0, 0xFF})},
        {"32-bit 10-10-10-2", packed(32, 3, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000u}, 108)},
        {"32-bit 11-11-10", packed(32, 3, {0xFFE00000u, 0x1FFC00, 0x3FF}, 108)},
        {"compression JPEG", p8, IMAGEMAGICK, set32(30, 4)},
        {"OS/2 2.x Huffman", withHeader(p1, 64), IMAGEMAGICK, set32(30, 3)},
        {"OS/2 1.x cut in the palette", withHeader(p8, 12), IMAGEMAGICK, cutTo(26 + 40)},
    };
}

// The reference's pixels; false when it refuses the file.
bool expectedPixels(const Variant &v, const std::string &path, const TempFolder &dir, Bytes &out) {
    switch (v.reference) {
    case AS_WINDOWS_V3: {
        // The twin has a name of its own, so the variant's file is still there for our loader to
        // read afterwards.
        std::string twin = dir.file("twin.bmp");
        return writeBytes(twin, windowsV3Equivalent(v.build)) && imageMagickRGBA(twin, dir, out);
    }
    case STB_IMAGE:
        // Needs stb_image, so the caller has to skip such variants where it is absent.
        return stbRGBA(path, out);
    default:
        return imageMagickRGBA(path, dir, out);
    }
}

// Our pixels equal the reference's, or we refuse the file; a file the
// reference refuses we refuse as well. Returns whether we decoded it.
bool decodesLikeReference(const Variant &v, const TempFolder &dir) {
    Bytes file = bmpFile(v.build);
    // Damage comes after bmpFile has worked out sizes and offsets, so a cut file still announces
    // its full length.
    if (v.damage) v.damage(file);
    std::string path = dir.file("variant.bmp");
    // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_TRUE(writeBytes(path, file));
    Bytes expected;
    bool referenceDecodes = expectedPixels(v, path, dir, expected);
    Image image;
    bool decodes = image.loadImage(path.c_str(), true, MIPMAPS_NONE);
    // A refusal by us records no failure here; a test that requires decoding must check the
    // returned value.
    if (decodes) {
        EXPECT_TRUE(referenceDecodes || v.ownChoice) << "the reference refuses it";
        if (referenceDecodes) {
            EXPECT_EQ(asRGBA(image), expected);
        }
    }
    return decodes;
}

// Skipping in SetUp keeps the test body from running. GoogleTest builds a new fixture for each
// test, so each gets its own folder.
class BmpVariants : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveCommand("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    TempFolder dir;
};

TEST_F(BmpVariants, QuestionableFilesDecodeAsTheReferenceDoes) {
    for (const Variant &v : questionableFiles()) {
        SCOPED_TRACE(v.name);
        // Passes over just these variants; the rest still run against ImageMagick.
        if (v.reference == STB_IMAGE && !haveStbImage()) continue;
        EXPECT_TRUE(decodesLikeReference(v, dir));
    }
}

TEST_F(BmpVariants, BrokenFilesAreRefusedOrDecodeAsTheReferenceDoes) {
    for (const Variant &v : brokenFiles()) {
        SCOPED_TRACE(v.name);
        // The result is dropped because refusing is acceptable. What fails is a picture that
        // differs, or one that the reference refuses and no ownChoice explains.
        decodesLikeReference(v, dir);
    }
}

// Every variant cut at every length: refused or a consistent image, never
// a read or write outside the buffers (the sanitizer builds check that).
TEST_F(BmpVariants, EveryCutOfEveryVariantLoadsCleanly) {
    std::string path = dir.file("cut.bmp");
    for (const Variant &v : questionableFiles()) {
        SCOPED_TRACE(v.name);
        Bytes file = bmpFile(v.build);
        // Runs from the empty file to one byte short of the whole, which the test of questionable
        // files covers.
        for (size_t n = 0; n < file.size(); n++) {
            ASSERT_TRUE(writeBytes(path, Bytes(file.begin(), file.begin() + long(n))));
            for (int mode : {MIPMAPS_NONE, MIPMAPS_GENERATE}) {
                // A new Image for each load, so pixels left by an earlier one can't satisfy the
                // checks.
                Image image;
                if (image.loadImage(path.c_str(), true, mode)) {
                    EXPECT_GE(image.nMipMaps, 1);
                    EXPECT_NE(image.pixels, nullptr);
                }
            }
        }
    }
}

// The fourth byte of a 32-bit BI_RGB file: alpha when any pixel's is not
// zero, otherwise the picture is opaque.
TEST(BmpAlpha, ThirtyTwoBitFilesWithoutAlphaAreOpaque) {
    TempFolder dir;
    BmpBuild b;
    b.width = 2;
    b.height = 1;
    b.bits = 32;
    // The two values differ only in the top byte, the last of the pixel's four in the file: 0 in
    // the first round, 1 in the second.
    for (uint32_t second : {0x00405060u, 0x01405060u}) {
        b.pixels = Bytes(8, 0);
        writeLE32(&b.pixels[0], 0x00102030);
        writeLE32(&b.pixels[4], second);
        std::string path = dir.file("a.bmp");
        ASSERT_TRUE(writeBytes(path, bmpFile(b)));
        Image image;
        ASSERT_TRUE(image.loadImage(path.c_str(), true, MIPMAPS_NONE));
        EXPECT_EQ(image.format, FORMAT_RGBA8);
        // A single alpha of 1 makes the whole channel count, so the first pixel keeps its 0. With
        // both at zero, both pixels become 255.
        Bytes want = second >> 24 ? Bytes{0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 1}
                                  : Bytes{0x10, 0x20, 0x30, 255, 0x40, 0x50, 0x60, 255};
        EXPECT_EQ(baseLevel(image), want);
    }
}

} // namespace
