// The capture's PNG writer and its deflate: every file is a
// valid PNG (each chunk's checksum, the zlib stream, two decoders) with the
// read-back pixels turned upright and in RGB order, and the same frame gives
// the same bytes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

#include "image/frame_deflate.h"
#include "image/image.h"
#include "image/pixel_format.h"
#include "tests/image/test_io_reference.h"

namespace {

using Pixels = std::vector<unsigned char>;

uint32_t bigEndian(const unsigned char *at) {
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

// The chunk types in order, or a reason the file is not a well-formed PNG.
std::string chunkTypes(const Bytes &file, std::string &fault) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), SIGNATURE, 8) != 0) fault = "no signature";
    std::string types;
    for (size_t at = 8; fault.empty() && at < file.size();) {
        if (file.size() - at < 12) {
            fault = "a chunk cut short";
            break;
        }
        const uint32_t length = bigEndian(&file[at]);
        if (file.size() - at - 12 < length) {
            fault = "a chunk longer than the file";
            break;
        }
        const uint32_t crc = uint32_t(crc32(0, &file[at + 4], length + 4));
        types += std::string(reinterpret_cast<const char *>(&file[at + 4]), 4) + " ";
        if (crc != bigEndian(&file[at + 8 + length])) fault = "a wrong checksum in " + types;
        at += 12 + length;
    }
    return types;
}

// Frames as they come from the read-back: BGRA, bottom row first.
struct FrameCase {
    const char *name;
    int width, height;
    int pattern; // 0 one colour, 1 noise, 2 gradients, 3 noise of a few values
};

Pixels makeFrame(const FrameCase &c) {
    Pixels bgra(size_t(c.width) * size_t(c.height) * 4);
    std::mt19937 random(7);
    for (size_t i = 0; i < bgra.size(); i++) {
        const size_t pixel = i / 4, x = pixel % size_t(c.width), y = pixel / size_t(c.width);
        switch (c.pattern) {
        case 0: bgra[i] = static_cast<unsigned char>(0x5A + i % 4); break;
        case 1: bgra[i] = static_cast<unsigned char>(random()); break;
        case 2: bgra[i] = static_cast<unsigned char>(x * (i % 4 + 1) + y * 3); break;
        default: bgra[i] = static_cast<unsigned char>(random() % 3 * 100); break;
        }
    }
    return bgra;
}

// What the file must hold: RGB, top row first.
Pixels uprightRGB(const Pixels &bgra, int width, int height) {
    Pixels rgb;
    for (int y = height - 1; y >= 0; y--)
        for (int x = 0; x < width; x++) {
            const unsigned char *p = &bgra[(size_t(y) * size_t(width) + size_t(x)) * 4];
            rgb.insert(rgb.end(), {p[2], p[1], p[0]});
        }
    return rgb;
}

const FrameCase FRAME_CASES[] = {
    {"one pixel", 1, 1, 1},
    {"one colour", 64, 48, 0},
    {"noise", 37, 5, 1},
    {"gradients", 320, 240, 2},
    {"a few values", 301, 7, 3},
    // Filtered rows past one 64 KiB block, the last block short.
    {"several blocks of noise", 3000, 9, 1},
    {"one row", 2000, 1, 2},
    {"one column", 1, 500, 1},
};

} // namespace

TEST(FramePng, ReadBackFramesSaveAsValidUprightRGBFilesAndTheSameFrameGivesTheSameBytes) {
    TempFolder dir;
    for (const FrameCase &c : FRAME_CASES) {
        SCOPED_TRACE(c.name);
        const Pixels bgra = makeFrame(c);
        const std::string path = dir.file("frame.png"), again = dir.file("again.png");
        ASSERT_TRUE(saveReadBackPNG(path.c_str(), bgra.data(), c.width, c.height));
        ASSERT_TRUE(saveReadBackPNG(again.c_str(), bgra.data(), c.width, c.height));
        const Bytes file = readBytes(path);
        EXPECT_EQ(file, readBytes(again));
        std::string fault;
        EXPECT_EQ(chunkTypes(file, fault), "IHDR IDAT IEND ");
        EXPECT_EQ(fault, "");

        const Pixels expected = uprightRGB(bgra, c.width, c.height);
        Image image;
        ASSERT_TRUE(image.loadPNG(path.c_str(), true, false));
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        ASSERT_EQ(image.format, FORMAT_RGB8);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image.pixels));
        Bytes rgba;
        if (haveStbImage()) {
            ASSERT_TRUE(stbRGBA(path, rgba));
            for (size_t p = 0; p < expected.size() / 3; p++)
                ASSERT_TRUE(std::equal(&expected[p * 3], &expected[p * 3] + 3, &rgba[p * 4]))
                    << "pixel " << p;
        }
    }
}

