/*
 * Allocates the pixel buffers, works out the sizes of mip-map chains, and gives both image kinds
 * their buffer ownership and level lookup. Byte sizes and pixel counts go through walkLevels,
 * which halves the sides and hands each level to a callback that adds its pixels, voxels or 4x4
 * blocks with overflow checks; the byte sizes then scale that sum. getPixels uses the same sums as
 * offsets, so a level's address agrees with the size the buffer was measured at. A size that
 * cannot be worked out comes back as 0, which create() takes as a failure.
 */
#include "image/image.h"

#include <cstdlib>

#include "image/image_io.h"

unsigned char *imageAlloc(size_t bytes) {
    // malloc(0) may return null, which would be taken for exhausted memory, so an empty request
    // asks for one byte.
    unsigned char *block = static_cast<unsigned char *>(std::malloc(bytes ? bytes : 1));
    if (!block) noteImageOutOfMemory();
    return block;
}

unsigned char *imageRealloc(unsigned char *block, size_t bytes) {
    // When this fails the old block is still valid and still the caller's to free, so the result
    // must not overwrite the only pointer to it.
    unsigned char *moved = static_cast<unsigned char *>(std::realloc(block, bytes ? bytes : 1));
    if (!moved) noteImageOutOfMemory();
    return moved;
}

void imageFree(unsigned char *block) {
    std::free(block);
}

bool isImageSizeAllowed(int width, int height) {
    return width >= 1 && height >= 1 && width <= MAX_IMAGE_SIZE && height <= MAX_IMAGE_SIZE;
}

int getLevelSize(int size, int level) {
    if (level < 0) level = 0;
    // Shifting an int by 32 or more is undefined, so levels from 31 up get the value the shift
    // settles at: 0, or -1 for a negative size. The last line lifts both to 1; a side of 5 gives
    // 5, 2, 1, 1.
    int s = level >= 31 ? (size < 0 ? -1 : 0) : size >> level;
    return s < 1 ? 1 : s;
}

int countMipMapLevels(int maxSize) {
    int bits = 0;
    // One level for each significant bit: 256 gives 9 levels (256 down to 1), 255 gives 8.
    for (unsigned v = maxSize > 0 ? unsigned(maxSize) : 0u; v; v >>= 1)
        bits++;
    return bits;
}

namespace {

// The level walk: calls add(w, h, d) for up to levelCount levels, never past
// the first level whose sizes are all 1. Returns false when add overflows.
template <typename Add> bool walkLevels(int w, int h, int d, int levelCount, Add add) {
    // Sides stop at 1 one by one: 8x2x1 is followed by 4x1x1, 2x1x1 and 1x1x1, where the walk ends
    // even if levelCount is larger. The first level is added whatever its sizes, unless levelCount
    // is 0 or less.
    for (int i = 0; i < levelCount; i++) {
        if (i > 0) {
            if (w == 1 && h == 1 && d == 1) break;
            if (w > 1) w >>= 1;
            if (h > 1) h >>= 1;
            if (d > 1) d >>= 1;
        }
        if (!add(uint64_t(w), uint64_t(h), uint64_t(d))) return false;
    }
    return true;
}

// total += a * b * c, false on overflow of size_t.
bool addProduct(size_t &total, uint64_t a, uint64_t b, uint64_t c) {
    size_t ab, abc;
    if (__builtin_mul_overflow(a, b, &ab) || __builtin_mul_overflow(ab, c, &abc)) return false;
    // If this addition overflows, total already holds the wrapped sum, so callers must drop it
    // when they get false.
    return !__builtin_add_overflow(total, abc, &total);
}

size_t scaled(size_t count, size_t factor) {
    size_t r;
    return __builtin_mul_overflow(count, factor, &r) ? 0 : r;
}

// freePixels of both image kinds: frees an owned buffer, and whatever the
// image holds next is its own.
void releasePixels(unsigned char *&pixels, bool &ownsPixels) {
    if (pixels) {
        if (ownsPixels) imageFree(pixels);
        pixels = nullptr;
    }
    // Set even when the buffer was borrowed, since create() relies on it: it stores a new buffer
    // without touching the flag.
    ownsPixels = true;
}

} // namespace

// ---------------------------------------------------------------- Image

Image::Image() : pixels(nullptr), width(0), height(0), nMipMaps(0), format(0), ownsPixels(true) {}

Image::~Image() {
    freePixels();
}

void Image::freePixels() {
    releasePixels(pixels, ownsPixels);
}

void Image::clear() {
    freePixels();
    width = height = nMipMaps = format = 0;
}

void Image::setPixels(unsigned char *newPixels, int newWidth, int newHeight, int newFormat,
                      bool owns, bool hasMipMaps) {
    // The old buffer goes first, so newPixels must not be the buffer this image already owns.
    freePixels();
    pixels = newPixels;
    width = newWidth;
    height = newHeight;
    format = newFormat;
    ownsPixels = owns;
    // The count is read from width and height, so they must be set before this line.
    nMipMaps = hasMipMaps ? computeMipMapCount() : 1;
}

