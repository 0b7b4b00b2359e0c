// DDS files under the DX10 header, as current tools write them, and BC4 and
// BC5 surfaces: the same pictures as under the old header, or refused.

#include <gtest/gtest.h>

#include "image/image_io.h"
#include "tests/image/test_io_reference.h"

namespace {

// The DXGI formats the DX10 header names.
constexpr uint32_t R8G8B8A8_UNORM = 28;
constexpr uint32_t BC1_UNORM = 71;
constexpr uint32_t BC3_UNORM = 77;
constexpr uint32_t BC4_UNORM = 80;
constexpr uint32_t BC4_SNORM = 81;
constexpr uint32_t BC5_UNORM = 83;
constexpr uint32_t BC5_SNORM = 84;
constexpr uint32_t B5G6R5_UNORM = 85;
constexpr uint32_t B8G8R8A8_UNORM = 87;
constexpr uint32_t B8G8R8X8_UNORM = 88;
constexpr uint32_t R32G32B32A32_FLOAT = 2;
constexpr uint32_t R10G10B10A2_UNORM = 24;
constexpr uint32_t BC6H_UF16 = 95;
constexpr uint32_t BC7_UNORM = 98;

// A file of the old header turned into one with the DX10 header.
Bytes withDx10Header(const Bytes &legacy, uint32_t dxgi, uint32_t dimension = 3,
                     uint32_t arraySize = 1) {
    Bytes file(legacy.begin(), legacy.begin() + 128);
    std::memcpy(&file[84], "DX10", 4);
    Bytes dx10(20, 0);
    writeLE32(&dx10[0], dxgi);
    writeLE32(&dx10[4], dimension);
    writeLE32(&dx10[12], arraySize);
    file.insert(file.end(), dx10.begin(), dx10.end());
    file.insert(file.end(), legacy.begin() + 128, legacy.end());
    return file;
}

// The pixels of a file written by convert, under the old header.
class DdsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveCommand("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
        Bytes rgba = makePattern(21, 14, 4, 9);
        ASSERT_TRUE(writeBytes(dir.file("src.rgba"), rgba));
    }
    Bytes legacyFile(const std::string &options) {
        std::string out = dir.file("legacy.dds");
        EXPECT_EQ(runCommand("convert -size 21x14 -depth 8 rgba:'" + dir.file("src.rgba") + "' " +
                             options + " '" + out + "'"),
                  0);
        return readBytes(out);
    }

public:
    // Loads `file` under `name` in both channel orders and every mip-map mode.
    struct Loaded {
        bool ok = false;
        int format = 0, levels = 0;
        Bytes redFirst, blueFirst, chain;
    };

protected:
    Loaded load(const Bytes &file, const char *name = "x.dds") {
        std::string path = dir.file(name);
        EXPECT_TRUE(writeBytes(path, file));
        Loaded l;
        Image a, b, c;
        l.ok = a.loadImage(path.c_str(), true, MIPMAPS_NONE) &&
               b.loadImage(path.c_str(), false, MIPMAPS_NONE) &&
               c.loadImage(path.c_str(), true, MIPMAPS_RESERVE);
        if (!l.ok) return l;
        l.format = a.format;
        l.levels = c.nMipMaps;
        l.redFirst = baseLevel(a);
        l.blueFirst = baseLevel(b);
        l.chain = Bytes(c.pixels, c.pixels + c.getMipMappedSize(0, c.nMipMaps, 0));
        return l;
    }
    TempFolder dir;
};

void expectSameLoad(const DdsFiles::Loaded &got, const DdsFiles::Loaded &want) {
    ASSERT_TRUE(got.ok);
    ASSERT_TRUE(want.ok);
    EXPECT_EQ(got.format, want.format);
    EXPECT_EQ(got.levels, want.levels);
    EXPECT_EQ(got.redFirst, want.redFirst);
    EXPECT_EQ(got.blueFirst, want.blueFirst);
    EXPECT_EQ(got.chain, want.chain);
}

