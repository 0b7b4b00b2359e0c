/*
 * Opens, reads and replaces image files, picks the reader or writer by extension, and keeps what
 * went wrong for the caller to ask about. Failures travel as a plain false; the reason stays in
 * per-thread state, an errno value for file and memory trouble and a read fault with a layout text
 * for bad contents. InputFile checks each seek and read against the size found at opening.
 * OutputFile writes through a replacement that takes effect only with commit(); destroying or
 * reopening it before that discards the work. loadImage also fits the picture to power-of-two
 * sides when mip-maps are wanted.
 */
#include "image/image_io.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "foundation/regular_file.h"

namespace {
// One set per thread, so loads running side by side do not overwrite each other's reasons; they
// must be asked for on the thread that did the work.
thread_local int lastFileError = 0;
thread_local int lastReadFault = READ_FAULT_NONE;
thread_local std::string lastReadLayout;

bool fileFailed(int error) {
    // A failure that left errno at 0 is recorded as EIO, so that it cannot pass for no error.
    lastFileError = error ? error : EIO;
    return false;
}
} // namespace

int imageFileError() {
    return lastFileError;
}

void clearImageFileError() {
    lastFileError = 0;
    lastReadFault = READ_FAULT_NONE;
    lastReadLayout.clear();
}

std::string pictureSides(long long width, long long height) {
    return "a " + std::to_string(width) + " x " + std::to_string(height) + " picture (sides of 1 to " +
           std::to_string(MAX_IMAGE_SIZE) + ")";
}

int imageReadFault() {
    return lastReadFault;
}

// The reference is to this thread's own string, which a later load or clear changes; copy it to
// keep it.
const std::string &imageReadLayout() {
    return lastReadLayout;
}

bool readFault(int fault, const std::string &layout) {
    // The first fault wins: it lies closest to the cause, and a more general one reported on the
    // way out must not replace it.
    if (lastReadFault == READ_FAULT_NONE) {
        lastReadFault = fault;
        lastReadLayout = layout;
    }
    return false;
}

void noteImageOutOfMemory() {
    lastFileError = ENOMEM;
}

FILE *openImageFile(const char *path, size_t &size) {
    std::uint64_t bytes = 0;
    int error = 0;
    int fd = openRegularFileForReading(path, &bytes, &error);
    if (fd < 0) {
        fileFailed(error);
        return nullptr;
    }
    // From here a successful fdopen owns the descriptor and fclose closes it; only when there is
    // no stream does it have to be closed by hand.
    FILE *file = bytes <= MAX_IMAGE_FILE_SIZE ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        // The reason is stored before close(), which may change errno.
        fileFailed(bytes > MAX_IMAGE_FILE_SIZE ? EFBIG : errno);
        ::close(fd);
        return nullptr;
    }
    size = size_t(bytes);
    return file;
}

FileBytes::~FileBytes() {
    std::free(data);
}

bool FileBytes::read(const char *path) {
    InputFile file;
    if (file.open(path) && file.readRest(*this)) return true;
    // A read that fails halfway leaves a filled-in buffer and size behind; both are reset so that
    // the caller sees empty bytes.
    std::free(data);
    data = nullptr;
    size = 0;
    return false;
}

InputFile::~InputFile() {
    if (file) std::fclose(file);
}

bool InputFile::open(const char *path) {
    file = openImageFile(path, size);
    return file != nullptr;
}

bool InputFile::seek(size_t to) {
    // Going exactly to the end is allowed. Keeping offset at or below size is what lets read()
    // subtract the two without wrapping.
    if (file && to > size) return readFault(READ_FAULT_CUT_SHORT);
    if (!file || std::fseek(file, long(to), SEEK_SET) != 0) return false;
    offset = to;
    return true;
}

bool InputFile::read(void *bytes, size_t count) {
    // Compared by subtraction because offset + count could overflow with a count taken from a
    // damaged header.
    if (file && count > size - offset) return readFault(READ_FAULT_CUT_SHORT);
    if (!file || std::fread(bytes, 1, count, file) != count) return false;
    offset += count;
    return true;
}

