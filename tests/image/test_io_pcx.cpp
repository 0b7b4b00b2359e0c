// PCX pictures of one bit per pixel, and every layout the reader takes cut
// short: refused or whole, never a read or write outside the buffers. The
// run-length decoder's loops against a reading code by code, and planes of
// odd widths and padded rows against the planes written.

#include <gtest/gtest.h>

#include <algorithm>

#include "image/image_io.h"
#include "image/pcx_runs.h"
#include "tests/image/test_io_reference.h"

namespace {

// The 128-byte header of a run-length encoded version 5 PCX file.
Bytes pcxHeader(int bitsPerPixel, int planes, int width, int height, size_t bytesPerLine) {
    Bytes file(128, 0);
    file[0] = 10;
    file[1] = 5;
    file[2] = 1;
    file[3] = uint8_t(bitsPerPixel);
    writeLE16(&file[8], unsigned(width - 1));
    writeLE16(&file[10], unsigned(height - 1));
    file[65] = uint8_t(planes);
    writeLE16(&file[66], unsigned(bytesPerLine));
    return file;
}

// A PCX file of 1-bit rows (each `bytesPerLine` long, literal bytes only
// where they can be, runs of one otherwise).
Bytes monochromePcx(int width, const std::vector<Bytes> &rows, const Bytes &palette) {
    const size_t bytesPerLine = (size_t(width) + 15) / 16 * 2;
    Bytes file = pcxHeader(1, 1, width, int(rows.size()), bytesPerLine);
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

// Run-length codes that a writer might make of `bytes`: each run split at
// `longest` (at most 63) and coded as a run when it has at least `shortest`
// bytes or its value needs it (0xC0 and above); `empty` runs of nothing
// (0xC0, then a value) put before every n-th code.
Bytes runLengthCodes(const Bytes &bytes, int shortest, int longest, int empty) {
    Bytes codes;
    for (size_t i = 0, n = 0; i < bytes.size(); n++) {
        size_t run = 1;
        while (i + run < bytes.size() && bytes[i + run] == bytes[i] && run < size_t(longest))
            run++;
        if (empty && n % size_t(empty) == 0) codes.insert(codes.end(), {0xC0, uint8_t(n)});
        if (run >= size_t(shortest) || bytes[i] >= 0xC0)
            codes.insert(codes.end(), {uint8_t(0xC0 + run), bytes[i]});
        else
            codes.insert(codes.end(), bytes.begin() + long(i), bytes.begin() + long(i + run));
        i += run;
    }
    return codes;
}

// The codes read one at a time: what they give before the data ends (a
// run's code without its value gives nothing).
Bytes runLengthDecode(const Bytes &codes) {
    Bytes bytes;
    for (size_t i = 0; i < codes.size(); i++) {
        if (codes[i] < 0xC0) {
            bytes.push_back(codes[i]);
        } else if (i + 1 < codes.size()) {
            bytes.insert(bytes.end(), size_t(codes[i] - 0xC0), codes[i + 1]);
            i++;
        }
    }
    return bytes;
}

// Where the first run at or after `from` starts, just past its code.
size_t pastRunCode(const Bytes &codes, size_t from) {
    size_t i = 0;
    while (i < codes.size() && (i < from || codes[i] < 0xC0))
        i += codes[i] < 0xC0 ? 1 : 2;
    return std::min(i + 1, codes.size());
}

// Picture bytes of a kind: noisy ramps with runs of one to three (as in
// photos), long runs of few values, bytes from the whole range, or stretches
// of long runs between stretches of short ones.
Bytes runBytes(int kind, size_t size) {
    Bytes bytes(size);
    uint32_t state = uint32_t(kind) + 7;
    for (size_t i = 0; i < size; i++) {
        state = state * 1664525u + 1013904223u;
        if (kind == 0)
            bytes[i] = uint8_t(i / 4 + (state >> 29));
        else if (kind == 1)
            bytes[i] = uint8_t((i / (1 + (i / 97) % 150)) % 3 * 0x61);
        else if (kind == 2)
            bytes[i] = uint8_t(state >> 24);
        else
            bytes[i] =
                i % (200 + i / 2000) < 120 ? uint8_t(i / 40 * 37) : uint8_t(i / 2 + (state >> 31));
    }
    return bytes;
}

// Every loop of the run-length decoder gives what the codes say, in batches
// of every size (0: sizes that change from batch to batch), with runs
// carried across batches, never writing past the slack after a batch, and
// stopping where data cut short ends.
TEST(PcxRuns, EveryKernelDecodesAsTheCodesSay) {
    struct Case {
        const char *name;
        int kind, shortest, longest, empty;
    };
    const Case cases[] = {
        {"short runs", 0, 2, 63, 0},      {"literals and escapes", 0, 64, 63, 0},
        {"long runs", 1, 2, 63, 0},       {"long runs split at 17", 1, 2, 17, 0},
        {"runs of one", 2, 1, 63, 0},     {"any bytes", 2, 2, 63, 0},
        {"runs of nothing", 0, 2, 63, 5}, {"long and short runs", 3, 2, 63, 0},
    };
    std::vector<PcxKernels> kernels = {PcxKernels::PORTABLE};
    if (pcxKernels() == PcxKernels::AVX2) kernels.push_back(PcxKernels::AVX2);
    const size_t batches[] = {1, 7, 64, 127, 1000, 4099, 70000, 0};
    const size_t GUARD = 256; // bytes after the slack, which must stay as they are
    for (const Case &c : cases) {
        const Bytes picture = runBytes(c.kind, 50000);
        const Bytes codes = runLengthCodes(picture, c.shortest, c.longest, c.empty);
        for (size_t cut : {codes.size(), codes.size() - 1, codes.size() * 2 / 3,
                           pastRunCode(codes, codes.size() / 2)}) {
            // What the codes before the cut give; a run's code without its
            // value gives nothing.
            Bytes whole = runLengthDecode(Bytes(codes.begin(), codes.begin() + long(cut)));
            for (PcxKernels k : kernels)
                for (size_t batch : batches) {
                    SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(cut) + " of " +
                                 std::to_string(codes.size()) + " bytes, AVX2 " +
                                 std::to_string(k == PcxKernels::AVX2) + ", batches of " +
                                 std::to_string(batch));
                    PcxRunDecoder runs{codes.data(), codes.data() + cut, k};
                    Bytes got;
                    for (uint32_t state = 1; got.size() < picture.size();) {
                        state = state * 1664525u + 1013904223u;
                        size_t n = std::min(batch ? batch : 1 + (state >> 8) % 999,
                                            picture.size() - got.size());
                        Bytes lines(n + PCX_FILL_SLACK + GUARD, 0xA5);
                        size_t done = runs.fill(lines.data(), n);
                        ASSERT_EQ(done, std::min(n, whole.size() - got.size()));
                        ASSERT_EQ(Bytes(lines.end() - long(GUARD), lines.end()), Bytes(GUARD, 0xA5))
                            << "written past the slack at " << got.size();
                        got.insert(got.end(), lines.begin(), lines.begin() + long(done));
                        if (done < n) break;
                    }
                    EXPECT_TRUE(std::equal(got.begin(), got.end(), whole.begin()));
                }
        }
    }
}

// Pictures of three and four 8-bit planes, of widths about the sizes the
// planes are interleaved in, rows padded or not, with runs that cross rows:
// each pixel takes its plane bytes, red and blue swapped when asked.
TEST(PcxPlanes, OddWidthsAndPaddedRowsReadAsTheirPlanes) {
    TempFolder dir;
    const std::string path = dir.file("planes.pcx");
    for (int planes : {3, 4})
        for (int width : {1, 15, 16, 17, 31, 32, 33, 77, 200})
            for (int padding : {0, 1, 6}) {
                SCOPED_TRACE(std::to_string(planes) + " planes, " + std::to_string(width) +
                             " wide, " + std::to_string(padding) + " bytes of padding");
                const int height = 5;
                const size_t lineBytes = size_t(width + padding);
                Bytes data = runBytes(0, lineBytes * size_t(planes) * size_t(height));
                Bytes file = pcxHeader(8, planes, width, height, lineBytes);
                Bytes codes = runLengthCodes(data, 2, 63, 0);
                file.insert(file.end(), codes.begin(), codes.end());
                ASSERT_TRUE(writeBytes(path, file));
                for (bool rgbOrder : {true, false}) {
                    Bytes expected;
                    for (int y = 0; y < height; y++)
                        for (int x = 0; x < width; x++)
                            for (int c = 0; c < planes; c++) {
                                int plane = !rgbOrder && c < 3 ? 2 - c : c;
                                expected.push_back(
                                    data[(size_t(y) * size_t(planes) + size_t(plane)) * lineBytes +
                                         size_t(x)]);
                            }
                    Image image;
                    ASSERT_TRUE(image.loadImage(path.c_str(), rgbOrder, MIPMAPS_NONE));
                    EXPECT_EQ(image.format, planes == 4 ? FORMAT_RGBA8 : FORMAT_RGB8);
                    EXPECT_EQ(baseLevel(image), expected) << "rgb order " << rgbOrder;
                }
            }
}

} // namespace
