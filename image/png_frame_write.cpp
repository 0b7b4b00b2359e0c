// The PNG writer for frames read back one after another. libpng with zlib at
// its fastest level spends some 19 ms of an 800 x 600 frame choosing a filter
// for each row and deflating; here every row takes the Up filter (what a
// rendered frame compresses best with, at one subtraction a byte), turned
// and reordered from the read-back layout in the same pass, and libdeflate
// at its fastest level compresses the result: 4 ms, and a third fewer
// bytes. The same pixels always give the same file.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <libdeflate.h>
#include <string>
#include <unistd.h>

#include "foundation/file_replace.h"
#include "image/frame_deflate.h"
#include "image/image.h"

namespace {

constexpr unsigned char FILTER_UP = 2;
constexpr unsigned char COLOR_RGB = 2;

void putBigEndian(unsigned char *at, uint32_t value) {
    for (int i = 0; i < 4; i++)
        at[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// Kept by each writing thread from frame to frame: new buffers for every
// frame cost as much again in page faults as the filtering.
struct FrameBuffers {
    unsigned char *filtered = nullptr, *file = nullptr;
    size_t filteredSize = 0, fileSize = 0;

    ~FrameBuffers() {
        std::free(filtered);
        std::free(file);
    }
    bool reserve(size_t filteredBytes, size_t fileBytes) {
        return grow(filtered, filteredSize, filteredBytes) && grow(file, fileSize, fileBytes);
    }
    static bool grow(unsigned char *&buffer, size_t &size, size_t bytes) {
        if (bytes <= size) return true;
        std::free(buffer);
        buffer = static_cast<unsigned char *>(std::malloc(bytes));
        size = buffer ? bytes : 0;
        return buffer != nullptr;
    }
};

thread_local FrameBuffers frameBuffers;

// Each row, top first, as its filter byte and the RGB differences to the row
// above it (the first row's are its own bytes). The source is BGRA with the
// bottom row first.
void filterRows(const unsigned char *bgra, int width, int height, unsigned char *filtered) {
    const size_t sourceBytes = size_t(width) * 4;
    const unsigned char *above = nullptr;
    for (int y = 0; y < height; y++) {
        const unsigned char *row = bgra + size_t(height - 1 - y) * sourceBytes;
        unsigned char *out = filtered + size_t(y) * (size_t(width) * 3 + 1);
        *out++ = FILTER_UP;
        if (above) {
            for (int x = 0; x < width; x++, out += 3) {
                out[0] = static_cast<unsigned char>(row[4 * x + 2] - above[4 * x + 2]);
                out[1] = static_cast<unsigned char>(row[4 * x + 1] - above[4 * x + 1]);
                out[2] = static_cast<unsigned char>(row[4 * x] - above[4 * x]);
            }
        } else {
            for (int x = 0; x < width; x++, out += 3) {
                out[0] = row[4 * x + 2];
                out[1] = row[4 * x + 1];
                out[2] = row[4 * x];
            }
        }
        above = row;
    }
}

// A chunk at `at`: length, type, data (already in place after the type) and
// its checksum; the bytes it took.
size_t finishChunk(unsigned char *at, const char type[4], size_t length) {
    putBigEndian(at, uint32_t(length));
    std::memcpy(at + 4, type, 4);
    putBigEndian(at + 8 + length, libdeflate_crc32(0, at + 4, 4 + length));
    return 12 + length;
}

// The whole file in memory: signature, header, one data chunk, end.
size_t buildFile(const unsigned char *filtered, size_t filteredBytes, int width, int height,
                 unsigned char *file) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::memcpy(file, SIGNATURE, sizeof SIGNATURE);
    size_t at = sizeof SIGNATURE;
    unsigned char *header = file + at + 8;
    putBigEndian(header, uint32_t(width));
    putBigEndian(header + 4, uint32_t(height));
    header[8] = 8; // bits a channel
    header[9] = COLOR_RGB;
    header[10] = header[11] = header[12] = 0; // deflate, the five filters, no interlace
    at += finishChunk(file + at, "IHDR", 13);
    const size_t zlibBytes = frameZlibCompress(filtered, filteredBytes, file + at + 8);
    at += finishChunk(file + at, "IDAT", zlibBytes);
    return at + finishChunk(file + at, "IEND", 0);
}

bool writeAll(int fd, const unsigned char *bytes, size_t count) {
    while (count > 0) {
        const ssize_t done = ::write(fd, bytes, count);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        count -= size_t(done);
    }
    return true;
}

// Written beside the target and renamed over it, so no reader ever sees half
// a frame; not synced to the disk one by one, which would make every frame
// wait for it.
bool writeFile(const char *path, const unsigned char *bytes, size_t count) {
    const std::string temporary = unusedTemporaryPath(path);
    if (temporary.empty()) return false;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes, count);
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temporary.c_str(), path) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        errno = error;
    }
    return ok;
}

} // namespace

bool saveReadBackPNG(const char *path, const unsigned char *bgra, int width, int height) {
    if (width <= 0 || height <= 0 || !isImageSizeAllowed(width, height)) {
        errno = EINVAL;
        return false;
    }
    FrameBuffers &buffers = frameBuffers;
    const size_t filteredBytes = (size_t(width) * 3 + 1) * size_t(height);
    // The three chunks and the signature around the compressed data.
    const size_t fileBytes = frameZlibBound(filteredBytes) + 8 + 3 * 12 + 13;
    // One chunk holds at most 2^31 - 1 bytes.
    if (fileBytes > INT32_MAX) {
        errno = EFBIG;
        return false;
    }
    if (!buffers.reserve(filteredBytes, fileBytes)) {
        errno = ENOMEM;
        return false;
    }
    filterRows(bgra, width, height, buffers.filtered);
    const size_t bytes = buildFile(buffers.filtered, filteredBytes, width, height, buffers.file);
    return writeFile(path, buffers.file, bytes);
}
