// icon_gen: the program's icon, a wall tile of the room lit by the light's
// halo, made from the same pictures the scene uses.
//   icon_gen <output.png> <size>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "image/image.h"
#include "image/pixel_format.h"
#include "render/procedural_textures.h"
#include "tools/texture_gen/tile_pictures.h"

namespace {

// The light's colour, as the fog shows it: red, some green, little blue.
constexpr float LIGHT[3] = {1.0f, 0.45f, 0.18f};

// tile (RGB8, size x size) lit by the falloff halo: dim at the corners, the
// glow added towards the centre.
void lightTile(unsigned char *tile, const unsigned char *halo, int size) {
    const int count = size * size;
    for (int i = 0; i < count; i++) {
        const float f = halo[i] / 255.0f;
        for (int c = 0; c < 3; c++) {
            const float lit = tile[i * 3 + c] * (0.2f + 0.8f * f) * (0.55f + 0.45f * LIGHT[c]) +
                              255.0f * LIGHT[c] * f * f * 0.7f;
            tile[i * 3 + c] = static_cast<unsigned char>(std::min(lit, 255.0f));
        }
    }
}

} // namespace

int main(int argc, char **argv) {
    const int size = argc == 3 ? std::atoi(argv[2]) : 0;
    if (argc != 3 || size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: icon_gen <output.png> <size, 16 to 1024>\n");
        return 2;
    }
    TileLayout layout;
    layout.tiles = 2; // bigger tiles read better at icon size
    Image tile;
    unsigned char *halo = makeFalloffPixels(size);
    if (!makeTileColour(layout, tile) || !tile.resize(size, size, RESIZE_BICUBIC) || !halo) {
        imageFree(halo);
        std::fprintf(stderr, "icon_gen: out of memory\n");
        return 1;
    }
    lightTile(tile.pixels, halo, size);
    imageFree(halo);
    if (!tile.savePNG(argv[1], true)) {
        std::fprintf(stderr, "icon_gen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