bool InputFile::readRest(FileBytes &bytes) {
    std::free(bytes.data);
    bytes.size = remaining();
    bytes.data = static_cast<unsigned char *>(std::malloc(bytes.size ? bytes.size : 1));
    if (!bytes.data) return fileFailed(ENOMEM);
    return read(bytes.data, bytes.size);
}

OutputFile::~OutputFile() {
    discard();
}

bool OutputFile::open(const char *path) {
    discard();
    if (!replacement.begin(path)) return fileFailed(replacement.error());
    // The stream writes through a descriptor of its own, so that closing it
    // leaves the replacement's to finish with.
    int fd = fcntl(replacement.descriptor(), F_DUPFD_CLOEXEC, 0);
    file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!file) {
        // Saved first, since close() and abandon() may change errno.
        int error = errno;
        if (fd >= 0) ::close(fd);
        replacement.abandon();
        return fileFailed(error);
    }
    return true;
}

bool OutputFile::write(const void *bytes, size_t count) {
    if (!file) return false;
    return std::fwrite(bytes, 1, count, file) == count || fileFailed(errno);
}

bool OutputFile::commit() {
    if (!file) return false;
    bool ok = std::fflush(file) == 0 && !std::ferror(file);
    int error = errno;
    // fclose stands before the && so that the stream is closed even after a failed flush.
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
    if (!ok) {
        replacement.abandon();
        return fileFailed(error);
    }
    // Finishing comes after the stream is closed, when its buffered bytes have been handed to the
    // file.
    return replacement.finish() || fileFailed(replacement.error());
}

void OutputFile::discard() {
    if (file) {
        // A codec library that gave up on a failed write says only that.
        if (std::ferror(file)) fileFailed(errno);
        std::fclose(file);
        file = nullptr;
    }
    // Also reached after a commit, through the destructor; file is null by then and only this call
    // runs.
    replacement.abandon();
}

bool hasExtension(const char *path, const char *extension) {
    // Only the path's letters are lowered, so extension must be given in lower case with its dot.
    // Both strings have to end together: ".jpe" does not match ".jpeg".
    const char *dot = std::strrchr(path, '.');
    if (!dot) return false;
    for (; *dot && *extension; dot++, extension++)
        if (std::tolower(static_cast<unsigned char>(*dot)) != *extension) return false;
    return *dot == 0 && *extension == 0;
}

bool isWritableByteImage(const Image &image, int maxSide) {
    const int f = image.format;
    if (f != FORMAT_I8 && f != FORMAT_RGB8 && f != FORMAT_RGBA8) return false;
    return image.pixels && image.width >= 1 && image.height >= 1 && image.width <= maxSide &&
           image.height <= maxSide;
}

int roundToPowerOfTwo(int n) {
    if (n <= 1) return n;
    int p = 1;
    // p ends as the largest power of two not above n; halving n instead of doubling p keeps the
    // test from overflowing. For 640, p is 512 and bit 256 is clear, so 512 is returned; for 768
    // that bit is set and the result is 1024.
    while (p <= n / 2)
        p <<= 1;
    // The bit just below the top one decides between p and 2p.
    return (n & (p >> 1)) ? p << 1 : p;
}

