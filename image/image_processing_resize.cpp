/*
 * Resamples a byte image to a new size by one of three methods. Image::resize checks the request,
 * allocates the result, has one resampler fill it from the old pixels and only then swaps it in.
 * The resamplers share sourcePos, which places the first and last output samples on the first and
 * last source samples, and they work out column positions once before going through the rows.
 */
#include <cstdint>
#include <vector>

#include "image/image.h"
#include "image/image_processing.h"

namespace {

// Source position of output index i in fixed point with `bits` fractional
// bits, mapping end to end.
int64_t sourcePos(int i, int srcSize, int dstSize, int bits) {
    // A single output sample takes source position 0; this also keeps the division below from
    // dividing by zero.
    if (dstSize <= 1) return 0;
    // Rounds down: 2 samples to 4 with 8 bits puts index 1 at 256 / 3 = 85, a third of the way.
    return int64_t(i) * (srcSize - 1) * (int64_t(1) << bits) / (dstSize - 1);
}

void resizeNearest(const unsigned char *src, int w, int h, unsigned char *dst, int nw, int nh,
                   int c) {
    std::vector<int> cols(nw);
    // With no fractional bits the position is cut to a whole column: 4 columns to 3 take columns
    // 0, 1 and 3.
    for (int j = 0; j < nw; j++)
        cols[j] = int(sourcePos(j, w, nw, 0));
    for (int i = 0; i < nh; i++) {
        const unsigned char *row = src + size_t(sourcePos(i, h, nh, 0)) * w * c;
        for (int j = 0; j < nw; j++)
            for (int k = 0; k < c; k++)
                *dst++ = row[size_t(cols[j]) * c + k];
    }
}

template <int c>
void resizeBilinear(const unsigned char *src, int w, int h, unsigned char *dst, int nw, int nh) {
    // Column offsets and weights once; raw pointers so that byte stores cannot
    // be taken to alias the tables.
    std::vector<int> offsetTable(nw), stepTable(nw), fxTable(nw);
    for (int j = 0; j < nw; j++) {
        int64_t x = sourcePos(j, w, nw, 8);
        offsetTable[j] = int(x >> 8) * c;
        fxTable[j] = int(x & 255);
        // The last column lands exactly on w - 1 with weight 0, so a step of c there would read
        // past the row.
        stepTable[j] = fxTable[j] ? c : 0; // a right neighbour of weight 0 is not read
    }
    const int *offsets = offsetTable.data(), *steps = stepTable.data(), *fxs = fxTable.data();
    for (int i = 0; i < nh; i++) {
        int64_t y = sourcePos(i, h, nh, 8);
        // The last row sits just above the last source row so that it still
        // blends the last two rows.
        if (i == nh - 1 && y > 0) y -= 1;
        const int r = int(y >> 8), fy = int(y & 255);
        const unsigned char *top = src + size_t(r) * w * c;
        const unsigned char *bottom = fy ? top + size_t(w) * c : top; // likewise
        unsigned char *out = dst + size_t(i) * nw * c;
        for (int j = 0; j < nw; j++) {
            const int fx = fxs[j], a = offsets[j], b = a + steps[j];
            for (int k = 0; k < c; k++) {
                const int upper = (256 - fx) * top[a + k] + fx * top[b + k];
                const int lower = (256 - fx) * bottom[a + k] + fx * bottom[b + k];
                // Each pair of weights sums to 256, so the two passes scale by 65536 and the shift
                // removes both; the result cannot exceed 255.
                out[j * c + k] =
                    static_cast<unsigned char>(((256 - fy) * upper + fy * lower) >> 16);
            }
        }
    }
}

int clampIndex(int v, int size) {
    return v < 0 ? 0 : (v >= size ? size - 1 : v);
}

void resizeBicubic(const unsigned char *src, int w, int h, unsigned char *dst, int nw, int nh,
                   int c) {
    std::vector<int> cols(size_t(nw) * 4), fxs(nw);
    for (int j = 0; j < nw; j++) {
        int64_t x = sourcePos(j, w, nw, 7);
        int k = int(x >> 7);
        fxs[j] = int(x & 127);
        // Columns k - 1 to k + 2 surround the position; beyond an edge the border pixel is
        // repeated.
        for (int n = 0; n < 4; n++)
            cols[size_t(j) * 4 + n] = clampIndex(k - 1 + n, w);
    }
    for (int i = 0; i < nh; i++) {
        int64_t y = sourcePos(i, h, nh, 7);
        const int r = int(y >> 7), fy = int(y & 127);
        const unsigned char *rows[4];
        for (int n = 0; n < 4; n++)
            rows[n] = src + size_t(clampIndex(r - 1 + n, h)) * w * c;
        for (int j = 0; j < nw; j++) {
            const int *cj = &cols[size_t(j) * 4];
            for (int k = 0; k < c; k++) {
                int v[4];
                for (int n = 0; n < 4; n++) {
                    const unsigned char *row = rows[n];
                    v[n] = cubicInterpolate(row[size_t(cj[0]) * c + k], row[size_t(cj[1]) * c + k],
                                            row[size_t(cj[2]) * c + k], row[size_t(cj[3]) * c + k],
                                            fxs[j]);
                }
                // The four row results stay unclamped until here, since the cubic can leave the
                // byte range: 0, 255, 255, 0 at t = 64 gives 318, stored as 255.
                int out = cubicInterpolate(v[0], v[1], v[2], v[3], fy);
                *dst++ = static_cast<unsigned char>(out < 0 ? 0 : (out > 255 ? 255 : out));
            }
        }
    }
}

} // namespace

// Cubic through p1 at t = 0 that would reach p2 at t = 128, with slopes p2 - p0 and p3 - p1 there.
// The sum is scaled by 128 cubed, or 1 << 21, which the final shift removes.
int cubicInterpolate(int p0, int p1, int p2, int p3, int t) {
    // 64-bit: the cubic term overflows 32 bits for overshooting inputs.
    const int64_t tt = t;
    int64_t inner =
        tt * (int64_t(p0 - p1) * 128 + (tt - 128) * (p1 - p0 - p2 + p3)) + int64_t(p2 - p0) * 16384;
    return int((inner * tt + int64_t(p1) * (int64_t(1) << 21)) >> 21);
}

bool Image::resize(int newWidth, int newHeight, int method) {
    if (!isByteFormat(format) || !pixels || width < 1 || height < 1) return false;
    if (!isImageSizeAllowed(newWidth, newHeight)) return false;
    if (method < RESIZE_NEAREST || method > RESIZE_BICUBIC) return false;
    const int c = getBytesPerPixel(format);
    unsigned char *out = imageAlloc(size_t(newWidth) * newHeight * c);
    if (!out) return false;
    if (method == RESIZE_NEAREST)
        resizeNearest(pixels, width, height, out, newWidth, newHeight, c);
    else if (method == RESIZE_BILINEAR && c == 1)
        resizeBilinear<1>(pixels, width, height, out, newWidth, newHeight);
    else if (method == RESIZE_BILINEAR && c == 3)
        resizeBilinear<3>(pixels, width, height, out, newWidth, newHeight);
    else if (method == RESIZE_BILINEAR)
        resizeBilinear<4>(pixels, width, height, out, newWidth, newHeight);
    else
        resizeBicubic(pixels, width, height, out, newWidth, newHeight, c);
    // The old pixels are the resamplers' source, so they are freed only now; each failure above
    // leaves the image unchanged.
    freePixels();
    pixels = out;
    width = newWidth;
    height = newHeight;
    // Only the base level was resampled, so the new buffer holds no smaller levels.
    nMipMaps = 1;
    return true;
}
