#pragma once

#include <cstddef>
#include <cstdint>

#include "image/pixel_format.h"

// Largest side of a base level that the library creates from outside data
// (files, caller-requested sizes). Keeps every size computation far from
// overflow and refuses absurd headers.
constexpr int MAX_IMAGE_SIZE = 16384;

// Mip-map handling of Image::loadImage.
enum MipMapMode : int {
    MIPMAPS_NONE = 0,     // exactly one level, sizes kept (also any value below 0)
    MIPMAPS_RESERVE = 1,  // power-of-two sizes, room and count for the chain
    MIPMAPS_GENERATE = 2, // as MIPMAPS_RESERVE, then createMipMaps()
};

// Resampling methods of Image::resize.
enum ResizeMethod : int {
    RESIZE_NEAREST = 0,
    RESIZE_BILINEAR = 1,
    RESIZE_BICUBIC = 2,
};

// The one allocator of every pixel buffer (it can grow and shrink in place).
// Buffers handed to setPixels must come from here. imageAlloc(0) returns a
// valid, freeable pointer; null only when memory runs out.
unsigned char *imageAlloc(size_t bytes);
unsigned char *imageRealloc(unsigned char *block, size_t bytes);
void imageFree(unsigned char *block);

// True when both sides are in 1..MAX_IMAGE_SIZE.
bool isImageSizeAllowed(int width, int height);

// Level arithmetic shared by Image and VolumeImage: size of `level` of a side
// of `size` pixels (arithmetic shift, at least 1).
int getLevelSize(int size, int level);
// Significant bits of `maxSize`: floor(log2) + 1, 0 for 0 or less.
int countMipMapLevels(int maxSize);

// A two-dimensional picture: level 0 followed directly by its mip-map levels
// in one buffer, rows top row first, no padding.
class Image {
public:
    unsigned char *pixels;
    int32_t width;
    int32_t height;
    int32_t nMipMaps;
    int32_t format;
    bool ownsPixels;

    Image();
    ~Image();
    Image(const Image &) = delete;
    Image &operator=(const Image &) = delete;

    // Frees an owned buffer; the image owns its (next) buffer afterwards.
    void freePixels();
    // freePixels(), then all sizes, count and format 0.
    void clear();
    // Adopts `pixels` (from imageAlloc when owned). nMipMaps becomes the full
    // chain when `hasMipMaps`, else 1.
    void setPixels(unsigned char *pixels, int width, int height, int format, bool ownsPixels,
                   bool hasMipMaps);
    // Replaces the buffer with a new owned one for the given size and format:
    // the base level only, or room for the whole chain with `withMipMaps`.
    // nMipMaps is left as it is. Refuses (false, image unchanged) sizes outside
    // 1..MAX_IMAGE_SIZE, unknown formats and allocation failure. This is how
    // readers make images from file data.
    bool create(int width, int height, int format, bool withMipMaps);

    // Address of `level`, null when level is not below nMipMaps.
    unsigned char *getPixels(int level) const;
    int getWidth(int level = 0) const;
    int getHeight(int level = 0) const;
    int getFormat() const { return format; }
    int getMipMapCount() const { return nMipMaps; }
    // Levels of a full chain down to 1x1.
    int computeMipMapCount() const;
    // Bytes of up to `levelCount` levels from `firstLevel` in `format` (0: the
    // image's own). 0 for unknown formats and for sizes that do not fit size_t.
    size_t getMipMappedSize(int firstLevel = 0, int levelCount = 0x7FFFFFFF, int format = 0) const;
    // Pixels (width x height summed) of the same walk.
    size_t getPixelCount(int firstLevel = 0, int levelCount = 0x7FFFFFFF) const;

    // Files: dispatch by extension.
    bool loadImage(const char *path, bool rgbOrder, int mipMapMode);
    bool saveImage(const char *path, bool rgbOrder, int quality);

