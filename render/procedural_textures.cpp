/*
 * Fills pixel buffers from each texel's offset to the texture's centre, measured against a radius
 * that reaches the middle of the edge texels. Each maker checks the size and allocates first,
 * giving null if either fails, then writes in one pass with x fastest, then y, then z. The flat
 * texture uses an exact square root in double, the volumes fast approximate ones, so distances are
 * clamped before they become bytes.
 */
#include "render/procedural_textures.h"

#include <cmath>
#include <cstddef>

#include "foundation/vector_math.h"
#include "image/image.h"

namespace {

// Radius of a texture of `size` texels and its inverse, both single precision
// as the shapes are defined. For size 1 the radius is 0 and q infinite; the
// callers treat a zero distance as the centre so no 0 * inf appears.
struct Radius {
    float r;
    float q;
};

Radius radiusOf(int size) {
    Radius rq;
    // Texel centres run from 0 to size - 1, so the middle is half of that: size 4 gives 1.5,
    // between texels 1 and 2.
    rq.r = static_cast<float>(size - 1) * 0.5f;
    rq.q = 1.0f / rq.r;
    return rq;
}

unsigned char *allocVolume(int size, int components) {
    // Checked before multiplying, which keeps the product at 512^3 * 4 bytes or less.
    if (size < 1 || size > MAX_VOLUME_TEXTURE_SIZE) return nullptr;
    size_t n = static_cast<size_t>(size);
    return imageAlloc(n * n * n * static_cast<size_t>(components));
}

// v * 255 truncated, for v in [0, 1].
unsigned char unitToByte(float v) {
    return static_cast<unsigned char>(v * 255.0f);
}

// (v + 1) * 127.5 truncated, clamped so that no rounding leaves the byte range.
unsigned char signedToByte(float v) {
    float b = (v + 1.0f) * 127.5f;
    // Written as a negation so that a NaN also ends up as 0; converting one to an integer is
    // undefined.
    if (!(b > 0.0f)) return 0;
    if (b >= 255.0f) return 255;
    return static_cast<unsigned char>(b);
}

} // namespace

unsigned char *makeFalloffPixels(int size) {
    if (!isImageSizeAllowed(size, size)) return nullptr;
    unsigned char *pixels = imageAlloc(static_cast<size_t>(size) * static_cast<size_t>(size));
    if (!pixels) return nullptr;
    Radius rq = radiusOf(size);
    const double r = rq.r, q = rq.q;
    unsigned char *p = pixels;
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            double d = std::sqrt((r - y) * (r - y) + (r - x) * (r - x));
            // For size 5, r is 2 and q 0.5: a texel one step from the centre gets 0.5, stored as
            // 127, and a corner at 2.83 goes negative and is clamped to 0.
            double v = d > 0.0 ? 1.0 - q * d : 1.0;
            if (v < 0.0) v = 0.0;
            *p++ = static_cast<unsigned char>(v * 255.0);
        }
    }
    return pixels;
}

unsigned char *makeDistancePixels(int size) {
    unsigned char *pixels = allocVolume(size, 1);
    if (!pixels) return nullptr;
    Radius rq = radiusOf(size);
    unsigned char *p = pixels;
    for (int z = 0; z < size; z++) {
        for (int y = 0; y < size; y++) {
            for (int x = 0; x < size; x++) {
                Vector3 v(rq.r - x, rq.r - y, rq.r - z);
                float len = fastLength(v);
                float d = len > 0.0f ? len * rq.q : 0.0f;
                // Corners lie about 1.73 radii out, so they saturate at 255.
                if (d > 1.0f) d = 1.0f;
                *p++ = unitToByte(d);
            }
        }
    }
    return pixels;
}

unsigned char *makeNormalAttenuationPixels(int size, bool rgbOrder) {
    unsigned char *pixels = allocVolume(size, 4);
    if (!pixels) return nullptr;
    Radius rq = radiusOf(size);
    const int first = rgbOrder ? 0 : 2, third = rgbOrder ? 2 : 0;
    unsigned char *p = pixels;
    for (int z = 0; z < size; z++) {
        for (int y = 0; y < size; y++) {
            for (int x = 0; x < size; x++) {
                Vector3 v(x - rq.r, y - rq.r, z - rq.r);
                float s = squaredLength(v);
                float g = fastInverseSqrt(s);
                // s times its inverse root is the length, so one root serves both distance and
                // direction. At the centre this is not above 0, and `a` becomes 1.
                float gs = g * s;
                float a = gs > 0.0f ? 1.0f - gs * rq.q : 1.0f;
                if (a < 0.0f) a = 0.0f;
                // g makes v a unit vector and `a` shortens it. Halfway out along +x, `a` is about
                // 0.5, so x and the fourth byte come to about 191, y and z to 127.
                v *= a * g;
                p[first] = signedToByte(v.x);
                p[1] = signedToByte(v.y);
                p[third] = signedToByte(v.z);
                p[3] = signedToByte(a);
                p += 4;
            }
        }
    }
    return pixels;
}