TEST_F(DdsFiles, Dx10HeaderReadsLikeTheOldOne) {
    struct Case {
        const char *options;
        uint32_t dxgi;
    };
    const Case cases[] = {
        {"-define dds:compression=dxt1", BC1_UNORM},
        {"-define dds:compression=dxt5", BC3_UNORM},
        {"-define dds:compression=dxt5 -define dds:mipmaps=0", BC3_UNORM},
        {"-define dds:compression=none", B8G8R8A8_UNORM},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options);
        Bytes legacy = legacyFile(c.options);
        ASSERT_GT(legacy.size(), 128u);
        Loaded want = load(legacy, "old.dds");
        expectSameLoad(load(withDx10Header(legacy, c.dxgi)), want);
        // The old one is what convert itself decodes.
        Bytes expected;
        ASSERT_TRUE(imageMagickRGBA(dir.file("old.dds"), dir, expected));
        Image image;
        ASSERT_TRUE(image.loadImage(dir.file("old.dds").c_str(), true, MIPMAPS_NONE));
        ASSERT_TRUE(image.decompress());
        EXPECT_LE(maxDifference(asRGBA(image), expected), c.dxgi == B8G8R8A8_UNORM ? 0 : 8);
    }
}

TEST_F(DdsFiles, Dx10ChannelOrdersAndPadding) {
    Bytes legacy = legacyFile("-define dds:compression=none -define dds:mipmaps=0");
    Loaded bgra = load(legacy, "old.dds");
    ASSERT_TRUE(bgra.ok);
    // Red first in the file.
    Bytes rgbaFile = withDx10Header(legacy, R8G8B8A8_UNORM);
    for (size_t i = 148; i + 3 < rgbaFile.size(); i += 4)
        std::swap(rgbaFile[i], rgbaFile[i + 2]);
    expectSameLoad(load(rgbaFile), bgra);
    // The fourth byte is padding: opaque.
    Loaded x = load(withDx10Header(legacy, B8G8R8X8_UNORM));
    ASSERT_TRUE(x.ok);
    Bytes opaque = bgra.redFirst;
    for (size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    EXPECT_EQ(x.redFirst, opaque);

    // 5-6-5 words, as the old header's 16-bit files.
    Image words;
    setImage(words, 6, 5, FORMAT_RGB565, makePattern(6 * 5 * 2, 1, 1, 4));
    ASSERT_TRUE(words.saveImage(dir.file("w.dds").c_str(), true, 0));
    Bytes wordFile = readBytes(dir.file("w.dds"));
    expectSameLoad(load(withDx10Header(wordFile, B5G6R5_UNORM)), load(wordFile, "w.dds"));
}

TEST_F(DdsFiles, Dx10ArraysAndCubesGiveTheirFirstSurface) {
    Bytes legacy = legacyFile("-define dds:compression=dxt1 -define dds:mipmaps=0");
    Loaded want = load(legacy, "old.dds");
    Bytes array = withDx10Header(legacy, BC1_UNORM, 3, 6);
    writeLE32(&array[136], 4);                                     // the cube-map flag
    array.insert(array.end(), legacy.begin() + 128, legacy.end()); // a second surface
    expectSameLoad(load(array), want);
}

// A cube map stores its faces one after the other, each with its chain:
// each face reads as its own picture, under either header, and a face the
// file does not hold whole is refused.
TEST_F(DdsFiles, CubeMapFacesReadOneByOne) {
    Bytes legacy = legacyFile("-define dds:compression=none");
    const Bytes surface(legacy.begin() + 128, legacy.end());
    Bytes cube(legacy.begin(), legacy.begin() + 128);
    writeLE32(&cube[112], readLE32(&cube[112]) | 0xFE00); // a cube map of all six faces
    for (int face = 0; face < 6; face++)
        for (uint8_t byte : surface) cube.push_back(uint8_t(byte + face * 40));
    Bytes dx10 = withDx10Header(legacy, B8G8R8A8_UNORM);
    writeLE32(&dx10[136], 4); // the cube-map flag
    dx10.resize(148);
    dx10.insert(dx10.end(), cube.begin() + 128, cube.end());
    for (const Bytes *file : {&cube, &dx10}) {
        SCOPED_TRACE(file == &cube ? "old header" : "DX10 header");
        const std::string path = dir.file("cube.dds");
        ASSERT_TRUE(writeBytes(path, *file));
        DdsContents contents;
        ASSERT_TRUE(readDDSContents(path.c_str(), contents));
        EXPECT_EQ(contents.faces, 6);
        for (int face = 0; face < 6; face++) {
            Image image;
            ASSERT_TRUE(image.loadDDSFace(path.c_str(), false, true, face)) << face;
            const size_t bytes = image.getMipMappedSize(0, image.nMipMaps, 0);
            ASSERT_EQ(bytes, surface.size());
            for (size_t i = 0; i < bytes; i++)
                ASSERT_EQ(image.pixels[i], uint8_t(surface[i] + face * 40)) << face << " " << i;
        }
        Image beyond, cut;
        EXPECT_FALSE(beyond.loadDDSFace(path.c_str(), false, true, 6));
        ASSERT_TRUE(writeBytes(path, Bytes(file->begin(), file->end() - 1)));
        EXPECT_FALSE(cut.loadDDSFace(path.c_str(), false, true, 5));
        EXPECT_TRUE(cut.loadDDSFace(path.c_str(), false, true, 4));
    }
    // The cube-map flag without a face is one surface, as before.
    Bytes noFaces(legacy);
    writeLE32(&noFaces[112], readLE32(&noFaces[112]) | 0x200);
    ASSERT_TRUE(writeBytes(dir.file("nofaces.dds"), noFaces));
    DdsContents one;
    ASSERT_TRUE(readDDSContents(dir.file("nofaces.dds").c_str(), one));
    EXPECT_EQ(one.faces, 1);
    expectSameLoad(load(noFaces, "nofaces.dds"), load(legacy, "plain.dds"));
    // A plain surface is one face, and says what it stores.
    ASSERT_TRUE(writeBytes(dir.file("plain.dds"), legacyFile("-define dds:compression=dxt5")));
    DdsContents plain;
    ASSERT_TRUE(readDDSContents(dir.file("plain.dds").c_str(), plain));
    EXPECT_EQ(plain.faces, 1);
    EXPECT_STREQ(plain.storedFormat, "DXT5");
    Image none;
    EXPECT_FALSE(none.loadDDSFace(dir.file("plain.dds").c_str(), true, true, 1));
}

TEST_F(DdsFiles, FormatsAndHeadersThatAreRefused) {
    Bytes legacy = legacyFile("-define dds:compression=none");
    for (uint32_t dxgi : {R32G32B32A32_FLOAT, R10G10B10A2_UNORM, BC4_SNORM, BC5_SNORM, BC6H_UF16,
                          BC7_UNORM, 0u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(load(withDx10Header(legacy, dxgi)).ok) << "DXGI format " << dxgi;
    }
    EXPECT_FALSE(load(withDx10Header(legacy, B8G8R8A8_UNORM, 2)).ok) << "one-dimensional";
    EXPECT_FALSE(load(withDx10Header(legacy, B8G8R8A8_UNORM, 4)).ok) << "three-dimensional";
    EXPECT_FALSE(load(withDx10Header(legacy, B8G8R8A8_UNORM, 3, 0)).ok) << "an array of none";
    // Every cut of a DX10 file, with and without levels: refused or whole.
    for (const char *options : {"-define dds:compression=dxt1", "-define dds:compression=dxt5"}) {
        Bytes file = withDx10Header(legacyFile(options), BC3_UNORM);
        for (size_t n = 0; n < file.size(); n += n < 160 ? 1 : 7) {
            Loaded l = load(Bytes(file.begin(), file.begin() + long(n)));
            if (l.ok) {
                EXPECT_FALSE(l.redFirst.empty()) << n;
            }
        }
    }
}

// One BC4 block: two end points, sixteen 3-bit codes.
Bytes bc4Block(uint8_t a0, uint8_t a1, uint64_t codes) {
    Bytes b = {a0, a1};
    for (int i = 0; i < 6; i++)
        b.push_back(uint8_t(codes >> (8 * i)));
    return b;
}

Bytes ddsHeader(int width, int height, const char *fourCC, uint32_t levels = 0) {
    Bytes h(128, 0);
    std::memcpy(&h[0], "DDS ", 4);
    writeLE32(&h[4], 124);
    writeLE32(&h[12], uint32_t(height));
    writeLE32(&h[16], uint32_t(width));
    writeLE32(&h[28], levels);
    writeLE32(&h[76], 32);
    writeLE32(&h[80], 4); // a FourCC
    std::memcpy(&h[84], fourCC, 4);
    return h;
}

// BC4 holds one channel (grey), BC5 two (red and green): each is the
// block that holds DXT5's alpha.
TEST(DdsChannelBlocks, Bc4AndBc5DecodeLikeDxt5Alpha) {
    TempFolder dir;
    // 6x5: partial blocks at the right and bottom; 2x2 blocks.
    std::vector<Bytes> blocks;
    uint64_t codes = 0x0123456789ABull;
    for (int i = 0; i < 8; i++)
        blocks.push_back(
            bc4Block(uint8_t(40 * i + 7), uint8_t(250 - 31 * i), codes * uint64_t(i + 3)));
    // The same blocks as DXT5 alpha with a black colour block: the reference.
    Bytes dxt5 = ddsHeader(6, 5, "DXT5");
    for (int i = 0; i < 4; i++) {
        dxt5.insert(dxt5.end(), blocks[size_t(i)].begin(), blocks[size_t(i)].end());
        dxt5.insert(dxt5.end(), 8, 0);
    }
    ASSERT_TRUE(writeBytes(dir.file("a.dds"), dxt5));
    Image alpha;
    ASSERT_TRUE(alpha.loadImage(dir.file("a.dds").c_str(), true, MIPMAPS_NONE));
    ASSERT_TRUE(alpha.decompress());
    Bytes rgba = baseLevel(alpha);

    Bytes bc4 = ddsHeader(6, 5, "DX10"), dx10(20, 0);
    writeLE32(&dx10[0], BC4_UNORM);
    writeLE32(&dx10[4], 3);
    writeLE32(&dx10[12], 1);
    bc4.insert(bc4.end(), dx10.begin(), dx10.end());
    Bytes bc5 = bc4, ati2 = ddsHeader(6, 5, "ATI2");
    writeLE32(&bc5[128], BC5_UNORM);
    for (int i = 0; i < 4; i++) {
        bc4.insert(bc4.end(), blocks[size_t(i)].begin(), blocks[size_t(i)].end());
        for (Bytes *f : {&bc5, &ati2}) {
            f->insert(f->end(), blocks[size_t(i)].begin(), blocks[size_t(i)].end());
            f->insert(f->end(), blocks[size_t(i) + 4].begin(), blocks[size_t(i) + 4].end());
        }
    }
    // The green channel of the BC5 files comes from the second blocks.
    for (int i = 0; i < 4; i++)
        std::copy(blocks[size_t(i) + 4].begin(), blocks[size_t(i) + 4].end(),
                  dxt5.begin() + 128 + 16 * i);
    ASSERT_TRUE(writeBytes(dir.file("g.dds"), dxt5));
    Image green;
    ASSERT_TRUE(green.loadImage(dir.file("g.dds").c_str(), true, MIPMAPS_NONE));
    ASSERT_TRUE(green.decompress());
    Bytes greenAlpha = baseLevel(green);

    Bytes grey, redGreen;
    for (int i = 0; i < 30; i++) {
        unsigned char v = rgba[size_t(i) * 4 + 3], g = greenAlpha[size_t(i) * 4 + 3];
        grey.insert(grey.end(), {v, v, v});
        redGreen.insert(redGreen.end(), {v, g, 0});
    }
    struct Case {
        const char *name;
        const Bytes &file;
        const Bytes &want;
    };
    for (const Case &c : {Case{"bc4.dds", bc4, grey}, Case{"bc5.dds", bc5, redGreen},
                          Case{"ati2.dds", ati2, redGreen}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes(dir.file(c.name), c.file));
        Image image;
        ASSERT_TRUE(image.loadImage(dir.file(c.name).c_str(), true, MIPMAPS_NONE));
        EXPECT_EQ(image.format, FORMAT_RGB8);
        EXPECT_EQ(baseLevel(image), c.want);
        ASSERT_TRUE(image.loadImage(dir.file(c.name).c_str(), false, MIPMAPS_NONE));
        EXPECT_EQ(baseLevel(image), swappedRB(c.want, 3));
        // A block cut off: refused.
        ASSERT_TRUE(writeBytes(dir.file(c.name), Bytes(c.file.begin(), c.file.end() - 1)));
        EXPECT_FALSE(image.loadImage(dir.file(c.name).c_str(), true, MIPMAPS_NONE));
    }
}

// A BC4 file with its chain gives every level, decoded.
TEST(DdsChannelBlocks, Bc4LevelsAreDecodedToo) {
    TempFolder dir;
    Bytes file = ddsHeader(8, 4, "ATI1", 4);
    // 8x4, 4x2, 2x1, 1x1: 2, 1, 1, 1 blocks. The first has code 2 in
    // every pixel: 6/7 of the first end point and 1/7 of the second, 185.
    uint64_t twos = 0;
    for (int i = 0; i < 16; i++)
        twos |= uint64_t(2) << (3 * i);
    for (const Bytes &b : {bc4Block(200, 100, twos), bc4Block(20, 20, 0), bc4Block(30, 30, 0),
                           bc4Block(40, 40, 0), bc4Block(50, 50, 0)})
        file.insert(file.end(), b.begin(), b.end());
    std::string path = dir.file("chain.dds");
    ASSERT_TRUE(writeBytes(path, file));
    Image image;
    ASSERT_TRUE(image.loadImage(path.c_str(), true, MIPMAPS_RESERVE));
    ASSERT_EQ(image.nMipMaps, 4);
    EXPECT_EQ(image.getPixels(1)[0], 30);
    EXPECT_EQ(image.getPixels(2)[0], 40);
    EXPECT_EQ(image.getPixels(3)[2], 50);
    EXPECT_EQ(baseLevel(image)[0], 185);
    EXPECT_EQ(image.pixels[3 * 4], 20); // the second block of the base level
}

} // namespace

namespace {

// The header the writer gives each uncompressed format, one level and a
// chain: masks within the pixel's bits, alpha named only where there is one,
// and the chain's caps only on a chain, so other readers take it as meant.
TEST(DdsWrittenHeader, MasksAndCapsSayWhatTheFileHolds) {
    struct Case {
        int format;
        bool chain;
        uint32_t bits;
        bool alpha;
    };
    const Case cases[] = {
        {FORMAT_RGB8, false, 24, false},  {FORMAT_RGB8, true, 24, false},
        {FORMAT_RGBA8, false, 32, true},  {FORMAT_RGBA8, true, 32, true},
        {FORMAT_RGB565, false, 16, false}, {FORMAT_RGB565, true, 16, false},
    };
    TempFolder dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << (c.chain ? ", chain" : ""));
        Image image;
        ASSERT_TRUE(image.create(8, 4, c.format, c.chain));
        image.nMipMaps = c.chain ? 4 : 1;
        std::memset(image.pixels, 0x5a, image.getMipMappedSize(0, image.nMipMaps, 0));
        const std::string path = dir.file("w.dds");
        ASSERT_TRUE(image.saveDDS(path.c_str(), false));
        const Bytes file = readBytes(path);
        ASSERT_GE(file.size(), 128u);
        EXPECT_EQ(readLE32(&file[88]), c.bits);
        const uint64_t pixelBits = (uint64_t(1) << c.bits) - 1;
        for (int mask = 92; mask <= 104; mask += 4)
            EXPECT_EQ(readLE32(&file[mask]) & ~pixelBits, 0u) << "mask at byte " << mask;
        EXPECT_EQ((readLE32(&file[80]) & 0x1) != 0, c.alpha);
        EXPECT_EQ(readLE32(&file[104]) != 0, c.alpha);
        EXPECT_EQ(readLE32(&file[28]), c.chain ? 4u : 0u);
        EXPECT_EQ(readLE32(&file[108]), c.chain ? 0x00401008u : 0x00001000u);
        Image back;
        ASSERT_TRUE(back.loadImage(path.c_str(), false, MIPMAPS_RESERVE));
        EXPECT_EQ(back.nMipMaps, image.nMipMaps);
        EXPECT_EQ(back.format, c.format);
    }
}

} // namespace
