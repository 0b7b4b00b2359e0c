// libFuzzer target over an image's round trip: the input's first byte picks
// the reader (and the channel order), the rest is the file. A picture that
// loads is saved through every writer and read back: a writer that takes its
// format must save it, and the picture must come back with its size, the
// format the writer promises, and the same pixels where the format holds
// them (all but JPEG).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "image/image.h"

namespace {

const char *const READERS[] = {".dds", ".tga", ".bmp", ".pcx", ".png", ".jpg"};

struct Writer {
    const char *extension;
    bool lossless;
    // The format a picture of `format` comes back in; FORMAT_NONE when the
    // writer refuses it.
    int (*loadedFormat)(int format);
};

// Grey comes back as three equal channels from TGA, BMP and PCX; PCX drops
// alpha; DDS keeps its byte formats and RGB565; JPEG takes no alpha.
int viaTga(int f) { return f == FORMAT_I8 || f == FORMAT_RGB8 ? FORMAT_RGB8 : f == FORMAT_RGBA8 ? f : FORMAT_NONE; }
int viaPcx(int f) { return isByteFormat(f) ? FORMAT_RGB8 : FORMAT_NONE; }
int viaDds(int f) { return f == FORMAT_RGB8 || f == FORMAT_RGBA8 || f == FORMAT_RGB565 ? f : FORMAT_NONE; }
int viaPng(int f) { return isByteFormat(f) ? f : FORMAT_NONE; }
int viaJpeg(int f) { return f == FORMAT_I8 || f == FORMAT_RGB8 ? f : FORMAT_NONE; }

const Writer WRITERS[] = {
    {".tga", true, viaTga}, {".bmp", true, viaTga},  {".pcx", true, viaPcx},
    {".dds", true, viaDds}, {".png", true, viaPng}, {".jpg", false, viaJpeg},
};

// Pictures larger than this are read but not written: a few bytes of
// run-length data make millions of pixels, and six writers on those would
// take the time the next inputs should have.
constexpr std::int64_t MAX_WRITTEN_PIXELS = 1 << 16;

std::string tempPath(const char *extension) {
    const char *dir = std::getenv("FUZZ_TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/sf_fuzz_roundtrip_" + std::to_string(getpid()) +
           extension;
}

bool writeFile(const std::string &path, const uint8_t *data, size_t size) {
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

bool allTransparent(const Image &image) {
    const size_t pixels = size_t(image.width) * size_t(image.height);
    for (size_t i = 0; i < pixels; i++)
        if (image.pixels[4 * i + 3] != 0) return false;
    return true;
}

// True when `loaded` holds `source`'s base level in its own format. A BMP of
// 32-bit pixels whose alpha is zero throughout is read as opaque, as other
// programs write such files without alpha: there the alpha cannot come back.
bool samePixels(const Image &source, const Image &loaded, const char *extension) {
    const size_t pixels = size_t(source.width) * size_t(source.height);
    const int in = getBytesPerPixel(source.format), out = getBytesPerPixel(loaded.format);
    const bool opaque = std::strcmp(extension, ".bmp") == 0 && source.format == FORMAT_RGBA8 &&
                        allTransparent(source);
    for (size_t i = 0; i < pixels; i++)
        for (int c = 0; c < out; c++) {
            const unsigned char want =
                opaque && c == 3 ? 255 : source.pixels[i * in + (in == 1 ? 0 : c)];
            if (loaded.pixels[i * out + c] != want) return false;
        }
    return true;
}

void roundTrip(Image &source, const Writer &writer, bool rgbOrder) {
    const int expected = writer.loadedFormat(source.format);
    const std::string path = tempPath(writer.extension);
    std::remove(path.c_str());
    const std::size_t bytes = source.getMipMappedSize(0, source.nMipMaps);
    const bool saved = source.saveImage(path.c_str(), rgbOrder, 90);
    if (saved != (expected != FORMAT_NONE)) __builtin_trap();
    if (source.getMipMappedSize(0, source.nMipMaps) != bytes) __builtin_trap(); // writers leave the image
    if (!saved) {
        if (access(path.c_str(), F_OK) == 0) __builtin_trap(); // a refused save made a file
        return;
    }
    Image loaded;
    if (!loaded.loadImage(path.c_str(), rgbOrder, MIPMAPS_NONE)) __builtin_trap();
    std::remove(path.c_str());
    if (loaded.width != source.width || loaded.height != source.height || loaded.format != expected ||
        loaded.nMipMaps != 1)
        __builtin_trap();
    if (writer.lossless && !samePixels(source, loaded, writer.extension)) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    const char *reader = READERS[(data[0] & 0x7F) % (sizeof READERS / sizeof READERS[0])];
    const bool rgbOrder = (data[0] & 0x80) == 0;
    const std::string input = tempPath(reader);
    if (!writeFile(input, data + 1, size - 1)) return 0;
    Image image;
    const bool loaded = image.loadImage(input.c_str(), rgbOrder, MIPMAPS_NONE);
    // Gone again at once: libFuzzer ends without running exit handlers.
    std::remove(input.c_str());
    if (!loaded || std::int64_t(image.width) * image.height > MAX_WRITTEN_PIXELS) return 0;
    for (const Writer &writer : WRITERS) roundTrip(image, writer, rgbOrder);
    return 0;
}
