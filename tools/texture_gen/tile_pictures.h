#pragma once

class Image;

// The wall tiles: 4 x 4 square tiles with grout between them, in a picture
// that repeats seamlessly (the grout at the borders is split in half).
struct TileLayout {
    int size = 512;       // pixels on a side
    int tiles = 4;        // per side
    float grout = 7.0f;   // grout width in pixels
    float bevel = 9.0f;   // width of the rounded tile edge
};

// Height at pixel (x, y), 0 (grout) to 1 (tile face), with soft bevels.
float tileHeight(const TileLayout &layout, int x, int y);

// Red-first FORMAT_RGB8 colour picture; false when the image cannot be made.
bool makeTileColour(const TileLayout &layout, Image &image);
// FORMAT_I8 height map of the same tiles.
bool makeTileHeight(const TileLayout &layout, Image &image);
