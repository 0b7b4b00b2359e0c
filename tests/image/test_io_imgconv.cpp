// imgconv from the shell: conversion, --info, --raw, --quality and its
// answers to files it cannot read or write, to standard output that fails,
// to closed standard descriptors and to the file-size limit.

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>

#include "image/image_io.h"
#include "tests/image/test_io_reference.h"

namespace {

// Runs the imgconv program through a shell and judges it by exit status, printed text and the
// files it leaves. SetUp writes a 40x30 RGBA picture to in.tga and keeps its bytes in `pixels`,
// the reference that lossless conversions are compared with. run() starts the tool and fills
// `output`, so a check on that text belongs before the next run. Status 0 means done, 1 a file or
// stream that failed, 2 a command line that was refused. Tests that need special descriptors or
// limits build their own shell command or fork instead of calling run().
class Imgconv : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so a tool that was not built gives
    // one clear message instead of a string of failed commands.
    void SetUp() override {
        ASSERT_TRUE(fileExists(imgconvPath())) << "build the imgconv target first";
        pixels = makePattern(40, 30, 4);
        Image image;
        setImage(image, 40, 30, FORMAT_RGBA8, pixels);
        ASSERT_TRUE(image.saveImage(dir.file("in.tga").c_str(), true, 0));
    }
    // Exit status; stdout and stderr land in `output`.
    int run(const std::string &arguments) {
        // Only the program path is quoted. The arguments go to the shell as they are, so one
        // string can hold several options and paths, but a path with a space would be split. The
        // log lies in the test's own folder and counts among its files.
        return runCapturing("'" + imgconvPath() + "' " + arguments, dir.file("log.txt"), output);
    }
    // googletest builds a new fixture object for each test, so files and output of one test do not
    // reach the next.
    TempFolder dir;
    Bytes pixels;
    std::string output;
};