TEST(FramePng, RefusesEmptySizesAndAFolderThatIsNotThere) {
    TempFolder dir;
    const unsigned char pixel[4] = {1, 2, 3, 4};
    errno = 0;
    EXPECT_FALSE(saveReadBackPNG(dir.file("empty.png").c_str(), pixel, 0, 1));
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    EXPECT_FALSE(saveReadBackPNG(dir.file("gone/frame.png").c_str(), pixel, 1, 1));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(readBytes(dir.file("empty.png")).size(), 0u);
}

// Bytes whose counts force the longest codes past the limit (a Fibonacci
// spread), single symbols, every symbol, runs of one byte and of a pixel,
// values the table's counts never saw, and noise: zlib reads every stream
// back to the bytes, within the bound, and noise takes little more than
// its own size.
TEST(FramePng, StreamsInflateToTheirBytesWhateverTheSpreadOfValues) {
    struct StreamCase {
        const char *name;
        Bytes data;
    };
    std::vector<StreamCase> cases;
    cases.push_back({"one byte", Bytes{42}});
    cases.push_back({"zeros", Bytes(200000, 0)});
    Bytes every;
    for (int i = 0; i < 70000; i++)
        every.push_back(static_cast<unsigned char>(i * 31));
    cases.push_back({"every value", every});
    Bytes fibonacci;
    for (uint32_t symbol = 0, a = 1, b = 1; symbol < 25; symbol++, b = a + b, a = b - a)
        fibonacci.insert(fibonacci.end(), a, static_cast<unsigned char>(symbol));
    cases.push_back({"Fibonacci counts", fibonacci});
    Bytes two;
    std::mt19937 random(3);
    for (int i = 0; i < 100000; i++)
        two.push_back(random() % 2 ? 0 : 255);
    cases.push_back({"two values", two});
    // Runs of a repeated pixel of every length from one to past the longest
    // match, each ended by a byte that breaks it; one run at the very end.
    Bytes runs;
    for (int length = 1; length <= 600; length++) {
        for (int i = 0; i < 3 * length; i++)
            runs.push_back(static_cast<unsigned char>(i % 3 * 40 + length % 7));
        runs.push_back(0xEE);
    }
    runs.insert(runs.end(), 1000, 9);
    cases.push_back({"runs of every length", runs});
    // Values only where the table's counts are not taken, and noise, which
    // will not shrink.
    Bytes unsampled(8192, 0);
    for (int i = 0; i < 100000; i++)
        unsampled.push_back(static_cast<unsigned char>(i * 37 + i / 256));
    cases.push_back({"values outside the counted slices", unsampled});
    Bytes noise;
    for (int i = 0; i < 300000; i++)
        noise.push_back(static_cast<unsigned char>(random()));
    cases.push_back({"noise", noise});
    for (const StreamCase &c : cases) {
        SCOPED_TRACE(c.name);
        Bytes stream(frameZlibBound(c.data.size()));
        const size_t length = frameZlibCompress(c.data.data(), c.data.size(), stream.data());
        ASSERT_LE(length, stream.size());
        Bytes back(c.data.size() + 1);
        uLongf backLength = back.size();
        ASSERT_EQ(uncompress(back.data(), &backLength, stream.data(), length), Z_OK);
        back.resize(backLength);
        EXPECT_TRUE(back == c.data);
        EXPECT_LE(length, c.data.size() + c.data.size() / 100 + 16);
    }
}
