/*
 * Answers questions about a pixel format from one constant table whose row number is the format's
 * value. Table lookups pass a range check first, so a value outside 1 to 10 gets row 0: zeros and
 * "no pixels". The yes-or-no tests compare numeric ranges instead, so they rest on the order of
 * the enum.
 */
#include "image/pixel_format.h"

namespace {

struct FormatInfo {
    int channels;
    int bytesPerPixel;
    // For a known format exactly one of the two sizes is nonzero: whole blocks have no size per
    // pixel.
    int bytesPerBlock;
    const char *description;
};

// Indexed by PixelFormat value.
constexpr FormatInfo kFormats[] = {
    {0, 0, 0, "no pixels"},                 // FORMAT_NONE
    {1, 1, 0, "8-bit grey"},                // FORMAT_I8
    {3, 3, 0, "RGB, 8 bits a channel"},     // FORMAT_RGB8
    {4, 4, 0, "RGBA, 8 bits a channel"},    // FORMAT_RGBA8
    {1, 4, 0, "32-bit float grey"},         // FORMAT_I32F
    {3, 12, 0, "RGB, 32-bit floats"},       // FORMAT_RGB32F
    {4, 16, 0, "RGBA, 32-bit floats"},      // FORMAT_RGBA32F
    {3, 2, 0, "RGB in 16-bit 5-6-5 words"}, // FORMAT_RGB565
    {3, 0, 8, "DXT1 blocks"},               // FORMAT_DXT1
    {4, 0, 16, "DXT3 blocks"},              // FORMAT_DXT3
    {4, 0, 16, "DXT5 blocks"},              // FORMAT_DXT5
};

const FormatInfo &info(int format) {
    return isKnownFormat(format) ? kFormats[format] : kFormats[0];
}

} // namespace

const char *describeFormat(int format) {
    return info(format).description;
}
bool isKnownFormat(int format) {
    return format >= FORMAT_I8 && format <= FORMAT_DXT5;
}
int getChannelCount(int format) {
    return info(format).channels;
}
int getBytesPerPixel(int format) {
    return info(format).bytesPerPixel;
}
int getBytesPerBlock(int format) {
    return info(format).bytesPerBlock;
}
// There is no upper bound: 11 passes here although getBytesPerBlock gives 0 for it.
bool isCompressedFormat(int format) {
    return format >= FORMAT_DXT1;
}
bool isFloatFormat(int format) {
    return format >= FORMAT_I32F && format <= FORMAT_RGBA32F;
}
bool isByteFormat(int format) {
    return format >= FORMAT_I8 && format <= FORMAT_RGBA8;
}

// Bytes 1 and 3 stay as they are, so alpha survives a stride of 4, and a second call restores the
// order.
void swapRB(unsigned char *bytes, size_t count, size_t stride) {
    for (size_t i = 0; i < count; i++, bytes += stride) {
        unsigned char t = bytes[0];
        bytes[0] = bytes[2];
        bytes[2] = t;
    }
}
