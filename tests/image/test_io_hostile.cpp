// Truncated, corrupt and hostile files: a clean refusal or a valid image,
// never a crash; and the variants of the formats that readers meet in the
// wild.

#include <gtest/gtest.h>

#include "image/image_io.h"
#include "tests/image/test_io_util.h"

namespace {

// The image tests keep their files beside their sources.
std::string dataDir() { return SHADOWFOG_IMAGE_TEST_DATA; }

// A loaded image must be consistent enough to use.
::testing::AssertionResult isValidImage(const Image &image) {
    if (!image.pixels) return ::testing::AssertionFailure() << "no pixels";
    if (!isImageSizeAllowed(image.width, image.height))
        return ::testing::AssertionFailure() << image.width << "x" << image.height;
    if (!isKnownFormat(image.format))
        return ::testing::AssertionFailure() << "format " << image.format;
    if (image.nMipMaps < 1 || image.nMipMaps > image.computeMipMapCount())
        return ::testing::AssertionFailure() << image.nMipMaps << " levels";
    return ::testing::AssertionSuccess();
}

// Loads `path` with every mip-map mode; true when any load succeeded.
bool loadsCleanly(const std::string &path) {
    bool any = false;
    for (int mode : {MIPMAPS_NONE, MIPMAPS_GENERATE}) {
        Image image;
        bool ok = image.loadImage(path.c_str(), mode == MIPMAPS_NONE, mode);
        if (ok) {
            EXPECT_TRUE(isValidImage(image)) << path;
        }
        any = any || ok;
    }
    return any;
}

// A sound file of each type, written by this library.
struct Sample {
    const char *extension;
    int format;
    size_t header; // bytes of header fields worth corrupting
};
// 24 pixels wide: the bitmap rows need no padding, which a reader may let a
// file's end lack.
const Sample SAMPLES[] = {
    {".tga", FORMAT_RGBA8, 18}, {".bmp", FORMAT_RGB8, 54},    {".pcx", FORMAT_RGB8, 128},
    {".pcx", FORMAT_I8, 128},   {".dds", FORMAT_RGB565, 128}, {".png", FORMAT_RGBA8, 64},
    {".jpg", FORMAT_RGB8, 200},
};

Bytes makeSample(const TempFolder &dir, const Sample &s) {
    Image image;
    Bytes pixels = makePattern(int(baseLevelSize(24, 17, s.format)), 1, 1, 5);
    setImage(image, 24, 17, s.format, pixels);
    std::string path = dir.file(std::string("sample") + s.extension);
    EXPECT_TRUE(image.saveImage(path.c_str(), true, 90));
    return readBytes(path);
}

uint32_t nextRandom(uint32_t &state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Values a hostile header puts into a field.
const uint32_t HOSTILE_VALUES[] = {0,          1,          0x7F,      0x80,   0xFF,
                                   0x100,      0x4001,     0x7FFF,    0xFFFF, 0x10000,
                                   0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

TEST(HostileFiles, TruncatedFilesAreRefused) {
    TempFolder dir;
    for (const Sample &s : SAMPLES) {
        SCOPED_TRACE(s.extension);
        Bytes file = makeSample(dir, s);
        ASSERT_FALSE(file.empty());
        std::string path = dir.file(std::string("cut") + s.extension);
        for (size_t length :
             {size_t(0), size_t(1), size_t(8), size_t(17), size_t(18), size_t(53), size_t(54),
              size_t(127), size_t(128), size_t(200), file.size() / 2, file.size() - 1}) {
            if (length >= file.size()) continue;
            SCOPED_TRACE(length);
            ASSERT_TRUE(writeBytes(path, Bytes(file.begin(), file.begin() + long(length))));
            EXPECT_FALSE(loadsCleanly(path));
        }
    }
}

TEST(HostileFiles, CorruptHeadersAndBytes) {
    TempFolder dir;
    uint32_t state = 12345;
    for (const Sample &s : SAMPLES) {
        SCOPED_TRACE(s.extension);
        Bytes file = makeSample(dir, s);
        std::string path = dir.file(std::string("bad") + s.extension);
        // Every header field of 1, 2 or 4 bytes set to every hostile value.
        size_t headerBytes = std::min(file.size(), s.header);
        for (size_t at = 0; at < headerBytes; at++)
            for (int width : {1, 2, 4}) {
                if (at + size_t(width) > file.size()) continue;
                for (uint32_t v : HOSTILE_VALUES) {
                    Bytes bad = file;
                    for (int i = 0; i < width; i++)
                        bad[at + size_t(i)] = uint8_t(v >> (8 * i));
                    ASSERT_TRUE(writeBytes(path, bad));
                    Image image;
                    if (image.loadImage(path.c_str(), true, MIPMAPS_NONE)) {
                        ASSERT_TRUE(isValidImage(image)) << "offset " << at << " value " << v;
                    }
                }
            }
        // Random damage anywhere in the file.
        for (int round = 0; round < 300; round++) {
            Bytes bad = file;
            int flips = 1 + int(nextRandom(state) % 8);
            for (int i = 0; i < flips; i++)
                bad[nextRandom(state) % bad.size()] = uint8_t(nextRandom(state));
            ASSERT_TRUE(writeBytes(path, bad));
            loadsCleanly(path);
        }
    }
}

// imgconv --info ends every file with its size or a message, exit 0 or 1.
// A sanitizer's report starts otherwise, so it fails the check.
::testing::AssertionResult imgconvAnswers(const std::string &tool, const std::string &path,
                                          const TempFolder &dir) {
    std::string output;
    int status = runCapturing("ASAN_OPTIONS=detect_leaks=0 '" + tool + "' --info '" + path + "'",
                              dir.file("info.log"), output);
    bool answered = (status == 0 && output.find("\nwidth: ") != std::string::npos) ||
                    (status == 1 && output.rfind("imgconv: ", 0) == 0);
    if (answered) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << ": exit " << status << ", said: " << output;
}

class HostileFileTool : public ::testing::TestWithParam<const char *> {};

TEST_P(HostileFileTool, ImgconvAnswersEveryFile) {
    const std::string tool = imgconvPath(GetParam());
    ASSERT_TRUE(fileExists(tool)) << "build the " << GetParam() << " target first";
    TempFolder dir;
    for (const Sample &s : SAMPLES) {
        Bytes file = makeSample(dir, s);
        for (size_t length :
             {size_t(0), size_t(10), file.size() / 3, file.size() - 1, file.size()}) {
            Bytes bad(file.begin(), file.begin() + long(length));
            if (bad.size() > 20) bad[12] ^= 0x40; // a size field in most of the headers
            std::string path = dir.file("h" + std::to_string(length) + s.extension);
            ASSERT_TRUE(writeBytes(path, bad));
            EXPECT_TRUE(imgconvAnswers(tool, path, dir));
        }
    }
    // The stored collection: one folder of hostile files of every type, and
    // every input that ever broke a reader.
    size_t count = 0;
    for (const char *folder : {"/regressions", "/hostile"})
        for (const std::string &path : listFiles(dataDir() + folder)) {
            EXPECT_TRUE(imgconvAnswers(tool, path, dir));
            count++;
        }
    EXPECT_GT(count, 0u);
}

// The plain tool, and the same under AddressSanitizer and
// UndefinedBehaviorSanitizer.
INSTANTIATE_TEST_SUITE_P(Tools, HostileFileTool, ::testing::Values("imgconv", "imgconv_sanitized"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param);
                         });

// Inputs that once broke a reader, and stored hostile files. Every reader
// closes its file, also when the codec library gives up half way.
TEST(HostileFiles, StoredFilesLoadCleanly) {
    size_t count = 0;
    size_t openFiles = listFiles("/proc/self/fd").size();
    for (const char *folder : {"/regressions", "/hostile"})
        for (const std::string &path : listFiles(dataDir() + folder)) {
            SCOPED_TRACE(path);
            loadsCleanly(path);
            EXPECT_EQ(listFiles("/proc/self/fd").size(), openFiles);
            count++;
        }
    EXPECT_GT(count, 0u) << "no files under " << dataDir();
}

// Peak resident memory of this process in KiB, -1 when unknown.
long peakMemoryKiB() {
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atol(line + 6);
    std::fclose(status);
    return kib;
}

// Memory that loading `path` (every mip-map mode) takes at its peak, in KiB,
// measured in a child process so that nothing else counts.
long loadPeakKiB(const std::string &path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        long before = peakMemoryKiB();
        for (int mode : {MIPMAPS_NONE, MIPMAPS_GENERATE}) {
            Image image;
            image.loadImage(path.c_str(), true, mode);
        }
        long growth = before < 0 ? -1 : peakMemoryKiB() - before;
        _exit(write(pipeEnds[1], &growth, sizeof growth) == sizeof growth ? 0 : 1);
    }
    close(pipeEnds[1]);
    long growth = -1;
    if (child < 0 || read(pipeEnds[0], &growth, sizeof growth) != sizeof growth) growth = -1;
    close(pipeEnds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return growth;
}

// A few bytes of file never make a reader (or its codec library) allocate
// for what a header merely claims.
TEST(HostileFiles, StoredFilesLoadInLittleMemory) {
    const long LIMIT_KIB = 64 * 1024;
    for (const char *folder : {"/regressions", "/hostile"})
        for (const std::string &path : listFiles(dataDir() + folder)) {
            long growth = loadPeakKiB(path);
            ASSERT_GE(growth, 0) << path;
            EXPECT_LT(growth, LIMIT_KIB) << path;
        }
}

TEST(HostileFiles, SizeLimitOnASide) {
    TempFolder dir;
    for (int width : {16384, 16385}) {
        Bytes file(128 + size_t(width) * 3, 0);
        std::memcpy(&file[0], "DDS ", 4);
        writeLE32(&file[12], 1);
        writeLE32(&file[16], uint32_t(width));
        writeLE32(&file[88], 24);
        std::string path = dir.file("wide.dds");
        ASSERT_TRUE(writeBytes(path, file));
        Image image;
        EXPECT_EQ(image.loadImage(path.c_str(), true, MIPMAPS_NONE), width <= MAX_IMAGE_SIZE);
    }
}

// The libraries' own fatal errors come back as false instead of ending the
// process.
TEST(HostileFiles, CodecErrorsReturnFalse) {
    TempFolder dir;
    Bytes jpeg = makeSample(dir, SAMPLES[6]);
    std::string path = dir.file("fatal.jpg");
    // Sample precision 12 in the frame header: the library refuses the file.
    for (size_t i = 2; i + 4 < jpeg.size(); i++)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 4] = 12;
            break;
        }
    ASSERT_TRUE(writeBytes(path, jpeg));
    Image image;
    EXPECT_FALSE(image.loadImage(path.c_str(), true, MIPMAPS_NONE));

