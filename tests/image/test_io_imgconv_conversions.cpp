// imgconv converts the bitmaps, DDS and PCX files of every layout the
// readers take into each of the writers' file types, and the result reads
// back as the same picture (block-compressed ones as their decoded pixels),
// less what the type cannot hold, which it names.

#include <gtest/gtest.h>

#include "image/image_io.h"
#include "tests/image/test_io_reference.h"

namespace {

const char *const WRITTEN_TYPES[] = {".dds", ".tga", ".bmp", ".pcx", ".png", ".jpg"};

// The picture as the written file keeps it: the DDS writer takes no grey,
// which becomes RGB; PCX and JPEG files hold no alpha, which is left out.
Bytes keptBy(const std::string &type, const Image &image, bool &alphaLost) {
    const Bytes base = baseLevel(image);
    const size_t in = size_t(getBytesPerPixel(image.format));
    size_t out = in;
    if (type == ".dds" && in == 1) out = 3;
    if ((type == ".pcx" || type == ".jpg") && in == 4) out = 3;
    alphaLost = false;
    if (out == in) return base;
    Bytes kept;
    for (size_t i = 0; i < base.size(); i += in) {
        for (size_t c = 0; c < out; c++)
            kept.push_back(base[i + (in == 1 ? 0 : c)]);
        alphaLost = alphaLost || (in == 4 && base[i + 3] != 255);
    }
    return kept;
}

// Brightness of every pixel of an RGB or RGBA image.
Bytes luma(const Image &image) {
    Bytes rgb = baseLevel(image), out;
    size_t step = size_t(getBytesPerPixel(image.format));
    for (size_t i = 0; i + 2 < rgb.size(); i += step)
        out.push_back(uint8_t((299 * rgb[i] + 587 * rgb[i + 1] + 114 * rgb[i + 2]) / 1000));
    return out;
}

// Files of the layouts that used to be refused: the BMP Suite, and DDS and
// PCX files made here.
std::vector<std::string> newlyReadableFiles(const TempFolder &dir) {
    std::vector<std::string> files;
    for (const std::string &path : listFiles(imageDataDir() + "/bmpsuite"))
        if (hasExtension(path.c_str(), ".bmp")) files.push_back(path);

    Image rgba;
    setImage(rgba, 9, 7, FORMAT_RGBA8, makePattern(9, 7, 4, 8));
    std::string legacy = dir.file("legacy.dds");
    EXPECT_TRUE(rgba.saveImage(legacy.c_str(), true, 0));
    Bytes old = readBytes(legacy);
    for (uint32_t dxgi : {87u, 88u, 28u}) { // B8G8R8A8, B8G8R8X8, R8G8B8A8
        Bytes dx10(old.begin(), old.begin() + 128), extra(20, 0);
        std::memcpy(&dx10[84], "DX10", 4);
        writeLE32(&extra[0], dxgi);
        writeLE32(&extra[4], 3);
        writeLE32(&extra[12], 1);
        dx10.insert(dx10.end(), extra.begin(), extra.end());
        dx10.insert(dx10.end(), old.begin() + 128, old.end());
        files.push_back(dir.file("dx10_" + std::to_string(dxgi) + ".dds"));
        EXPECT_TRUE(writeBytes(files.back(), dx10));
    }
    // Block-compressed 8x4 pictures of two blocks: BC4 and BC5 under the old
    // header's FourCCs, BC1-BC3 under it and under the DX10 header.
    const struct {
        const char *code;
        size_t blockBytes;
        uint32_t dxgi; // 0: the old header only
    } compressed[] = {
        {"ATI1", 8, 0},   {"ATI2", 16, 0},  {"DXT1", 8, 71},
        {"DXT3", 16, 74}, {"DXT5", 16, 77},
    };
    for (const auto &c : compressed) {
        Bytes file(128, 0);
        std::memcpy(&file[0], "DDS ", 4);
        writeLE32(&file[12], 4);
        writeLE32(&file[16], 8);
        std::memcpy(&file[84], c.code, 4);
        Bytes blocks = makePattern(int(2 * c.blockBytes), 1, 1, 6);
        if (c.dxgi != 0) // BC1-BC3: two greys close together, so JPEG copies stay close
            for (size_t colour = c.blockBytes - 8; colour < blocks.size(); colour += c.blockBytes)
                writeLE32(&blocks[colour], 0x6B4D8410);
        file.insert(file.end(), blocks.begin(), blocks.end());
        files.push_back(dir.file(std::string(c.code) + ".dds"));
        EXPECT_TRUE(writeBytes(files.back(), file));
        if (c.dxgi == 0) continue;
        Bytes dx10(file.begin(), file.begin() + 128), extra(20, 0);
        std::memcpy(&dx10[84], "DX10", 4);
        writeLE32(&extra[0], c.dxgi);
        writeLE32(&extra[4], 3);
        writeLE32(&extra[12], 1);
        dx10.insert(dx10.end(), extra.begin(), extra.end());
        dx10.insert(dx10.end(), blocks.begin(), blocks.end());
        files.push_back(dir.file(std::string(c.code) + "_dx10.dds"));
        EXPECT_TRUE(writeBytes(files.back(), dx10));
    }
    if (haveCommand("ppmtopcx") && haveCommand("convert")) {
        EXPECT_TRUE(writeBytes(dir.file("src.rgba"), makePattern(13, 5, 4, 3)));
        std::string cvt = "convert -size 13x5 -depth 8 rgba:'" + dir.file("src.rgba") + "' ";
        const std::pair<const char *, std::string> made[] = {
            {"planes2.pcx", cvt + "-alpha off -colors 4 ppm:- | ppmtopcx"},
            {"planes4.pcx", cvt + "-alpha off -colors 16 ppm:- | ppmtopcx"},
            {"packed4.pcx", cvt + "-alpha off -colors 16 ppm:- | ppmtopcx -packed"},
            {"mono.pcx", cvt + "-alpha off -colors 2 ppm:- | ppmtopcx"},
            {"rgba.pcx", cvt + "-type truecoloralpha pcx:-"},
        };
        for (const auto &[name, command] : made) {
            files.push_back(dir.file(name));
            EXPECT_EQ(runCommand(command + " 2>/dev/null > '" + files.back() + "'"), 0) << command;
        }
    }
    return files;
}

TEST(ImgconvConversions, NewlyReadableFilesConvertToEveryWrittenType) {
    const std::string tool = imgconvPath();
    ASSERT_TRUE(fileExists(tool)) << "build the imgconv target first";
    TempFolder dir;
    std::string output;
    for (const std::string &in : newlyReadableFiles(dir)) {
        SCOPED_TRACE(in);
        Image source;
        ASSERT_TRUE(source.loadImage(in.c_str(), true, MIPMAPS_NONE));
        if (isCompressedFormat(source.format)) {
            // Compressed pictures convert decoded, to the bytes --raw gives.
            ASSERT_EQ(runCapturing("'" + tool + "' --raw '" + in + "' '" + dir.file("raw") + "'",
                                   dir.file("log"), output),
                      0)
                << output;
            ASSERT_TRUE(source.decompress());
            ASSERT_EQ(baseLevel(source), readBytes(dir.file("raw")));
        }
        for (const char *type : WRITTEN_TYPES) {
            SCOPED_TRACE(type);
            std::string out = dir.file(std::string("out") + type);
            std::remove(out.c_str());
            // Quality 100: the JPEG copy too stays close to the picture.
            int status = runCapturing("'" + tool + "' --quality 100 '" + in + "' '" + out + "'",
                                      dir.file("log"), output);
            ASSERT_EQ(status, 0) << output;
            bool alphaLost = false;
            const Bytes kept = keptBy(type, source, alphaLost);
            // Only a loss is reported: an alpha that held something.
            if (alphaLost)
                EXPECT_NE(output.find("holds no alpha"), std::string::npos) << output;
            else
                EXPECT_EQ(output, "");
            EXPECT_EQ(output.find("FORMAT_"), std::string::npos) << output;
            Image back;
            ASSERT_TRUE(back.loadImage(out.c_str(), true, MIPMAPS_NONE));
            EXPECT_EQ(back.width, source.width);
            EXPECT_EQ(back.height, source.height);
            if (std::string(type) == ".jpg") {
                // The JPEG writer halves the colour resolution; brightness stays.
                EXPECT_LT(meanDifference(luma(back), luma(source)), 6.0);
            } else {
                EXPECT_EQ(baseLevel(back), kept);
            }
        }
    }
}

} // namespace
