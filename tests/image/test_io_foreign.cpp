// Files written by other programs (ImageMagick's convert, netpbm) decode to
// the pixels those programs decode them to.

#include <gtest/gtest.h>

#include "image/image_io.h"
#include "tests/image/test_io_util.h"

namespace {

// CVT spells this size out again as 37x23 and the block rewriting test counts 10 x 6 blocks from
// it, so all three must change together. A 24-bit row is 111 bytes, which BMP pads to 112, and the
// last DXT column and row hold only 1 and 3 pixels of the picture.
const int W = 37, H = 23; // odd sizes: row padding, partial DXT blocks

// One row of the table that DecodeLikeTheirWriters walks: make produces the file, reference
// decodes that same file with another program, and the last two fields say what our reader must
// return for it.
struct ForeignFile {
    // Also the file's name in the temporary folder, so it must be unique; for most rows its
    // extension is what tells convert which format to write.
    const char *name;
    // Shell command writing {out} from the raw RGBA picture {src}.
    const char *make;
    // Shell command decoding {out} into raw bytes {ref} of the loaded format.
    const char *reference;
    // The format straight after loading, before decompress(), so DXT rows name the compressed
    // format while their reference holds plain RGB or RGBA bytes.
    int format;
    // 0 demands identical bytes; higher values allow for decoders that round differently.
    int tolerance; // largest difference per byte
};

// Raw RGBA has no header, so size and depth have to be given ahead of the input. The closing space
// lets a row's options follow by literal concatenation.
#define CVT "convert -size 37x23 -depth 8 rgba:{src} "
// Keeps out chunks that could change the decoded pixels: with a bKGD chunk, for instance, the
// reader blends the alpha away and returns RGB8, as PngBackgroundReplacesAlpha shows. The spaces
// at both ends separate it from its neighbours.
#define PNG_PLAIN " -define png:exclude-chunks=bKGD,gAMA,cHRM,sRGB,date,tIME "
// Headerless output, so the reference is exactly width x height x 3 bytes and compares directly
// with the base level. The reference chosen for a row must have as many channels as the decoded
// image.
#define REF_RGB "convert {out} -depth 8 rgb:{ref}"
#define REF_RGBA "convert {out} -depth 8 rgba:{ref}"
#define REF_GREY "convert {out} -depth 8 gray:{ref}"
// Drops alpha, which PPM cannot hold, and ends in a pipe so that the name of a netpbm tool follows
// directly.
#define TO_PPM CVT "-alpha off ppm:- | "

// convert stores TGA rows top first even when the header says bottom first,
// and reads them back the same way; other readers (and this one) follow the
// header. Its files are therefore written with the origin at the top.
const ForeignFile FOREIGN_FILES[] = {
    {"raw24.tga", CVT "-alpha off -type truecolor -orient TopLeft -compress none {out}", REF_RGB,
     FORMAT_RGB8, 0},
    {"rle24.tga", CVT "-alpha off -type truecolor -orient TopLeft -compress RLE {out}", REF_RGB,
     FORMAT_RGB8, 0},
    {"raw32.tga", CVT "-type truecoloralpha -orient TopLeft -compress none {out}", REF_RGBA,
     FORMAT_RGBA8, 0},
    {"rle32.tga", CVT "-type truecoloralpha -orient TopLeft -compress RLE {out}", REF_RGBA,
     FORMAT_RGBA8, 0},
    {"grey.tga", CVT "-alpha off -colorspace gray -orient TopLeft {out}", REF_GREY, FORMAT_I8, 0},
    {"mapped.tga", CVT "-alpha off -colors 40 -type palette -orient TopLeft {out}", REF_RGB,
     FORMAT_RGB8, 0},
    {"netpbm_raw.tga", TO_PPM "pamtotga -rgb -norle > {out}",
     "tgatoppm {out} | convert ppm:- rgb:{ref}", FORMAT_RGB8, 0},
    {"netpbm_rle.tga", TO_PPM "pamtotga -rgb > {out}", "tgatoppm {out} | convert ppm:- rgb:{ref}",
     FORMAT_RGB8, 0},
    {"t24.bmp", CVT "-alpha off -type truecolor {out}", REF_RGB, FORMAT_RGB8, 0},
    {"t32.bmp", CVT "-type truecoloralpha {out}", REF_RGBA, FORMAT_RGBA8, 0},
    {"p8.bmp", CVT "-alpha off -colors 40 -type palette -compress none {out}", REF_RGB, FORMAT_RGB8,
     0},
    {"v3_24.bmp", CVT "-alpha off -type truecolor BMP3:{out}", REF_RGB, FORMAT_RGB8, 0},
    {"v3_8.bmp", CVT "-alpha off -colors 40 -type palette -compress none BMP3:{out}", REF_RGB,
     FORMAT_RGB8, 0},
    {"netpbm.bmp", TO_PPM "ppmtobmp > {out}", "bmptoppm {out} | convert ppm:- rgb:{ref}",
     FORMAT_RGB8, 0},
    {"netpbm8.bmp", CVT "-alpha off -colors 40 ppm:- | ppmtobmp -bpp=8 > {out}",
     "bmptoppm {out} | convert ppm:- rgb:{ref}", FORMAT_RGB8, 0},
    {"t24.pcx", CVT "-alpha off -type truecolor {out}", REF_RGB, FORMAT_RGB8, 0},
    {"p8.pcx", CVT "-alpha off -colors 40 -type palette {out}", REF_RGB, FORMAT_RGB8, 0},
    {"netpbm24.pcx", TO_PPM "ppmtopcx -24bit > {out}", "pcxtoppm {out} | convert ppm:- rgb:{ref}",
     FORMAT_RGB8, 0},
    {"netpbm8.pcx", CVT "-alpha off -colors 40 ppm:- | ppmtopcx -8bit > {out}",
     "pcxtoppm {out} | convert ppm:- rgb:{ref}", FORMAT_RGB8, 0},
    // Up to 16 colours: 1-bit planes (two, three or four), or 4-bit pixels.
    {"planes2.pcx", CVT "-alpha off -colors 4 ppm:- | ppmtopcx > {out}",
     "pcxtoppm {out} | convert ppm:- rgb:{ref}", FORMAT_RGB8, 0},
    {"planes3.pcx", CVT "-alpha off -colors 8 ppm:- | ppmtopcx > {out}",
     "pcxtoppm {out} | convert ppm:- rgb:{ref}", FORMAT_RGB8, 0},
    {"planes4.pcx", CVT "-alpha off -colors 16 ppm:- | ppmtopcx > {out}",
     "pcxtoppm {out} | convert ppm:- rgb:{ref}", FORMAT_RGB8, 0},
    {"packed4.pcx", CVT "-alpha off -colors 16 ppm:- | ppmtopcx -packed > {out}",
     "pcxtoppm {out} | convert ppm:- rgb:{ref}", FORMAT_RGB8, 0},
    {"t32.pcx", CVT "-type truecoloralpha {out}", REF_RGBA, FORMAT_RGBA8, 0},
    {"rgb.dds", CVT "-alpha off -define dds:compression=none {out}", REF_RGB, FORMAT_RGB8, 0},
    {"rgba.dds", CVT "-define dds:compression=none {out}", REF_RGBA, FORMAT_RGBA8, 0},
    // The decoder widens 5-6-5 end points by shifting alone; convert rounds
    // to full scale.
    {"dxt1.dds", CVT "-alpha off -define dds:compression=dxt1 {out}", REF_RGB, FORMAT_DXT1, 8},
    {"dxt5.dds", CVT "-define dds:compression=dxt5 {out}", REF_RGBA, FORMAT_DXT5, 8},
    {"grey8.png",
     CVT "-alpha off -colorspace gray -define png:color-type=0 -define png:bit-depth=8" PNG_PLAIN
         "{out}",
     REF_GREY, FORMAT_I8, 0},
    // libpng keeps the high byte of 16-bit samples; convert rounds.
    {"grey16.png",
     CVT "-alpha off -colorspace gray -depth 16 -define png:color-type=0 -define "
         "png:bit-depth=16" PNG_PLAIN "{out}",
     REF_GREY, FORMAT_I8, 1},
    {"grey4.png",
     CVT "-alpha off -colorspace gray -depth 4 -define png:color-type=0 -define "
         "png:bit-depth=4" PNG_PLAIN "{out}",
     REF_GREY, FORMAT_I8, 0},
    {"grey1.png",
     CVT "-alpha off -colorspace gray -threshold 50% -define png:color-type=0 -define "
         "png:bit-depth=1" PNG_PLAIN "{out}",
     REF_GREY, FORMAT_I8, 0},
    {"greyalpha.png",
     CVT "-colorspace gray -define png:color-type=4 -define png:bit-depth=8" PNG_PLAIN "{out}",
     REF_RGBA, FORMAT_RGBA8, 0},
    {"rgb8.png",
     CVT "-alpha off -define png:color-type=2 -define png:bit-depth=8" PNG_PLAIN "{out}", REF_RGB,
     FORMAT_RGB8, 0},
    {"rgb16.png",
     CVT "-alpha off -depth 16 -define png:color-type=2 -define png:bit-depth=16" PNG_PLAIN "{out}",
     REF_RGB, FORMAT_RGB8, 1},
    {"rgba8.png", CVT "-define png:color-type=6 -define png:bit-depth=8" PNG_PLAIN "{out}",
     REF_RGBA, FORMAT_RGBA8, 0},
    {"rgba16.png",
     CVT "-depth 16 -define png:color-type=6 -define png:bit-depth=16" PNG_PLAIN "{out}", REF_RGBA,
     FORMAT_RGBA8, 1},
    {"pal8.png",
     CVT "-alpha off -colors 200 -define png:color-type=3 -define png:bit-depth=8" PNG_PLAIN
         "{out}",
     REF_RGB, FORMAT_RGB8, 0},
    {"pal4.png",
     CVT "-alpha off -colors 12 -define png:color-type=3 -define png:bit-depth=4" PNG_PLAIN "{out}",
     REF_RGB, FORMAT_RGB8, 0},
    {"paltrns.png", CVT "-channel A -threshold 50% +channel -colors 60" PNG_PLAIN "PNG8:{out}",
     REF_RGBA, FORMAT_RGBA8, 0},
    {"interlaced.png", CVT "-interlace PNG -define png:color-type=6" PNG_PLAIN "{out}", REF_RGBA,
     FORMAT_RGBA8, 0},
    {"grey.jpg", CVT "-alpha off -colorspace gray -quality 90 {out}", REF_GREY, FORMAT_I8, 1},
    {"colour.jpg", CVT "-alpha off -quality 90 {out}", REF_RGB, FORMAT_RGB8, 1},
    {"sub420.jpg", CVT "-alpha off -quality 80 -sampling-factor 2x2 {out}", REF_RGB, FORMAT_RGB8,
     1},
    {"progressive.jpg", CVT "-alpha off -interlace JPEG {out}", REF_RGB, FORMAT_RGB8, 1},
};

// Fills in a command template: "convert {out} -depth 8 rgb:{ref}" with a.bmp and a.bmp.ref becomes
// "convert a.bmp -depth 8 rgb:a.bmp.ref". Values go in unquoted, so the shell sees them as they
// are. Callers pass an empty ref when the template has no {ref}.
std::string expand(std::string text, const std::string &src, const std::string &out,
                   const std::string &ref) {
    // The first entry has to name the pair type, because the bare braces of the other two give the
    // compiler nothing to deduce it from.
    for (auto [key, value] :
         {std::pair<std::string, std::string>{"{src}", src}, {"{out}", out}, {"{ref}", ref}})
        for (size_t at; (at = text.find(key)) != std::string::npos;)
            text.replace(at, key.size(), value);
    return text;
}

// gtest builds a new fixture for each test, so every test has its own folder and source picture
// and can reuse file names freely.
class ForeignFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also keeps the test body from running, so a machine without the tool
        // reports a skip and not a failure.
        if (!haveCommand("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
        source = dir.file("source.rgba");
        // Alpha from 0 to 255 over the picture, so every level of it is met.
        Bytes rgba = makePattern(W, H, 4, 3);
        // There are 851 pixels, so i = 850 gives exactly 255. Between neighbours the value grows
        // by at most one (i = 3 gives 0, i = 4 gives 1), which is why no level is missed.
        for (int i = 0; i < W * H; i++)
            rgba[size_t(i) * 4 + 3] = uint8_t(i * 255 / (W * H - 1));
        ASSERT_TRUE(writeBytes(source, rgba));
    }
    TempFolder dir;
    std::string source;
};

TEST_F(ForeignFiles, DecodeLikeTheirWriters) {
    // One missing tool turns off all the netpbm rows; the convert rows still run.
    bool netpbm = haveCommand("pamtotga") && haveCommand("ppmtopcx") && haveCommand("ppmtobmp");
    for (const ForeignFile &f : FOREIGN_FILES) {
        SCOPED_TRACE(f.name);
        // Looks only at the writing command: "ppmto" finds ppmtopcx and ppmtobmp, "pamto" finds
        // pamtotga. The "ppm:-" in convert's own arguments matches neither.
        if (std::strstr(f.make, "ppmto") || std::strstr(f.make, "pamto")) {
            if (!netpbm) continue;
        }
        std::string out = dir.file(f.name), ref = out + ".ref";
        ASSERT_EQ(runCommand(expand(f.make, source, out, ref)), 0)
            << expand(f.make, source, out, ref);
        // The reference is decoded from the written file, not from the source picture. What the
        // writer itself lost, through 40 colours or JPEG quality, is in both sides and does not
        // count as a difference.
        ASSERT_EQ(runCommand(expand(f.reference, source, out, ref)), 0);
        Bytes expected = readBytes(ref);

        Image image;
        ASSERT_TRUE(image.loadImage(out.c_str(), true, MIPMAPS_NONE));
        EXPECT_EQ(image.width, W);
        EXPECT_EQ(image.height, H);
        // Has to come before decompress(), after which a DXT image no longer has the format the
        // table lists.
        EXPECT_EQ(image.format, f.format);
        EXPECT_EQ(image.nMipMaps, 1);
        // Called for uncompressed rows as well, where it must also succeed.
        ASSERT_TRUE(image.decompress());
        EXPECT_LE(maxDifference(baseLevel(image), expected), f.tolerance);

        int channels = getChannelCount(image.format);
        // Grey has no red and blue to exchange, so the second load would prove nothing.
        if (channels < 3) continue;
        Image blueFirst;
        // The same file with the colour order flag off: the result must be the first load with red
        // and blue exchanged, byte for byte, even for rows with a tolerance.
        ASSERT_TRUE(blueFirst.loadImage(out.c_str(), false, MIPMAPS_NONE));
        ASSERT_TRUE(blueFirst.decompress());
        // Compressed data is never reordered; the decoder gives red first.
        Bytes want =
            isCompressedFormat(f.format) ? baseLevel(image) : swappedRB(baseLevel(image), channels);
        EXPECT_EQ(baseLevel(blueFirst), want);
    }
}

// The written file keeps its bKGD chunk, since the exclusion list here leaves it out. The reader
// must blend the pixels over that colour and drop alpha: where alpha is 0 the result is 51, 102,
// 153, where it is 255 the pixel stays.
TEST_F(ForeignFiles, PngBackgroundReplacesAlpha) {
    std::string out = dir.file("background.png"), ref = dir.file("background.ref");
    // Without a gAMA chunk libpng composites in the file's own space, as
    // convert's flatten does.
    ASSERT_EQ(runCommand(expand(CVT "-background '#336699' -define png:color-type=6 "
                                    "-define png:exclude-chunks=gAMA,cHRM,sRGB {out}",
                                source, out, ref)),
              0);
    ASSERT_EQ(runCommand("convert " + out +
                         " -background '#336699' -flatten -alpha off -depth 8 rgb:" + ref),
              0);
    Image image;
    ASSERT_TRUE(image.loadImage(out.c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(image.format, FORMAT_RGB8);
    // One step of room for rounding in the blend.
    EXPECT_LE(maxDifference(baseLevel(image), readBytes(ref)), 1);
}

TEST_F(ForeignFiles, DdsChainsKeepTheLevelsTheFileHas) {
    std::string out = dir.file("chain.dds"), single = dir.file("single.dds");
    // The "!" forces exactly 32x16; without it convert would keep the proportions and give about
    // 26x16.
    ASSERT_EQ(runCommand(expand(CVT "-resize 32x16! -alpha off -define dds:compression=dxt1 {out}",
                                source, out, "")),
              0);
    ASSERT_EQ(
        runCommand(expand(CVT "-alpha off -define dds:compression=none -define dds:mipmaps=0 {out}",
                          source, single, "")),
        0);
    Image image;
    ASSERT_TRUE(image.loadImage(out.c_str(), true, MIPMAPS_GENERATE));
    EXPECT_EQ(image.format, FORMAT_DXT1);
    // 32x16, 16x8, 8x4, 4x2, 2x1 and 1x1: the longer side sets the count.
    EXPECT_EQ(image.nMipMaps, 6);
    // A 37x23 file with one level, loaded for a chain: rounded to 32x16 and
    // the chain generated.
    Image generated;
    ASSERT_TRUE(generated.loadImage(single.c_str(), true, MIPMAPS_GENERATE));
    EXPECT_EQ(generated.width, 32);
    EXPECT_EQ(generated.height, 16);
    EXPECT_EQ(generated.nMipMaps, 6);
}

// Block kinds convert does not write: its files with their blocks rewritten,
// which convert then decodes. DXT3 is its DXT5 colour blocks with explicit
// 4-bit alpha in front; three-colour DXT1 blocks (c0 <= c1, equal in every
// third block) have index 3 transparent black in convert and black here.
void explicitAlpha(uint8_t *block, size_t index) {
    // Only the first half of the 16-byte block is replaced; the colour half stays as convert wrote
    // it. Each byte holds two alpha values, low four bits first: block 1 starts with 37, or 0x25,
    // so its first two pixels get 5 and 2.
    for (size_t i = 0; i < 8; i++)
        block[i] = uint8_t(index * 37 + i * 29);
}

void threeColours(uint8_t *block, size_t index) {
    uint32_t c0 = uint32_t(index * 40503u) & 0xFFFF, c1 = uint32_t(index * 9973u + 77) & 0xFFFF;
    // A DXT1 block with c0 > c1 would be read as four colours. Block 1 starts with 40503 and 10050
    // and is swapped to 10050 and 40503.
    if (c0 > c1) std::swap(c0, c1);
    // Comes after the swap and tests the boundary: equal end points still mean three colours.
    if (index % 3 == 0) c1 = c0;
    // Sixteen 2-bit indices, the product wrapping at 32 bits. The + 1 keeps block 0 from being all
    // zeros; its low byte, 0xB1, holds the indices 1, 0, 3 and 2, so the black index 3 is met at
    // once.
    const uint32_t indices = uint32_t(index + 1) * 2654435761u;
    // Written byte by byte, low byte first as DDS stores them, so the host's byte order does not
    // matter.
    const uint8_t bytes[8] = {uint8_t(c0),
                              uint8_t(c0 >> 8),
                              uint8_t(c1),
                              uint8_t(c1 >> 8),
                              uint8_t(indices),
                              uint8_t(indices >> 8),
                              uint8_t(indices >> 16),
                              uint8_t(indices >> 24)};
    std::memcpy(block, bytes, 8);
}

// How to turn a file convert can write into one it cannot: write it with compression, put fourcc
// in the header, then pass each block to rewrite. Both kinds must have the same block size, or the
// header and data would disagree.
struct RewrittenBlocks {
    // Exactly four characters are copied, without the terminator.
    const char *fourcc;
    const char *compression; // convert's, for the header
    size_t blockBytes;
    // Gets the start of the block and its number in the file, and may write at most blockBytes.
    void (*rewrite)(uint8_t *block, size_t index);
    const char *reference;
    int format;
};

// DXT3 can start from DXT5 because both put 8 bytes of alpha before 8 bytes of colour. For DXT1
// the code in the header is already right and is written over with itself.
const RewrittenBlocks REWRITTEN_BLOCKS[] = {
    {"DXT3", "dxt5", 16, explicitAlpha, REF_RGBA, FORMAT_DXT3},
    {"DXT1", "dxt1", 8, threeColours, REF_RGB, FORMAT_DXT1},
};

TEST_F(ForeignFiles, RewrittenBlocksDecodeLikeConvert) {
    for (const RewrittenBlocks &r : REWRITTEN_BLOCKS) {
        SCOPED_TRACE(r.fourcc);
        std::string base = dir.file("base.dds"), out = dir.file("rewritten.dds"),
                    ref = dir.file("rewritten.ref");
        ASSERT_EQ(runCommand(expand(CVT "-define dds:compression=" + std::string(r.compression) +
                                        " -define dds:mipmaps=0 {out}",
                                    source, base, "")),
                  0);
        Bytes file = readBytes(base);
        // 37 / 4 and 23 / 4, both rounded up, since partial blocks are stored whole.
        const size_t blocks = 10 * 6;
        // Expects 1088 bytes for DXT3 and 608 for DXT1. This also proves that there is a single
        // level and that the writes into the header and blocks below stay inside the buffer.
        ASSERT_EQ(file.size(), 128u + blocks * r.blockBytes);
        std::memcpy(&file[84], r.fourcc, 4);
        for (size_t block = 0; block < blocks; block++)
            r.rewrite(&file[128 + block * r.blockBytes], block);
        ASSERT_TRUE(writeBytes(out, file));
        ASSERT_EQ(runCommand(expand(r.reference, source, out, ref)), 0);
        Bytes expected = readBytes(ref);
        Image image;
        // Loaded with the colour order flag off, yet compared with a red-first reference:
        // compressed data is not reordered and the decoder gives red first.
        ASSERT_TRUE(image.loadImage(out.c_str(), false, MIPMAPS_NONE));
        EXPECT_EQ(image.format, r.format);
        ASSERT_TRUE(image.decompress());
        Bytes got = baseLevel(image);
        // Must hold before the loop, which indexes both buffers with one counter.
        ASSERT_EQ(got.size(), expected.size());
        // With 3 channels i % channels never reaches 3, so DXT1 bytes all take the colour
        // comparison.
        const size_t channels = r.format == FORMAT_DXT1 ? 3 : 4;
        // Alpha must match exactly: the 4-bit value 15 is 255 in convert and 255 / 17 * 16 = 240
        // here. Colours get room for the unrounded widening, where a full 5-bit 31 becomes 248 and
        // not 255.
        for (size_t i = 0; i < got.size(); i++) {
            // Alpha is the 4-bit value times 16 here and times 17 in convert.
            if (i % channels == 3)
                ASSERT_EQ(got[i], expected[i] / 17 * 16) << i;
            else
                ASSERT_LE(std::abs(int(got[i]) - int(expected[i])), 8) << i;
        }
    }
}

} // namespace