TEST_F(Imgconv, ConvertsBetweenFileTypes) {
    ASSERT_EQ(run(dir.file("in.tga") + " " + dir.file("out.png")), 0) << output;
    Image png;
    ASSERT_TRUE(png.loadImage(dir.file("out.png").c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(png.format, FORMAT_RGBA8);
    // An exact comparison is fair because both TGA and PNG keep 8-bit RGBA without loss.
    EXPECT_EQ(baseLevel(png), pixels);

    // A compressed picture converts decoded, to the pixels --raw gives.
    Bytes dds(128, 0);
    // A minimal DDS header: height at byte 12, width at 16, the FourCC at 84. The other fields
    // stay zero, and the reader has to accept that.
    std::memcpy(&dds[0], "DDS ", 4);
    writeLE32(&dds[12], 4);
    writeLE32(&dds[16], 4);
    std::memcpy(&dds[84], "DXT5", 4);
    // DXT5 stores 4x4 pixels in 16 bytes, so this one block is the whole picture.
    Bytes block = makePattern(16, 1, 1, 3);
    dds.insert(dds.end(), block.begin(), block.end());
    ASSERT_TRUE(writeBytes(dir.file("c.dds"), dds));
    ASSERT_EQ(run(dir.file("c.dds") + " " + dir.file("c.png")), 0) << output;
    ASSERT_EQ(run("--raw " + dir.file("c.dds") + " " + dir.file("c.raw")), 0) << output;
    ASSERT_TRUE(png.loadImage(dir.file("c.png").c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(png.format, FORMAT_RGBA8);
    // Compares two outputs of the tool with each other: it shows that both paths decode alike, not
    // that the decoded colours are right.
    EXPECT_EQ(baseLevel(png), readBytes(dir.file("c.raw")));
}

// Each type gets what it can hold: grey becomes RGB for DDS, alpha is left
// out of JPEG and PCX files and said so, 5-6-5 words widen to bytes where
// the type has none; nothing is said when nothing is lost.
TEST_F(Imgconv, WritesWhatEachTypeHoldsAndSaysWhatItLeftOut) {
    Image grey, words, opaque;
    const Bytes greyBytes = makePattern(40, 30, 1, 5);
    setImage(grey, 40, 30, FORMAT_I8, greyBytes);
    ASSERT_TRUE(grey.saveImage(dir.file("grey.png").c_str(), true, 0));
    // Two little-endian words: 0xFFFF is white, and 0xF81F has red and blue at 31 and green at 0.
    // Widened to bytes they become 255,255,255 and 255,0,255, as the table below expects.
    setImage(words, 2, 1, FORMAT_RGB565, Bytes{0xFF, 0xFF, 0x1F, 0xF8});
    ASSERT_TRUE(words.saveImage(dir.file("w.dds").c_str(), true, 0));
    // The same colours with alpha 255 throughout. Dropping such alpha loses nothing, so the PCX
    // case made from it must stay silent, while in.tga must bring the message.
    Bytes opaqueBytes = pixels;
    for (size_t i = 3; i < opaqueBytes.size(); i += 4)
        opaqueBytes[i] = 255;
    setImage(opaque, 40, 30, FORMAT_RGBA8, opaqueBytes);
    ASSERT_TRUE(opaque.saveImage(dir.file("opaque.tga").c_str(), true, 0));
    // Takes whole RGBA pixels and copies the first three bytes of each four.
    auto rgbOf = [](const Bytes &rgba) {
        Bytes rgb;
        for (size_t i = 0; i < rgba.size(); i += 4)
            rgb.insert(rgb.end(), rgba.begin() + long(i), rgba.begin() + long(i) + 3);
        return rgb;
    };
    Bytes greyRgb;
    for (unsigned char v : greyBytes)
        greyRgb.insert(greyRgb.end(), {v, v, v});
    // The inputs named here must exist in the folder before the loop: in.tga comes from SetUp, the
    // others from the saves above.
    const struct {
        std::string in, out;
        int format;
        Bytes pixels; // empty: not compared (JPEG)
        const char *said;  // on stderr; empty: nothing
    } cases[] = {
        {"grey.png", "grey.dds", FORMAT_RGB8, greyRgb, ""},
        {"in.tga", "in.pcx", FORMAT_RGB8, rgbOf(pixels), "in.pcx: its type holds no alpha"},
        {"in.tga", "in.jpg", FORMAT_RGB8, {}, "in.jpg: its type holds no alpha"},
        {"opaque.tga", "opaque.pcx", FORMAT_RGB8, rgbOf(opaqueBytes), ""},
        {"in.tga", "in.dds", FORMAT_RGBA8, pixels, ""},
        {"w.dds", "w.png", FORMAT_RGB8, {255, 255, 255, 255, 0, 255}, ""},
        {"w.dds", "w2.dds", FORMAT_RGB565, {0xFF, 0xFF, 0x1F, 0xF8}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in + " to " + c.out);
        ASSERT_EQ(run(dir.file(c.in) + " " + dir.file(c.out)), 0) << output;
        // Silence is checked as strictly as the message: with an empty `said`, any text on stdout
        // or stderr fails the case.
        if (*c.said)
            EXPECT_NE(output.find(c.said), std::string::npos) << output;
        else
            EXPECT_EQ(output, "");
        Image back;
        ASSERT_TRUE(back.loadImage(dir.file(c.out).c_str(), true, MIPMAPS_NONE));
        EXPECT_EQ(back.format, c.format);
        // JPEG is lossy, so its case leaves the pixels empty and only the format is compared.
        if (!c.pixels.empty()) {
            EXPECT_EQ(baseLevel(back), c.pixels);
        }
    }
}

// What other programs make of imgconv's files: ImageMagick and stb_image
// (each for the types it reads) see the same pixels and alpha; PCX files
// hold no alpha and read as opaque.
TEST_F(Imgconv, OtherProgramsReadItsFilesAsMeant) {
    const bool magick = haveCommand("convert");
    // One of the two readers is enough to go on. With stb_image alone, the DDS and PCX rounds
    // check no more than the exit status.
    if (!magick && !haveStbImage()) GTEST_SKIP() << "neither ImageMagick nor stb_image is here";
    // `stb` says whether stb_image is asked to read the type, `alpha` whether the file keeps the
    // alpha of in.tga.
    const struct {
        const char *type;
        bool stb, alpha;
    } cases[] = {
        {".dds", false, true}, {".tga", true, true},  {".bmp", true, true},
        {".pcx", false, false}, {".png", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const std::string out = dir.file(std::string("out") + c.type);
        ASSERT_EQ(run(dir.file("in.tga") + " " + out), 0) << output;
        Bytes want = pixels;
        // A file without alpha reads as opaque, so the expected alpha bytes become 255 while the
        // colours stay as they were.
        if (!c.alpha)
            for (size_t i = 3; i < want.size(); i += 4)
                want[i] = 255;
        Bytes got;
        if (magick) {
            // -auto-orient: convert keeps a bottom-first TGA's rows as stored.
            const std::string ref = dir.file("ref.rgba");
            ASSERT_EQ(runCommand("convert '" + out + "' -auto-orient -depth 8 rgba:'" + ref + "'"), 0);
            EXPECT_EQ(readBytes(ref), want) << "ImageMagick";
        }
        if (c.stb && haveStbImage()) {
            ASSERT_TRUE(stbRGBA(out, got));
            EXPECT_EQ(got, want) << "stb_image";
        }
    }
}

TEST_F(Imgconv, InfoPrintsSizeFormatAndLevels) {
    ASSERT_EQ(run("--info " + dir.file("in.tga")), 0);
    // The newline is part of the search, so a longer number such as 400 would not pass for 40.
    EXPECT_NE(output.find("width: 40\n"), std::string::npos) << output;
    EXPECT_NE(output.find("height: 30\n"), std::string::npos);
    EXPECT_NE(output.find("format: RGBA, 8 bits a channel\n"), std::string::npos) << output;
    EXPECT_NE(output.find("levels: 1\n"), std::string::npos);

    Image chain;
    // 5-6-5 pixels take two bytes, hence 32 * 8 * 2 = 512 bytes of pattern.
    setImage(chain, 32, 8, FORMAT_RGB565, makePattern(32 * 8 * 2, 1, 1));
    ASSERT_TRUE(chain.createMipMaps());
    ASSERT_TRUE(chain.saveImage(dir.file("chain.dds").c_str(), true, 0));
    ASSERT_EQ(run("--info " + dir.file("chain.dds")), 0);
    EXPECT_NE(output.find("format: RGB in 16-bit 5-6-5 words\n"), std::string::npos) << output;
    // The chain halves each side down to 1: 32x8, 16x4, 8x2, 4x1, 2x1, 1x1, which makes six
    // levels.
    EXPECT_NE(output.find("levels: 6\n"), std::string::npos) << output;
}

TEST_F(Imgconv, RawWritesRedFirstBytes) {
    ASSERT_EQ(run("--raw " + dir.file("in.tga") + " " + dir.file("in.raw")), 0) << output;
    // TGA stores blue first, so equality with the RGBA bytes shows that the order was turned on
    // the way out.
    EXPECT_EQ(readBytes(dir.file("in.raw")), pixels);

    // 5-6-5 words widen to full-scale bytes.
    Image words;
    setImage(words, 2, 1, FORMAT_RGB565, Bytes{0xFF, 0xFF, 0x1F, 0xF8});
    ASSERT_TRUE(words.saveImage(dir.file("w.dds").c_str(), true, 0));
    ASSERT_EQ(run("--raw " + dir.file("w.dds") + " " + dir.file("w.raw")), 0) << output;
    EXPECT_EQ(readBytes(dir.file("w.raw")), (Bytes{255, 255, 255, 255, 0, 255}));

    // DXT1 blocks are decoded: one block of colour 0 (pure red) everywhere.
    Bytes dds(128 + 8, 0);
    std::memcpy(&dds[0], "DDS ", 4);
    writeLE32(&dds[12], 4);
    writeLE32(&dds[16], 4);
    std::memcpy(&dds[84], "DXT1", 4);
    dds[128] = 0x00;
    dds[129] = 0xF8; // c0 = red; c1 = 0; indices all 0
    ASSERT_TRUE(writeBytes(dir.file("d.dds"), dds));
    ASSERT_EQ(run("--raw " + dir.file("d.dds") + " " + dir.file("d.raw")), 0) << output;
    // The block decoder expands five bits by eight, 31 * 8 = 248, and not to the full 255 that the
    // plain 5-6-5 words above reach. The expected red is therefore 248.
    Bytes red;
    for (int i = 0; i < 16; i++)
        red.insert(red.end(), {248, 0, 0});
    EXPECT_EQ(readBytes(dir.file("d.raw")), red);
}

TEST_F(Imgconv, QualityReachesTheJpegWriter) {
    Image rgb;
    setImage(rgb, 64, 64, FORMAT_RGB8, makePattern(64, 64, 3));
    ASSERT_TRUE(rgb.saveImage(dir.file("rgb.bmp").c_str(), true, 0));
    ASSERT_EQ(run("--quality 10 " + dir.file("rgb.bmp") + " " + dir.file("low.jpg")), 0) << output;
    // Here the option follows the file names, in the run before it precedes them: both orders must
    // work.
    ASSERT_EQ(run(dir.file("rgb.bmp") + " " + dir.file("high.jpg") + " --quality 98"), 0) << output;
    // The factor of two leaves a wide margin, so the check does not hang on exact JPEG sizes, yet
    // fails if the quality is ignored and both files come out alike.
    EXPECT_LT(readBytes(dir.file("low.jpg")).size() * 2, readBytes(dir.file("high.jpg")).size());
    EXPECT_EQ(run("--quality abc " + dir.file("rgb.bmp") + " " + dir.file("x.jpg")), 2);
}

TEST_F(Imgconv, FailuresSayWhatAndExitWithOne) {
    struct Case {
        std::string arguments;
        std::string message;
    };
    ASSERT_TRUE(writeBytes(dir.file("broken.png"), Bytes{1, 2, 3}));
    // Opening a FIFO normally waits for the other end, and nobody opens it here. The tool must
    // refuse it, both as input and as output, or the test would hang.
    ASSERT_EQ(mkfifo(dir.file("pipe.png").c_str(), 0600), 0);
    // Each reader's files cut in half, and layouts the readers do not take.
    Image picture;
    setImage(picture, 40, 30, FORMAT_RGB8, makePattern(40, 30, 3));
    std::vector<Case> cases;
    for (const char *type : {".dds", ".tga", ".bmp", ".pcx", ".png", ".jpg"}) {
        const std::string whole = dir.file(std::string("whole") + type),
                          cut = dir.file(std::string("cut") + type);
        ASSERT_TRUE(picture.saveImage(whole.c_str(), true, 90));
        const Bytes bytes = readBytes(whole);
        // Half of each file keeps its start intact, so the type is still recognised and the
        // message must be about the length.
        ASSERT_TRUE(writeBytes(cut, Bytes(bytes.begin(), bytes.begin() + long(bytes.size() / 2))));
        cases.push_back({"--info " + cut, "cannot read " + cut + ": cut short"});
    }
    // Copies of sound files, each changed in just the fields its case is about, so that nothing
    // else can be the reason for the refusal.
    Bytes fourCC = readBytes(dir.file("whole.dds")), deep = readBytes(dir.file("whole.tga")),
          planes = readBytes(dir.file("whole.pcx")), bits = readBytes(dir.file("whole.bmp"));
    // The bit count at byte 88 is cleared as well, leaving the unknown FourCC as the only
    // description of the pixels.
    std::memcpy(&fourCC[84], "ATI3", 4);
    writeLE32(&fourCC[88], 0);
    deep[16] = 15;
    // Byte 3 holds the bits per pixel in a plane and byte 65 the number of planes; together they
    // give the message "2-bit pixels in 1 plane".
    planes[3] = 2;
    planes[65] = 1;
    bits[28] = 2;
    ASSERT_TRUE(writeBytes(dir.file("fourcc.dds"), fourCC));
    ASSERT_TRUE(writeBytes(dir.file("deep.tga"), deep));
    ASSERT_TRUE(writeBytes(dir.file("planes.pcx"), planes));
    ASSERT_TRUE(writeBytes(dir.file("bits.bmp"), bits));
    // PNG bytes under a .tga name: the message must name the kind found in the contents as well as
    // the one the name promises.
    ASSERT_TRUE(writeBytes(dir.file("png.tga"), readBytes(dir.file("whole.png"))));
    // in.gif is never created, yet its case expects "unknown file type": the extension has to be
    // judged before the missing file is reported.
    const Case more[] = {
        {"--info " + dir.file("missing.tga"), "cannot read " + dir.file("missing.tga") + ": No such file"},
        {"--info " + dir.file("broken.png"), "broken.png: not a picture of any known kind"},
        {"--info " + dir.file("png.tga"), "png.tga: it holds a PNG picture, not a TGA one"},
        {"--info " + dir.file("fourcc.dds"), "the DDS reader does not take: the FourCC \"ATI3\""},
        {"--info " + dir.file("deep.tga"), "the TGA reader does not take: 15-bit pixels"},
        {"--info " + dir.file("planes.pcx"), "the PCX reader does not take: 2-bit pixels in 1 plane"},
        {"--info " + dir.file("bits.bmp"), "the BMP reader does not take: 2-bit pixels"},
        {"--info " + dir.file("in.gif"), "unknown file type"},
        {dir.file("in.tga") + " " + dir.file("out.xyz"), "unknown file type"},
        {dir.file("in.tga") + " /nonexistent/dir/out.png",
         "cannot create /nonexistent/dir/out.png: No such file or directory"},
        {"--raw " + dir.file("in.tga") + " " + dir.file("no/folder/out.raw"),
         "cannot create " + dir.file("no/folder/out.raw") + ": No such file or directory"},
        {dir.file("in.tga") + " " + dir.file("pipe.png"), "cannot create " + dir.file("pipe.png") + ": not a regular file"},
        {"--info " + dir.file("pipe.png"), "cannot read " + dir.file("pipe.png") + ": not a regular file"},
    };
    cases.insert(cases.end(), std::begin(more), std::end(more));
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.arguments), 1) << c.arguments;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.arguments << ": " << output;
        // Messages are for users, so the names of the format constants must not show up in them.
        EXPECT_EQ(output.find("FORMAT_"), std::string::npos) << output;
    }
    EXPECT_EQ(run(""), 2);
    EXPECT_NE(output.find("usage"), std::string::npos);
}

// The version of project(), from the build's cache.
std::string projectVersion() {
    // Reading the version from the build cache saves a second copy of the number here, which would
    // have to be kept in step.
    const Bytes cache = readBytes(std::string(SHADOWFOG_BINARY_DIR) + "/CMakeCache.txt");
    const std::string text(cache.begin(), cache.end());
    const std::string key = "CMAKE_PROJECT_VERSION:STATIC=";
    const size_t at = text.find(key);
    if (at == std::string::npos) return "";
    // The length runs from the end of the key to the line's end: for a value of 1.2.3 that is 5.
    // Without a final newline the count is huge, and substr stops at the end of the text.
    return text.substr(at + key.size(), text.find('\n', at) - at - key.size());
}

TEST_F(Imgconv, HelpAndVersionOnStdout) {
    ASSERT_EQ(run("--help"), 0) << output;
    for (const char *text : {"imgconv [--quality N] IN OUT", "imgconv --info FILE", "imgconv --raw IN OUT",
                             "--quality N", "--info FILE", "--raw", "--version", "Exit status:", ".jpeg"})
        EXPECT_NE(output.find(text), std::string::npos) << text << " not in\n" << output;
    EXPECT_EQ(output.find("--completion"), std::string::npos) << "a hidden option is listed";

    const std::string version = projectVersion();
    ASSERT_FALSE(version.empty());
    ASSERT_EQ(run("--version"), 0);
    // The whole output is compared, and it includes stderr, so a stray warning would fail this
    // too.
    EXPECT_EQ(output, "imgconv " + version + "\n");

    // help2man reads these: a stdout that takes nothing is a failure.
    for (const char *option : {"--help", "--version", "--completion bash"})
        EXPECT_EQ(runCommand("'" + imgconvPath() + "' " + option + " >/dev/full 2>/dev/null"), 1)
            << option;
}

TEST_F(Imgconv, BadCommandLinesExitWithTwoAndTouchNothing) {
    const std::string in = dir.file("in.tga"), out = dir.file("out.png");
    // Unlike the failures that exit with 1, these are wrong whatever the files hold: too few or
    // too many names, a quality out of range or not a number, options that clash or are unknown.
    const std::string cases[] = {
        "",
        in,
        "--info " + in + " " + out,
        "--info",
        in + " " + out + " " + dir.file("third.png"),
        "--quality 101 " + in + " " + out,
        "--quality -1 " + in + " " + out,
        "--quality abc " + in + " " + out,
        "--info " + in + " --raw",
        "--bogus " + in + " " + out,
        "--completion ksh",
    };
    for (const std::string &arguments : cases) {
        EXPECT_EQ(run(arguments), 2) << arguments;
        // rfind with position 0 can match only at the start, so the message must be the first
        // thing printed.
        EXPECT_EQ(output.rfind("imgconv: ", 0), 0u) << arguments << ": " << output;
        EXPECT_NE(output.find("see imgconv --help"), std::string::npos) << arguments;
    }
    // Several of the refused commands named this output, so its absence shows that the arguments
    // are checked before a file is created.
    EXPECT_FALSE(fileExists(out));
    // A name that begins with a dash, after --.
    ASSERT_EQ(run("-- " + in + " " + dir.file("-dash.png")), 0) << output;
    EXPECT_TRUE(fileExists(dir.file("-dash.png")));
}

// Runs imgconv --info on `path` with stdout a pipe whose reader has gone and
// stderr into `log`; the exit status, -1 when a signal ended it.
int infoIntoClosedPipe(const std::string &path, const std::string &log) {
    int ends[2];
    if (pipe(ends) != 0) return -2;
    // Closed before the fork, so neither process holds a read end and the tool's first write to
    // the pipe must fail.
    close(ends[0]);
    const std::string tool = imgconvPath();
    const pid_t pid = fork();
    if (pid == 0) {
        const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(ends[1], 1);
        dup2(err, 2);
        // An ignored signal stays ignored across exec. With the default restored, a tool that does
        // nothing about SIGPIPE is killed and the caller gets -1.
        signal(SIGPIPE, SIG_DFL); // as a shell would start it
        execl(tool.c_str(), tool.c_str(), "--info", path.c_str(), static_cast<char *>(nullptr));
        // Reached only when exec fails. _exit skips the exit handlers and buffered output copied
        // from the test process, and 127 cannot be taken for the expected 1.
        _exit(127);
    }
    close(ends[1]);
    int status = 0;
    // -2 marks a failure of the helper itself, apart from exit statuses, which are 0 to 255, and
    // from -1 for a signal.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Imgconv, InfoThatCannotBeWrittenIsAFailure) {
    const std::string in = dir.file("in.tga");
    // Each write to /dev/full fails with "no space left", which stands in for a full disk. stderr
    // goes to a file of its own so the message can still be read.
    EXPECT_EQ(runCommand("'" + imgconvPath() + "' --info " + in + " >/dev/full 2>" + dir.file("e")), 1);
    Bytes text = readBytes(dir.file("e"));
    EXPECT_NE(std::string(text.begin(), text.end()).find("standard output: No space left"),
              std::string::npos);

    // 1 and not -1: the tool has to live through the broken pipe and report it.
    EXPECT_EQ(infoIntoClosedPipe(in, dir.file("e")), 1);
    text = readBytes(dir.file("e"));
    EXPECT_NE(std::string(text.begin(), text.end()).find("standard output: Broken pipe"),
              std::string::npos);
}

TEST_F(Imgconv, ClosedStandardDescriptorsLeaveFilesAlone) {
    // Started with stdout closed, --info writes into nothing, not into the
    // image it opened; with all three closed, the converted file is whole.
    EXPECT_EQ(runCommand("'" + imgconvPath() + "' --info " + dir.file("in.tga") + " >&-"), 0);
    const std::string out = dir.file("closed.png");
    ASSERT_EQ(runCommand("'" + imgconvPath() + "' " + dir.file("in.tga") + " " + out +
                         " <&- >&- 2>&-"),
              0);
    Image png;
    ASSERT_TRUE(png.loadImage(out.c_str(), true, MIPMAPS_NONE));
    // Anything printed into a descriptor that the output file had taken over would damage the PNG;
    // equal pixels rule that out.
    EXPECT_EQ(baseLevel(png), pixels);
}

TEST_F(Imgconv, FileSizeLimitIsAMessageNotAKill) {
    // 8 blocks of 512 bytes: far less than the converted picture needs.
    Image big;
    // 256 * 256 * 4 = 262144 bytes of pixels against a limit of 4096.
    setImage(big, 256, 256, FORMAT_RGBA8, makePattern(256, 256, 4));
    ASSERT_TRUE(big.saveImage(dir.file("big.tga").c_str(), true, 0));
    for (const char *target : {"out.png", "out.bmp"}) {
        // The limit has to be set in the same shell before the tool starts, which run() cannot do
        // because it puts the program first. Passing the limit raises SIGXFSZ, which kills by
        // default; only a process that ignores or handles it sees the write fail with "File too
        // large".
        const std::string command = "ulimit -f 8; '" + imgconvPath() + "' " + dir.file("big.tga") +
                                    " " + dir.file(target);
        EXPECT_EQ(runCapturing(command, dir.file("log.txt"), output), 1) << target;
        EXPECT_NE(output.find("File too large"), std::string::npos) << output;
    }
    // Nothing but the inputs and the log: no temporary left behind.
    std::vector<std::string> left;
    // If the folder cannot be opened the list stays empty and the comparison below fails, so the
    // check cannot pass unseen.
    if (DIR *folder = opendir(dir.path.c_str())) {
        while (dirent *entry = readdir(folder))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                left.push_back(entry->d_name);
        closedir(folder);
    }
    // readdir gives names in no fixed order.
    std::sort(left.begin(), left.end());
    // out.png and out.bmp are missing from the list on purpose: a conversion that fails half way
    // must not leave a partial target either.
    EXPECT_EQ(left, (std::vector<std::string>{"big.tga", "in.tga", "log.txt"}));
}

} // namespace
