// libFuzzer target over Image::loadImage for one file type, chosen when the
// target is built (FUZZ_EXTENSION, e.g. ".tga"). loadImage opens files by
// name, so every input is written to a file of this process first and read
// through exactly the path the program uses.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "image/image.h"

#ifndef FUZZ_EXTENSION
#error "build with -DFUZZ_EXTENSION=\".ext\""
#endif

namespace {

const std::string &inputPath() {
    static const std::string path = [] {
        const char *dir = std::getenv("FUZZ_TMPDIR");
        return std::string(dir ? dir : "/tmp") + "/sf_fuzz_" + std::to_string(getpid()) +
               FUZZ_EXTENSION;
    }();
    return path;
}

// A picture that loads must be a consistent one.
void checkImage(const Image &image) {
    if (!image.pixels || !isImageSizeAllowed(image.width, image.height) || image.nMipMaps < 1 ||
        image.nMipMaps > image.computeMipMapCount() || !isKnownFormat(image.format))
        __builtin_trap();
    // Touch the first and last byte of the base level: ASan checks the buffer.
    size_t bytes = image.getMipMappedSize(0, 1, 0);
    volatile unsigned char sum = image.pixels[0] ^ image.pixels[bytes - 1];
    (void)sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string &path = inputPath();
    // A new file for every input, removed after it: ext4 flushes a file that
    // is rewritten in place when it is closed.
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    // The mip-map mode follows the input, so that rounding, resizing and the
    // chain are exercised on every kind of picture too: on pictures of up to
    // 64 x 64 pixels, as resizing larger ones (a few bytes of 1-bit or
    // run-length data make millions of pixels) would take the time the
    // readers should have.
    int mode = int(size % 3);
    bool rgbOrder = (size / 3) % 2 == 0;
    Image image;
    bool loaded = image.loadImage(path.c_str(), rgbOrder, MIPMAPS_NONE);
    if (loaded) checkImage(image);
    if (loaded && mode != MIPMAPS_NONE && int64_t(image.width) * image.height <= 4096) {
        Image chain;
        if (chain.loadImage(path.c_str(), rgbOrder, mode)) checkImage(chain);
    }
    // Gone again at once: libFuzzer ends without running exit handlers.
    std::remove(path.c_str());
    return 0;
}
