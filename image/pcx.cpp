// ZSoft PCX, version 5: run-length encoded 8-bit paletted (one plane) and
// 24-bit (three planes) pictures.

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "image/image_io.h"

namespace {

// The run-length stream, decoded a scan line at a time. Runs may cross
// plane rows and scan lines (some writers do that); a run is cut at the end
// of the picture; data that ends early refuses the file.
struct RunDecoder {
    const unsigned char *in;
    const unsigned char *end;
    size_t pending = 0;
    unsigned char value = 0;

    bool fill(unsigned char *out, size_t count) {
        size_t done = 0;
        while (done < count) {
            if (pending) {
                size_t n = pending < count - done ? pending : count - done;
                std::memset(out + done, value, n);
                done += n;
                pending -= n;
                continue;
            }
            if (in == end) return false;
            unsigned c = *in++;
            if (c < 0xC0) {
                out[done++] = uint8_t(c);
                continue;
            }
            if (in == end) return false;
            pending = c - 0xC0;
            value = *in++;
        }
        return true;
    }
};

bool decodePCX(Image &image, const unsigned char *file, size_t size, bool rgbOrder,
               bool withMipMaps) {
    if (size < 128) return false;
    int bits = file[3], planes = file[65];
    int xMin = readLE16(file + 4), yMin = readLE16(file + 6);
    int xMax = readLE16(file + 8), yMax = readLE16(file + 10);
    int width = xMax - xMin + 1, height = yMax - yMin + 1;
    bool paletted = bits == 8 && planes == 1;
    if (!paletted && !(bits == 8 && planes == 3)) return false;
    if (!isImageSizeAllowed(width, height)) return false;
    // Plane rows are as long as the header says (writers round to even
    // counts); a field shorter than the row is taken as the row's width.
    size_t lineBytes = readLE16(file + 66);
    if (lineBytes < size_t(width)) lineBytes = size_t(width);

    size_t dataSize = size - 128;
    const unsigned char *palette = nullptr;
    if (paletted) {
        // The palette and its marker byte end the file. The marker is not
        // checked: other tools write other values there, and the palette is
        // the last 768 bytes either way. Too short to hold them is refused.
        if (dataSize < 769) return false;
        palette = file + size - 768;
        dataSize -= 769;
    }
    size_t total = lineBytes * size_t(planes) * size_t(height);
    // A pair of bytes yields at most 63 values: refuse pictures the data
    // cannot fill before allocating for them.
    if (total > (dataSize / 2 + 1) * 63) return false;
    if (!image.create(width, height, FORMAT_RGB8, withMipMaps)) return false;
    std::vector<unsigned char> line(lineBytes * size_t(planes));
    RunDecoder runs{file + 128, file + 128 + dataSize};
    unsigned char *dst = image.pixels;
    for (int y = 0; y < height; y++) {
        if (!runs.fill(line.data(), line.size())) return false;
        if (paletted) {
            for (int x = 0; x < width; x++, dst += 3) {
                const unsigned char *c = palette + 3 * line[size_t(x)];
                dst[0] = rgbOrder ? c[0] : c[2];
                dst[1] = c[1];
                dst[2] = rgbOrder ? c[2] : c[0];
            }
            continue;
        }
        const unsigned char *r = line.data(), *g = r + lineBytes, *b = r + 2 * lineBytes;
        if (!rgbOrder) std::swap(r, b);
        for (int x = 0; x < width; x++, dst += 3) {
            dst[0] = r[x];
            dst[1] = g[x];
            dst[2] = b[x];
        }
    }
    return true;
}

// One plane row: bytes `stride` apart. Returns the encoded length (at most
// twice the row's width).
size_t encodePlaneRow(unsigned char *out, const unsigned char *src, int width, int stride) {
    size_t n = 0;
    for (int x = 0; x < width;) {
        unsigned char v = src[size_t(x) * size_t(stride)];
        int run = 1;
        while (x + run < width && src[size_t(x + run) * size_t(stride)] == v)
            run++;
        x += run;
        if (run == 1) {
            if (v >= 0xC0) out[n++] = 0xC1;
            out[n++] = v;
            continue;
        }
        while (run > 0) {
            int k = run < 63 ? run : 63;
            out[n++] = uint8_t(0xC0 + k);
            out[n++] = v;
            run -= k;
        }
    }
    return n;
}

} // namespace

bool Image::loadPCX(const char *path, bool rgbOrder, bool withMipMaps) {
    FileBytes file;
    if (!file.read(path)) return false;
    return decodePCX(*this, file.data, file.size, rgbOrder, withMipMaps);
}

bool Image::savePCX(const char *path, bool rgbOrder) {
    if (!isWritableByteImage(*this, 0xFFFF)) return false; // 16-bit size fields
    int channels = getBytesPerPixel(format), planes = format == FORMAT_I8 ? 1 : 3;
    unsigned char header[128] = {};
    header[0] = 10;
    header[1] = 5;
    header[2] = 1;
    header[3] = 8;
    writeLE16(header + 8, unsigned(width - 1));
    writeLE16(header + 10, unsigned(height - 1));
    writeLE16(header + 12, 72);
    writeLE16(header + 14, 72);
    for (int i = 0; i < 16; i++)
        std::memset(header + 16 + 3 * i, 15 - i, 3);
    header[65] = uint8_t(planes);
    writeLE16(header + 66, unsigned(width));
    writeLE16(header + 68, 1);

    OutputFile out;
    unsigned char *work = static_cast<unsigned char *>(std::malloc(size_t(width) * 2));
    bool ok = work && out.open(path) && out.write(header, sizeof header);
    for (int y = 0; ok && y < height; y++) {
        const unsigned char *row = pixels + size_t(y) * size_t(width) * size_t(channels);
        for (int p = 0; ok && p < planes; p++) {
            int channel = planes == 1 ? 0 : (rgbOrder ? p : 2 - p);
            ok = out.write(work, encodePlaneRow(work, row + channel, width, channels));
        }
    }
    std::free(work);
    if (ok && format == FORMAT_I8) {
        unsigned char palette[769];
        palette[0] = 12;
        for (int i = 0; i < 256; i++)
            std::memset(palette + 1 + 3 * i, i, 3);
        ok = out.write(palette, sizeof palette);
    }
    return ok && out.commit();
}