    Bytes png = makeSample(dir, SAMPLES[5]);
    png[20] ^= 1; // inside IHDR: its CRC no longer matches
    path = dir.file("crc.png");
    ASSERT_TRUE(writeBytes(path, png));
    EXPECT_FALSE(image.loadImage(path.c_str(), true, MIPMAPS_NONE));
}

// Layouts the simple readers would get wrong: top-down bitmaps, TGA files
// with their origin at the top, an ID field and a short colour map.
TEST(WildFiles, TopFirstRowOrders) {
    TempFolder dir;
    Bytes pixels = makePattern(7, 5, 3);
    Image image;
    setImage(image, 7, 5, FORMAT_RGB8, pixels);
    for (const char *ext : {".bmp", ".tga"}) {
        SCOPED_TRACE(ext);
        std::string path = dir.file(std::string("flip") + ext);
        ASSERT_TRUE(image.saveImage(path.c_str(), true, 0));
        Bytes file = readBytes(path);
        bool bmp = std::string(ext) == ".bmp";
        size_t start = bmp ? 54 : 18, stride = bmp ? 24 : 21;
        Bytes flipped = file;
        for (size_t y = 0; y < 5; y++)
            std::memcpy(&flipped[start + y * stride], &file[start + (4 - y) * stride], stride);
        if (bmp)
            writeLE32(&flipped[22], uint32_t(-5));
        else
            flipped[17] = 0x20;
        ASSERT_TRUE(writeBytes(path, flipped));
        Image loaded;
        ASSERT_TRUE(loaded.loadImage(path.c_str(), true, MIPMAPS_NONE));
        EXPECT_EQ(loaded.height, 5);
        EXPECT_EQ(baseLevel(loaded), pixels);
    }
}

