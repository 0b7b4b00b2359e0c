// ZSoft PCX, version 5: run-length encoded pictures of 1-bit (monochrome),
// 1-bit planes (up to 16 colours from the header's palette), 4-bit packed
// (16 colours), 8-bit paletted (one plane), 24-bit (three planes) and 32-bit
// (four planes, the fourth alpha) pixels. The writer stores 8- and 24-bit
// files.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "image/image_io.h"
#include "image/pcx_runs.h"

namespace {

// Decoded scan lines held at once (at least one line).
constexpr size_t DECODE_BATCH_BYTES = 64 * 1024;

// How the planes of a scan line make pixels.
enum PcxLayout { MONOCHROME, BIT_PLANES, PACKED_4BIT, PALETTE_256, RGB_PLANES, RGBA_PLANES };

bool layoutOf(int bits, int planes, PcxLayout &layout) {
    if (bits == 1 && planes == 1)
        layout = MONOCHROME;
    else if (bits == 1 && planes >= 2 && planes <= 4)
        layout = BIT_PLANES;
    else if (bits == 4 && planes == 1)
        layout = PACKED_4BIT;
    else if (bits == 8 && planes == 1)
        layout = PALETTE_256;
    else if (bits == 8 && planes == 3)
        layout = RGB_PLANES;
    else if (bits == 8 && planes == 4)
        layout = RGBA_PLANES;
    else
        return false;
    return true;
}

// Planes to pixels. With SSE2, 16 pixels at a time: bytes of the planes
// unpacked into four-byte pixels; for three planes each pair of pixels then
// loses its fourth bytes and is stored as eight bytes, the last two of which
// the next store overwrites (so that loop stops a pixel before the end).
#ifdef __SSE2__
inline void store3(unsigned char *dst, __m128i pixels4) {
    const __m128i low = _mm_set1_epi64x(0x0000000000FFFFFFll);
    const __m128i high = _mm_set1_epi64x(0x0000FFFFFF000000ll);
    __m128i packed = _mm_or_si128(_mm_and_si128(pixels4, low),
                                  _mm_and_si128(_mm_srli_epi64(pixels4, 8), high));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(dst), packed);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(dst + 6), _mm_unpackhi_epi64(packed, packed));
}
#endif

void interleave3(unsigned char *__restrict dst, const unsigned char *__restrict a,
                 const unsigned char *__restrict b, const unsigned char *__restrict c, int width) {
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; x + 17 <= width; x += 16) {
        __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + x));
        __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + x));
        __m128i vc = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c + x));
        __m128i abLow = _mm_unpacklo_epi8(va, vb), abHigh = _mm_unpackhi_epi8(va, vb);
        __m128i c0Low = _mm_unpacklo_epi8(vc, zero), c0High = _mm_unpackhi_epi8(vc, zero);
        unsigned char *o = dst + 3 * x;
        store3(o, _mm_unpacklo_epi16(abLow, c0Low));
        store3(o + 12, _mm_unpackhi_epi16(abLow, c0Low));
        store3(o + 24, _mm_unpacklo_epi16(abHigh, c0High));
        store3(o + 36, _mm_unpackhi_epi16(abHigh, c0High));
    }
#endif
    for (; x < width; x++) {
        dst[3 * x] = a[x];
        dst[3 * x + 1] = b[x];
        dst[3 * x + 2] = c[x];
    }
}

#ifdef PCX_AVX2
// Which byte of a plane each output byte takes, 16 pixels at a time: for
// output bytes 16k..16k+15 of three planes, one table per plane (-128 where
// the byte is another plane's).
struct Interleave3Table {
    signed char at[3][3][32]; // [k][plane][byte of two 16-pixel halves]
};
constexpr Interleave3Table makeInterleave3Table() {
    Interleave3Table t{};
    for (int k = 0; k < 3; k++)
        for (int plane = 0; plane < 3; plane++)
            for (int i = 0; i < 32; i++) {
                int byte = 16 * k + i % 16;
                t.at[k][plane][i] = byte % 3 == plane ? static_cast<signed char>(byte / 3) : -128;
            }
    return t;
}
alignas(32) constexpr Interleave3Table INTERLEAVE3 = makeInterleave3Table();