bool Image::create(int newWidth, int newHeight, int newFormat, bool withMipMaps) {
    if (!isImageSizeAllowed(newWidth, newHeight) || !isKnownFormat(newFormat)) return false;
    Image probe; // measures the buffer without touching this image
    probe.width = newWidth;
    probe.height = newHeight;
    probe.format = newFormat;
    // The walk ends at 1x1, so the huge level count simply means the whole chain. The probe never
    // holds pixels, and its destructor frees nothing.
    size_t bytes = probe.getMipMappedSize(0, withMipMaps ? 0x7FFFFFFF : 1, 0);
    unsigned char *buffer = bytes ? imageAlloc(bytes) : nullptr;
    if (!buffer) return false;
    // The old buffer is given up only once the new one exists; that is what leaves the image
    // unchanged on failure.
    freePixels();
    pixels = buffer;
    width = newWidth;
    height = newHeight;
    format = newFormat;
    return true;
}

unsigned char *Image::getPixels(int level) const {
    if (!pixels || level < 0 || level >= nMipMaps) return nullptr;
    // The offset is the size of all levels before this one; for level 0 the walk covers no levels
    // and gives 0.
    return pixels + getMipMappedSize(0, level, 0);
}

int Image::getWidth(int level) const {
    return getLevelSize(width, level);
}
int Image::getHeight(int level) const {
    return getLevelSize(height, level);
}

int Image::computeMipMapCount() const {
    return countMipMapLevels(width > height ? width : height);
}

size_t Image::getMipMappedSize(int firstLevel, int levelCount, int fmt) const {
    if (fmt == 0) fmt = format;
    if (!isKnownFormat(fmt)) return 0;
    if (isCompressedFormat(fmt)) {
        size_t blocks = 0;
        // Blocks cover 4x4 pixels and partial ones count whole: a 5x5 level takes 2x2 blocks, and
        // the 2x2 and 1x1 levels after it one each, 6 in all.
        bool ok = walkLevels(getWidth(firstLevel), getHeight(firstLevel), 1, levelCount,
                             [&](uint64_t w, uint64_t h, uint64_t) {
                                 return addProduct(blocks, (w + 3) / 4, (h + 3) / 4, 1);
                             });
        return ok ? scaled(blocks, size_t(getBytesPerBlock(fmt))) : 0;
    }
    return scaled(getPixelCount(firstLevel, levelCount), size_t(getBytesPerPixel(fmt)));
}

size_t Image::getPixelCount(int firstLevel, int levelCount) const {
    size_t total = 0;
    bool ok =
        walkLevels(getWidth(firstLevel), getHeight(firstLevel), 1, levelCount,
                   [&](uint64_t w, uint64_t h, uint64_t) { return addProduct(total, w, h, 1); });
    return ok ? total : 0;
}

// ---------------------------------------------------------------- VolumeImage

VolumeImage::VolumeImage()
    : pixels(nullptr), width(0), height(0), depth(0), nComponents(0), nMipMaps(0),
      ownsPixels(true) {}

VolumeImage::~VolumeImage() {
    freePixels();
}

void VolumeImage::freePixels() {
    releasePixels(pixels, ownsPixels);
}

void VolumeImage::setPixels(unsigned char *newPixels, int newWidth, int newHeight, int newDepth,
                            int components, bool owns, bool hasMipMaps) {
    freePixels();
    pixels = newPixels;
    width = newWidth;
    height = newHeight;
    depth = newDepth;
    nComponents = components;
    ownsPixels = owns;
    nMipMaps = hasMipMaps ? computeMipMapCount() : 1;
}

unsigned char *VolumeImage::getPixels(int level) const {
    if (!pixels || level < 0 || level >= nMipMaps) return nullptr;
    return pixels + getMipMappedSize(0, level);
}

int VolumeImage::getWidth(int level) const {
    return getLevelSize(width, level);
}
int VolumeImage::getHeight(int level) const {
    return getLevelSize(height, level);
}
int VolumeImage::getDepth(int level) const {
    return getLevelSize(depth, level);
}

int VolumeImage::computeMipMapCount() const {
    // The longest of the three sides sets the count, so a 4x4x16 volume has 5 levels.
    int m = width > height ? width : height;
    return countMipMapLevels(m > depth ? m : depth);
}

size_t VolumeImage::getMipMappedSize(int firstLevel, int levelCount) const {
    // A negative count would turn into a huge factor when cast to size_t.
    if (nComponents <= 0) return 0;
    size_t total = 0;
    bool ok =
        walkLevels(getWidth(firstLevel), getHeight(firstLevel), getDepth(firstLevel), levelCount,
                   [&](uint64_t w, uint64_t h, uint64_t d) { return addProduct(total, w, h, d); });
    return ok ? scaled(total, size_t(nComponents)) : 0;
}
