/*
 * Computes a colour picture and a height map of the same tiled wall, pixel by pixel, without
 * stored artwork. Both makers call tileHeight for each pixel, so grout, bevel and face line up
 * between the two pictures. All variation comes from hash, which depends only on its arguments, so
 * the same layout gives the same pictures on each run. Each use passes its own seed to keep the
 * patterns unrelated.
 */
#include "tools/texture_gen/tile_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "image/image.h"

namespace {

std::uint32_t hash(std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so the overflow in these products is intended and
    // well defined.
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Keeps the low 24 bits, which a float holds exactly, and divides by the largest such value, so
// both 0 and 1 can occur.
float unit(std::uint32_t h) { return static_cast<float>(h & 0xFFFFFF) / 16777215.0f; }

// Smooth value noise on a lattice of `cell` pixels whose period divides the
// picture, so the texture stays seamless.
float periodicNoise(int x, int y, int cell, int size, std::uint32_t seed) {
    // size must be a multiple of cell: 512 / 32 gives 16 lattice points, and at x = 511 the right
    // neighbour, 16, wraps to 0, the point the left border starts from.
    const int period = size / cell;
    const float fx = static_cast<float>(x) / cell, fy = static_cast<float>(y) / cell;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const auto at = [&](int i, int j) {
        return unit(hash(((i % period) + period) % period, ((j % period) + period) % period, seed));
    };
    // This easing has zero slope at 0 and 1, so no creases show along the lattice lines.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Distance (in pixels) from the pixel centre to the nearest grout line.
float distanceToJoint(const TileLayout &layout, int x, int y) {
    const float pitch = static_cast<float>(layout.size) / layout.tiles;
    const auto axis = [pitch](int v) {
        // With a pitch of 128, the half-pixel offset puts pixels 0 and 127 both 0.5 from a joint,
        // so the two sides of a tile match.
        const float p = std::fmod(v + 0.5f, pitch);
        return std::min(p, pitch - p);
    };
    return std::min(axis(x), axis(y));
}

// Multiplies before dividing to stay in integers: with the defaults, pixel 127 gives 508 / 512 = 0
// and pixel 128 gives 1.
int tileIndex(const TileLayout &layout, int v) { return v * layout.tiles / layout.size; }

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

float tileHeight(const TileLayout &layout, int x, int y) {
    // Half the grout belongs to each side of a joint. With the defaults, pixel 3 is 3.5 away and
    // still grout, pixel 4 is 1 into the bevel, and pixel 12 is 9 in and reaches the face.
    const float d = distanceToJoint(layout, x, y) - layout.grout * 0.5f;
    if (d <= 0.0f)
        return 0.0f;
    if (d >= layout.bevel)
        return 1.0f;
    const float t = d / layout.bevel;
    return std::sin(t * 1.5707963f); // a rounded edge: steep at the grout, flat on the face
}

bool makeTileColour(const TileLayout &layout, Image &image) {
    if (!image.create(layout.size, layout.size, FORMAT_RGB8, false))
        return false;
    image.nMipMaps = 1;
    std::uint8_t *p = image.getPixels(0);
    for (int y = 0; y < layout.size; ++y) {
        for (int x = 0; x < layout.size; ++x, p += 3) {
            const float h = tileHeight(layout, x, y);
            // Hashing the tile's column and row, not the pixel, gives one shade to the whole tile.
            const std::uint32_t tile = hash(tileIndex(layout, x), tileIndex(layout, y), 7);
            // Glazed tiles in slightly varying warm creams, with a soft cloud.
            const float shade = 0.82f + 0.12f * unit(tile);
            const float cloud = periodicNoise(x, y, 32, layout.size, 3) * 0.6f +
                                periodicNoise(x, y, 8, layout.size, 5) * 0.4f;
            // About one pixel in 200 passes the threshold and is darkened.
            const float speck = unit(hash(x, y, 11)) > 0.995f ? -0.15f : 0.0f;
            const float tone = shade * (0.9f + 0.12f * cloud) + speck;
            const float face[3] = {tone * 0.96f, tone * 0.88f, tone * 0.74f};
            const float grit = 0.30f + 0.10f * unit(hash(x, y, 13));
            const float grout[3] = {grit, grit * 0.97f, grit * 0.92f};
            // The bevel darkens a little towards the joint.
            const float lit = 0.75f + 0.25f * h;
            // The blend is pure grout at h = 0 and pure face from h = 0.25 up, so the grout colour
            // fades out low on the bevel.
            for (int c = 0; c < 3; ++c)
                p[c] = toByte(grout[c] + (face[c] * lit - grout[c]) * std::min(1.0f, h * 4.0f));
        }
    }
    return true;
}

bool makeTileHeight(const TileLayout &layout, Image &image) {
    if (!image.create(layout.size, layout.size, FORMAT_I8, false))
        return false;
    image.nMipMaps = 1;
    std::uint8_t *p = image.getPixels(0);
    for (int y = 0; y < layout.size; ++y) {
        for (int x = 0; x < layout.size; ++x) {
            const float h = tileHeight(layout, x, y);
            // Grout is slightly rough; tile faces carry a faint waviness.
            const float rough = h == 0.0f ? 0.04f * unit(hash(x, y, 17)) : 0.0f;
            // Scaling by h keeps the wave out of the grout. Faces end between 0.9 and 0.93 and
            // grout between 0.1 and 0.14, so toByte has nothing to clamp.
            const float wave = 0.03f * h * periodicNoise(x, y, 64, layout.size, 19);
            *p++ = toByte(0.1f + 0.8f * h + rough + wave);
        }
    }
    return true;
}