// 32 pixels at a time, the two halves of each register 16 pixels apart.
__attribute__((target("avx2"))) void interleave3Avx2(unsigned char *__restrict dst,
                                                     const unsigned char *__restrict a,
                                                     const unsigned char *__restrict b,
                                                     const unsigned char *__restrict c, int width) {
    const __m256i *table = reinterpret_cast<const __m256i *>(INTERLEAVE3.at);
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(a + x));
        __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(b + x));
        __m256i vc = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(c + x));
        __m256i part[3];
        for (int k = 0; k < 3; k++)
            part[k] = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(va, table[3 * k]),
                                                      _mm256_shuffle_epi8(vb, table[3 * k + 1])),
                                      _mm256_shuffle_epi8(vc, table[3 * k + 2]));
        __m256i *o = reinterpret_cast<__m256i *>(dst + 3 * x);
        _mm256_storeu_si256(o, _mm256_permute2x128_si256(part[0], part[1], 0x20));
        _mm256_storeu_si256(o + 1, _mm256_permute2x128_si256(part[2], part[0], 0x30));
        _mm256_storeu_si256(o + 2, _mm256_permute2x128_si256(part[1], part[2], 0x31));
    }
    interleave3(dst + 3 * x, a + x, b + x, c + x, width - x);
}
#endif

void interleave4(unsigned char *__restrict dst, const unsigned char *__restrict a,
                 const unsigned char *__restrict b, const unsigned char *__restrict c,
                 const unsigned char *__restrict d, int width) {
    int x = 0;
#ifdef __SSE2__
    for (; x + 16 <= width; x += 16) {
        __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + x));
        __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + x));
        __m128i vc = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c + x));
        __m128i vd = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + x));
        __m128i abLow = _mm_unpacklo_epi8(va, vb), abHigh = _mm_unpackhi_epi8(va, vb);
        __m128i cdLow = _mm_unpacklo_epi8(vc, vd), cdHigh = _mm_unpackhi_epi8(vc, vd);
        __m128i *o = reinterpret_cast<__m128i *>(dst + 4 * x);
        _mm_storeu_si128(o, _mm_unpacklo_epi16(abLow, cdLow));
        _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(abLow, cdLow));
        _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(abHigh, cdHigh));
        _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(abHigh, cdHigh));
    }
#endif
    for (; x < width; x++) {
        dst[4 * x] = a[x];
        dst[4 * x + 1] = b[x];
        dst[4 * x + 2] = c[x];
        dst[4 * x + 3] = d[x];
    }
}

// Palette index of pixel x of a scan line of 1-bit planes or 4-bit pixels.
int planarIndex(const unsigned char *line, size_t lineBytes, int planes, int x) {
    int index = 0;
    for (int p = 0; p < planes; p++)
        index |= ((line[size_t(p) * lineBytes + size_t(x / 8)] >> (7 - x % 8)) & 1) << p;
    return index;
}

struct PcxPicture {
    PcxLayout layout;
    int width;
    int planes;
    size_t lineBytes;
    unsigned char palette[256][3]; // in the order asked for
    uint32_t palette4[256];        // the same, a fourth byte of 0 after each
    PcxKernels kernels;
};