    // Readers: expect a cleared image.
    bool loadDDS(const char *path, bool rgbOrder, bool withMipMaps);
    bool loadTGA(const char *path, bool rgbOrder, bool withMipMaps);
    bool loadBMP(const char *path, bool rgbOrder, bool withMipMaps);
    bool loadPCX(const char *path, bool rgbOrder, bool withMipMaps);
    bool loadPNG(const char *path, bool rgbOrder, bool withMipMaps);
    bool loadJPEG(const char *path, bool rgbOrder, bool withMipMaps);
    // One surface of a DDS file of several: face 0 to 5 of a cube map
    // (+X, -X, +Y, -Y, +Z, -Z, those the file stores); loadDDS reads face 0.
    bool loadDDSFace(const char *path, bool rgbOrder, bool withMipMaps, int face);

    // Writers: leave the image as it was.
    bool saveDDS(const char *path, bool rgbOrder);
    bool saveTGA(const char *path, bool rgbOrder);
    bool saveBMP(const char *path, bool rgbOrder);
    bool savePCX(const char *path, bool rgbOrder);
    // compressionLevel: zlib's 0 to 9; -1 its default (6).
    bool savePNG(const char *path, bool rgbOrder, int compressionLevel = -1);
    bool saveJPEG(const char *path, bool rgbOrder, int quality);

    // Processing, in place on an owned buffer. false: format not handled (or
    // memory exhausted, or an invalid size) and the image is unchanged.
    bool createMipMaps();                                 // formats 1-7: full chain
    bool resize(int newWidth, int newHeight, int method); // formats 1-3: level 0, nMipMaps 1
    bool toGrayscale(bool rgbOrder, bool shrink);         // RGB8/RGBA8 -> I8, all levels
    bool toNormalMap(bool rgbOrder);                      // I8 height map -> RGB8, all levels
    bool addLevelAlpha();                                 // RGB8/RGBA8, >1 level -> RGBA8
    bool decompress();                                    // DXT1 -> RGB8, DXT3/5 -> RGBA8
    bool colorMipMaps();                                  // tint levels 1.. (debug aid)
};

// What a DDS file stores beyond the picture loadDDS makes of it: its
// surfaces (6 for a whole cube map, else 1) and its stored pixel format in
// words ("DXT5", "BC4 (ATI1)", "B8G8R8A8_UNORM"). False when no DDS file the
// reader takes.
struct DdsContents {
    int faces = 1;
    const char *storedFormat = "";
};
bool readDDSContents(const char *path, DdsContents &contents);

// Saves a frame as OpenGL reads it back in GL_BGRA (four bytes a pixel, the
// bottom row first) as an RGB PNG, top row first: the writer for frame after
// frame, six times quicker than savePNG at zlib's fastest level for as many
// bytes. Not synced to the disk. False with errno set when the size is
// empty or too big, memory runs out or the file cannot be written.
bool saveReadBackPNG(const char *path, const unsigned char *bgra, int width, int height);

// A three-dimensional picture of 8-bit channels: level 0 voxels (x fastest,
// then y, then z) followed by its mip-map levels.
class VolumeImage {
public:
    unsigned char *pixels;
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t nComponents;
    int32_t nMipMaps;
    bool ownsPixels;

    VolumeImage();
    ~VolumeImage();
    VolumeImage(const VolumeImage &) = delete;
    VolumeImage &operator=(const VolumeImage &) = delete;

    void freePixels();
    void setPixels(unsigned char *pixels, int width, int height, int depth, int nComponents,
                   bool ownsPixels, bool hasMipMaps);

    unsigned char *getPixels(int level) const;
    int getWidth(int level = 0) const;
    int getHeight(int level = 0) const;
    int getDepth(int level = 0) const;
    int getComponents() const { return nComponents; }
    int getMipMapCount() const { return nMipMaps; }
    int computeMipMapCount() const;
    // Bytes of up to `levelCount` levels from `firstLevel`; 0 when it does
    // not fit size_t or nComponents is not positive.
    size_t getMipMappedSize(int firstLevel = 0, int levelCount = 0x7FFFFFFF) const;

    // Full three-dimensional chain from level 0 (2x2x2 box filter).
    bool createMipMaps();
};
