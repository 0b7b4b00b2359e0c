// texture_gen: writes the scene's data files into a folder.
//   texture_gen <output folder> [font file]
#include <cstdio>
#include <string>

#include "image/image.h"
#include "tools/texture_gen/font_atlas.h"
#include "tools/texture_gen/tile_pictures.h"

namespace {

const char *defaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Quality 90 is passed for every file, whatever its type.
bool save(Image &image, const std::string &path) {
    if (image.saveImage(path.c_str(), true, 90))
        return true;
    std::fprintf(stderr, "texture_gen: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char **argv) {
    // A bad command line exits with 2, failed work with 1.
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: texture_gen <output folder> [font file]\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const char *fontPath = argc == 3 ? argv[2] : defaultFont;

    const TileLayout tiles;
    Image colour, height, font;
    // All three pictures are made before the first is saved, so a missing font or a failed
    // allocation leaves the folder untouched.
    if (!makeTileColour(tiles, colour) || !makeTileHeight(tiles, height)) {
        std::fprintf(stderr, "texture_gen: out of memory\n");
        return 1;
    }
    if (!makeFontAtlas(fontPath, FontAtlasLayout(), font))
        return 1;
    // The && chain stops at the first failed save; files written before it stay in the folder.
    const bool ok = save(colour, folder + "16tile01.jpg") &&
                    save(height, folder + "16tile01Bump.png") && save(font, folder + "font2.dds");
    return ok ? 0 : 1;
}