void convertLine(unsigned char *__restrict dst, const unsigned char *line, const PcxPicture &pic,
                 bool rgbOrder) {
    const int width = pic.width;
    const size_t n = pic.lineBytes;
    switch (pic.layout) {
    case RGB_PLANES: {
        const unsigned char *red = line, *blue = line + 2 * n;
        if (!rgbOrder) std::swap(red, blue);
#ifdef PCX_AVX2
        if (pic.kernels == PcxKernels::AVX2)
            return interleave3Avx2(dst, red, line + n, blue, width);
#endif
        return interleave3(dst, red, line + n, blue, width);
    }
    case RGBA_PLANES:
        if (rgbOrder)
            interleave4(dst, line, line + n, line + 2 * n, line + 3 * n, width);
        else
            interleave4(dst, line + 2 * n, line + n, line, line + 3 * n, width);
        return;
    case PALETTE_256: {
        // Four bytes stored for each pixel, the fourth overwritten by the next.
        int x = 0;
        for (; x + 1 < width; x++, dst += 3)
            std::memcpy(dst, &pic.palette4[line[x]], 4);
        std::memcpy(dst, pic.palette[line[x]], 3);
        return;
    }
    case PACKED_4BIT:
        for (int x = 0; x < width; x++, dst += 3)
            std::memcpy(dst, pic.palette[(line[x / 2] >> (x & 1 ? 0 : 4)) & 15], 3);
        return;
    case MONOCHROME:
        for (int x = 0; x < width; x++, dst += 3)
            std::memset(dst, (line[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0, 3);
        return;
    case BIT_PLANES:
        for (int x = 0; x < width; x++, dst += 3)
            std::memcpy(dst, pic.palette[planarIndex(line, n, pic.planes, x)], 3);
        return;
    }
}

void readPalette(unsigned char palette[][3], const unsigned char *file, int entries,
                 bool rgbOrder) {
    for (int i = 0; i < entries; i++) {
        const unsigned char *c = file + 3 * i; // red, green, blue
        palette[i][0] = rgbOrder ? c[0] : c[2];
        palette[i][1] = c[1];
        palette[i][2] = rgbOrder ? c[2] : c[0];
    }
}

bool decodePCX(Image &image, const unsigned char *file, size_t size, bool rgbOrder,
               bool withMipMaps) {
    if (size < 128) return readFault(READ_FAULT_CUT_SHORT);
    PcxPicture pic;
    int bits = file[3];
    pic.planes = file[65];
    int xMin = readLE16(file + 4), yMin = readLE16(file + 6);
    int xMax = readLE16(file + 8), yMax = readLE16(file + 10);
    pic.width = xMax - xMin + 1;
    int height = yMax - yMin + 1;
    if (!layoutOf(bits, pic.planes, pic.layout))
        return readFault(READ_FAULT_LAYOUT,
                         std::to_string(bits) + "-bit pixels in " + std::to_string(pic.planes) +
                             (pic.planes == 1 ? " plane" : " planes"));
    if (!isImageSizeAllowed(pic.width, height))
        return readFault(READ_FAULT_LAYOUT, pictureSides(pic.width, height));
    // Plane rows are as long as the header says (writers round to even
    // counts); a field shorter than the row is taken as the row's length.
    size_t rowBytes = (size_t(pic.width) * size_t(bits) + 7) / 8;
    pic.lineBytes = readLE16(file + 66);
    if (pic.lineBytes < rowBytes) pic.lineBytes = rowBytes;

    size_t dataSize = size - 128;
    if (pic.layout == PALETTE_256) {
        // The palette and its marker byte end the file. The marker is not
        // checked: other tools write other values there, and the palette is
        // the last 768 bytes either way. Too short to hold them is refused.
        if (dataSize < 769) return readFault(READ_FAULT_CUT_SHORT);
        readPalette(pic.palette, file + size - 768, 256, rgbOrder);
        for (int i = 0; i < 256; i++)
            pic.palette4[i] = 0;
        for (int i = 0; i < 256; i++)
            std::memcpy(&pic.palette4[i], pic.palette[i], 3);
        dataSize -= 769;
    } else {
        readPalette(pic.palette, file + 16, 16, rgbOrder);
    }
    size_t total = pic.lineBytes * size_t(pic.planes) * size_t(height);
    // A pair of bytes yields at most 63 values: refuse pictures the data
    // cannot fill before allocating for them.
    if (total > (dataSize / 2 + 1) * 63) return readFault(READ_FAULT_CUT_SHORT);
    int format = pic.layout == RGBA_PLANES ? FORMAT_RGBA8 : FORMAT_RGB8;
    if (!image.create(pic.width, height, format, withMipMaps)) return false;
    // Scan lines are decoded a batch at a time, as many as fit in a buffer
    // that stays in the cache, and then turned into pixels.
    const size_t lineSize = pic.lineBytes * size_t(pic.planes);
    const size_t batch = lineSize < DECODE_BATCH_BYTES ? DECODE_BATCH_BYTES / lineSize : 1;
    std::vector<unsigned char> lines(batch * lineSize + PCX_FILL_SLACK);
    PcxRunDecoder runs{file + 128, file + 128 + dataSize};
    pic.kernels = runs.kernels;
    const size_t outRow = size_t(pic.width) * size_t(getBytesPerPixel(format));
    for (size_t y = 0; y < size_t(height); y += batch) {
        size_t count = size_t(height) - y < batch ? size_t(height) - y : batch;
        if (runs.fill(lines.data(), count * lineSize) != count * lineSize)
            return readFault(READ_FAULT_CUT_SHORT);
        for (size_t i = 0; i < count; i++)
            convertLine(image.pixels + outRow * (y + i), lines.data() + lineSize * i, pic,
                        rgbOrder);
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
