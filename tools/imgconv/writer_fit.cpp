/*
 * Rewrites an image in place when the output type cannot store its pixel format. The extension
 * selects a row of WRITERS, and held checks the current format against that row. If it does not
 * fit, getRawPixels supplies plain bytes, which are copied into a new buffer with the channel
 * count the writer takes.
 */
#include "tools/imgconv/writer_fit.h"

#include <cstring>
#include <vector>

#include "image/image_io.h"
#include "tools/imgconv/raw_pixels.h"

namespace {

// What the writer of each file type stores besides 8-bit RGB.
struct WriterHolds {
    const char *extension;
    // RGB8 has no flag because held accepts it for every row; words stands for 5-6-5 pixels.
    bool grey, alpha, words;
};
const WriterHolds WRITERS[] = {
    {".dds", false, true, true},  {".jpg", true, false, false}, {".jpeg", true, false, false},
    {".png", true, true, false},  {".tga", true, true, false},  {".bmp", true, true, false},
    {".pcx", true, false, false},
};

const WriterHolds *writerOf(const char *path) {
    for (const WriterHolds &w : WRITERS)
        if (hasExtension(path, w.extension)) return &w;
    return nullptr;
}

bool held(const WriterHolds &w, int format) {
    switch (format) {
    case FORMAT_RGB8: return true;
    case FORMAT_I8: return w.grey;
    case FORMAT_RGBA8: return w.alpha;
    case FORMAT_RGB565: return w.words;
    default: return false;
    }
}

} // namespace

bool fitForWriter(Image &image, const char *path, std::string &dropped) {
    dropped.clear();
    const WriterHolds *w = writerOf(path);
    // An extension without a row also counts as success and leaves the image untouched.
    if (!w || held(*w, image.format)) return true;
    std::vector<unsigned char> bytes;
    if (!getRawPixels(image, bytes)) return false;
    const size_t count = size_t(image.width) * size_t(image.height);
    // The division is sound because getRawPixels refuses images with a side below 1.
    const size_t channels = bytes.size() / count;
    // Bytes as read: grey, RGB or RGBA (floats and words come out so too).
    int format = channels == 1 ? FORMAT_I8 : channels == 3 ? FORMAT_RGB8 : FORMAT_RGBA8;
    if (format == FORMAT_I8 && !w->grey) format = FORMAT_RGB8;
    if (format == FORMAT_RGBA8 && !w->alpha) format = FORMAT_RGB8;
    const size_t out = size_t(getChannelCount(format));
    unsigned char *pixels = imageAlloc(count * out);
    if (!pixels) return false;
    bool lostAlpha = false;
    for (size_t i = 0; i < count; i++) {
        const unsigned char *src = &bytes[i * channels];
        // A single source channel feeds every output channel, so grey 90 becomes 90, 90, 90; going
        // from four channels to three just stops before alpha.
        for (size_t c = 0; c < out; c++)
            pixels[i * out + c] = src[channels == 1 ? 0 : c];
        lostAlpha = lostAlpha || (channels == 4 && out == 3 && src[3] != 255);
    }
    // The size is copied out before clear, because setPixels needs it afterwards.
    const int width = image.width, height = image.height;
    image.clear();
    image.setPixels(pixels, width, height, format, true, false);
    image.nMipMaps = 1;
    if (lostAlpha) dropped = "alpha";
    return true;
}