TEST(WildFiles, TgaIdFieldShortColourMapAndGrey) {
    TempFolder dir;
    // 3x2 colour-mapped, ID "hi", a map of 3 entries starting at index 1.
    Bytes tga = {
        2, 1, 1,    1,   0,   3, 0, 24,  0, 0,   0, 0,   3, 0, 2,
        0, 8, 0x20, 'h', 'i', 0, 0, 255, 0, 255, 0, 255, 0, 0, // red, green, blue (stored B, G, R)
        1, 2, 3,    3,   2,   1};
    std::string path = dir.file("mapped.tga");
    ASSERT_TRUE(writeBytes(path, tga));
    Image image;
    ASSERT_TRUE(image.loadImage(path.c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(image.format, FORMAT_RGB8);
    EXPECT_EQ(baseLevel(image),
              (Bytes{255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0}));

    // Type 3: grey, no colour map.
    Bytes grey = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 8, 0, 10, 20, 30, 40};
    path = dir.file("grey.tga");
    ASSERT_TRUE(writeBytes(path, grey));
    ASSERT_TRUE(image.loadImage(path.c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(image.format, FORMAT_I8);
    EXPECT_EQ(baseLevel(image), (Bytes{30, 40, 10, 20}));
}

TEST(WildFiles, DepthsAndCompressionsThatAreRefused) {
    TempFolder dir;
    Image image;
    setImage(image, 4, 4, FORMAT_RGB8, makePattern(4, 4, 3));
    std::string path = dir.file("x.tga");
    ASSERT_TRUE(image.saveImage(path.c_str(), true, 0));
    Bytes tga = readBytes(path);
    tga[16] = 15;
    ASSERT_TRUE(writeBytes(path, tga));
    EXPECT_FALSE(image.loadImage(path.c_str(), true, MIPMAPS_NONE)) << "TGA of depth 15";

    Image grey;
    setImage(grey, 4, 4, FORMAT_I8, makePattern(4, 4, 1));
    path = dir.file("x.bmp");
    ASSERT_TRUE(grey.saveImage(path.c_str(), true, 0));
    Bytes bmp = readBytes(path);
    bmp[30] = 4; // JPEG inside
    ASSERT_TRUE(writeBytes(path, bmp));
    EXPECT_FALSE(image.loadImage(path.c_str(), true, MIPMAPS_NONE)) << "JPEG bitmap";
}

// The 16-bit TGA pixel: 5-5-5 times 8, alpha from the top bit.
TEST(WildFiles, Tga16) {
    TempFolder dir;
    Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 16, 0};
    for (unsigned v : {0x801Fu, 0x7C00u}) {
        tga.push_back(uint8_t(v));
        tga.push_back(uint8_t(v >> 8));
    }
    std::string path = dir.file("x16.tga");
    ASSERT_TRUE(writeBytes(path, tga));
    Image image;
    ASSERT_TRUE(image.loadImage(path.c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(image.format, FORMAT_RGBA8);
    EXPECT_EQ(baseLevel(image), (Bytes{0, 0, 248, 255, 248, 0, 0, 0}));
}

} // namespace