bool Image::loadImage(const char *path, bool rgbOrder, int mipMapMode) {
    clear();
    // Only the read fault starts afresh here; the file error keeps its value until
    // clearImageFileError().
    lastReadFault = READ_FAULT_NONE;
    lastReadLayout.clear();
    if (!path || !std::strrchr(path, '.')) return false;
    bool withMipMaps = mipMapMode > MIPMAPS_NONE;
    bool ok;
    if (hasExtension(path, ".dds"))
        ok = loadDDS(path, rgbOrder, withMipMaps);
    else if (hasExtension(path, ".jpg") || hasExtension(path, ".jpeg"))
        ok = loadJPEG(path, rgbOrder, withMipMaps);
    else if (hasExtension(path, ".png"))
        ok = loadPNG(path, rgbOrder, withMipMaps);
    else if (hasExtension(path, ".tga"))
        ok = loadTGA(path, rgbOrder, withMipMaps);
    else if (hasExtension(path, ".bmp"))
        ok = loadBMP(path, rgbOrder, withMipMaps);
    else if (hasExtension(path, ".pcx"))
        ok = loadPCX(path, rgbOrder, withMipMaps);
    else
        return false;
    if (!ok) return false;
    if (!withMipMaps) {
        nMipMaps = 1;
        return true;
    }
    int targetWidth = roundToPowerOfTwo(width), targetHeight = roundToPowerOfTwo(height);
    // Formats resize refuses keep their sizes; the chain is built on what stays.
    if (targetWidth != width || targetHeight != height)
        resize(targetWidth, targetHeight, RESIZE_BILINEAR);
    // A count of 0 means the reader left it unset, as create() does on a cleared image; a count
    // already set is kept.
    if (nMipMaps == 0) nMipMaps = computeMipMapCount();
    // The result is not looked at: the picture counts as loaded even when its levels cannot be
    // made.
    if (mipMapMode == MIPMAPS_GENERATE) createMipMaps();
    return true;
}

bool Image::saveImage(const char *path, bool rgbOrder, int quality) {
    if (!path) return false;
    if (hasExtension(path, ".dds")) return saveDDS(path, rgbOrder);
    if (hasExtension(path, ".jpg") || hasExtension(path, ".jpeg"))
        return saveJPEG(path, rgbOrder, quality);
    if (hasExtension(path, ".png")) return savePNG(path, rgbOrder);
    if (hasExtension(path, ".tga")) return saveTGA(path, rgbOrder);
    if (hasExtension(path, ".bmp")) return saveBMP(path, rgbOrder);
    if (hasExtension(path, ".pcx")) return savePCX(path, rgbOrder);
    return false;
}

void copyPixelRow(unsigned char *dst, const unsigned char *src, size_t count, int channels,
                  bool swap) {
    // With one or two channels there is no red and blue to exchange, so swap is ignored.
    if (!swap || channels < 3) {
        std::memcpy(dst, src, count * size_t(channels));
    } else if (channels == 3) {
        for (size_t i = 0; i < count; i++, dst += 3, src += 3) {
            // The whole pixel is read before any byte is written, so the swap also works with dst
            // equal to src.
            unsigned char b = src[0], g = src[1], r = src[2];
            dst[0] = r;
            dst[1] = g;
            dst[2] = b;
        }
    } else {
        for (size_t i = 0; i < count; i++, dst += 4, src += 4) {
            unsigned char b = src[0], g = src[1], r = src[2], a = src[3];
            dst[0] = r;
            dst[1] = g;
            dst[2] = b;
            dst[3] = a;
        }
    }
}

bool orderRows(unsigned char *pixels, int width, int height, int channels, bool flip, bool swap) {
    size_t rowBytes = size_t(width) * size_t(channels);
    if (!flip) {
        if (swap) swapRB(pixels, size_t(width) * size_t(height), size_t(channels));
        return true;
    }
    unsigned char *temp = static_cast<unsigned char *>(std::malloc(rowBytes));
    // Fails before any row has moved, so the pixels are unchanged. Without flip nothing is
    // allocated and the call cannot fail.
    if (!temp) return false;
    // Rows trade places in pairs from the outside in: with a height of 5, rows 0 and 4, then 1 and
    // 3. The top row is saved first because the bottom one overwrites it.
    for (int y = 0; y < height / 2; y++) {
        unsigned char *top = pixels + rowBytes * size_t(y);
        unsigned char *bottom = pixels + rowBytes * size_t(height - 1 - y);
        std::memcpy(temp, top, rowBytes);
        copyPixelRow(top, bottom, size_t(width), channels, swap);
        copyPixelRow(bottom, temp, size_t(width), channels, swap);
    }
    // The middle row of an odd height is in no pair: it stays where it is but still needs its
    // channels swapped.
    if ((height & 1) && swap)
        swapRB(pixels + rowBytes * size_t(height / 2), size_t(width), size_t(channels));
    std::free(temp);
    return true;
}
