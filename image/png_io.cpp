// PNG files through libpng. libpng reports a fatal error by jumping back to
// the recovery point of the running call; every call here sets one up, so a
// corrupt file ends in false with the file closed and the structures freed.

#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <string>

#include "image/image_io.h"

namespace {

// Deflate expands at most about 1032 times; a header asking for more image
// data than that from the whole file is not worth allocating for.
constexpr uint64_t MAX_DEFLATE_RATIO = 1032;

// Chunks whose whole data libpng buffers at the length the chunk header
// claims, before reading a byte of it: a file of a few bytes could make it
// allocate gigabytes. None of them matters to the pixels, so they are skipped
// unread instead.
const png_byte UNBUFFERED_CHUNKS[] = "tEXt\0zTXt\0iTXt\0sPLT\0eXIf\0pCAL\0sCAL";
constexpr int UNBUFFERED_CHUNK_COUNT = sizeof UNBUFFERED_CHUNKS / 5;

void pngError(png_structp png, png_const_charp message) {
    // A read that met the end of the file: the file was cut short.
    FILE *file = static_cast<FILE *>(png_get_io_ptr(png));
    if (file && std::feof(file)) readFault(READ_FAULT_CUT_SHORT);
    // libpng's words when its allocation fails ("Out of memory", "Insufficient memory").
    if (message && (strcasestr(message, "out of memory") || strcasestr(message, "insufficient memory")))
        noteImageOutOfMemory();
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

// Everything the recovery path must release lives here, outside the frame
// that sets the recovery point.
struct PngRead {
    FILE *file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep *rows = nullptr;
};

// Nothing with a destructor lives in this frame, and every value needed
// after a jump is in `r`, in memory.
__attribute__((noinline)) bool readPng(PngRead &r, Image &image, bool rgbOrder, bool withMipMaps,
                                       size_t fileSize) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_init_io(r.png, r.file);
    png_set_sig_bytes(r.png, 8);
    png_set_user_limits(r.png, MAX_IMAGE_SIZE, MAX_IMAGE_SIZE);
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, UNBUFFERED_CHUNKS,
                                UNBUFFERED_CHUNK_COUNT);
    png_read_info(r.png, r.info);
    png_uint_32 width, height;
    int depth, colorType;
    png_get_IHDR(r.png, r.info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    if (uint64_t(height) * png_get_rowbytes(r.png, r.info) > fileSize * MAX_DEFLATE_RATIO + 4096)
        return false;

    bool hasTransparency = png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0;
    png_color_16p background = nullptr;
    bool hasBackground = png_get_bKGD(r.png, r.info, &background) != 0;
    if (depth == 16) png_set_strip_16(r.png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_expand(r.png);
    if (depth < 8) png_set_expand(r.png);
    if (hasTransparency) png_set_expand(r.png);
    if (hasBackground) png_set_background(r.png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    double fileGamma;
    if (png_get_gAMA(r.png, r.info, &fileGamma)) png_set_gamma(r.png, 2.2, fileGamma);
    if (!rgbOrder) png_set_bgr(r.png);
    // Grey with an alpha that survives has no format of its own: widen it to
    // RGBA rather than refuse it.
    bool grey = (colorType & PNG_COLOR_MASK_COLOR) == 0;
    bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || hasTransparency;
    if (grey && alpha && !hasBackground) png_set_gray_to_rgb(r.png);
    png_set_interlace_handling(r.png);

    png_read_update_info(r.png, r.info);
    png_get_IHDR(r.png, r.info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    int channels = png_get_channels(r.png, r.info);
    int format = channels == 1   ? FORMAT_I8
                 : channels == 3 ? FORMAT_RGB8
                 : channels == 4 ? FORMAT_RGBA8
                                 : FORMAT_NONE;
    if (format == FORMAT_NONE || depth != 8 || png_get_rowbytes(r.png, r.info) != width * channels)
        return readFault(READ_FAULT_LAYOUT, std::to_string(channels) + " channels of " +
                                                std::to_string(depth) + " bits");
    if (!image.create(int(width), int(height), format, withMipMaps)) return false;
    r.rows = static_cast<png_bytep *>(std::malloc(sizeof(png_bytep) * height));
    if (!r.rows) return false;
    for (png_uint_32 i = 0; i < height; i++)
        r.rows[i] = image.pixels + size_t(i) * width * channels;
    png_read_image(r.png, r.rows);
    png_read_end(r.png, nullptr);
    return true;
}

struct PngWrite {
    OutputFile out;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

__attribute__((noinline)) bool writePng(PngWrite &w, const Image &image, bool rgbOrder,
                                        int colorType, int channels) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_init_io(w.png, w.out.file);
    if (!rgbOrder) png_set_bgr(w.png);
    png_set_IHDR(w.png, w.info, png_uint_32(image.width), png_uint_32(image.height), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    size_t rowBytes = size_t(image.width) * size_t(channels);
    for (int i = 0; i < image.height; i++)
        png_write_row(w.png, image.pixels + size_t(i) * rowBytes);
    png_write_end(w.png, w.info);
    return true;
}

} // namespace

bool Image::loadPNG(const char *path, bool rgbOrder, bool withMipMaps) {
    PngRead r;
    size_t fileSize = 0;
    r.file = openImageFile(path, fileSize);
    if (!r.file) return false;
    unsigned char signature[8];
    bool ok = std::fread(signature, 1, sizeof signature, r.file) == sizeof signature &&
              png_sig_cmp(signature, 0, sizeof signature) == 0;
    if (!ok) readFault(READ_FAULT_NOT_ITS_TYPE);
    if (ok) {
        r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
        ok = r.png != nullptr;
    }
    if (ok) {
        r.info = png_create_info_struct(r.png);
        ok = r.info != nullptr;
    }
    ok = ok && readPng(r, *this, rgbOrder, withMipMaps, fileSize);
    std::free(r.rows);
    if (r.png) png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr);
    std::fclose(r.file);
    return ok;
}

bool Image::savePNG(const char *path, bool rgbOrder, int compressionLevel) {
    if (!isWritableByteImage(*this, INT_MAX)) return false;
    int colorType = format == FORMAT_I8     ? PNG_COLOR_TYPE_GRAY
                    : format == FORMAT_RGB8 ? PNG_COLOR_TYPE_RGB
                                            : PNG_COLOR_TYPE_RGB_ALPHA;
    PngWrite w;
    if (!w.out.open(path)) return false;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!w.png) return false;
    w.info = png_create_info_struct(w.png);
    if (compressionLevel >= 0) png_set_compression_level(w.png, compressionLevel);
    bool ok = w.info && writePng(w, *this, rgbOrder, colorType, getBytesPerPixel(format));
    png_destroy_write_struct(&w.png, w.info ? &w.info : nullptr);
    return ok && w.out.commit();
}
