#pragma once

#include <cstdint>

class Renderer;
class TextureViewer;

// The checkerboard behind the picture: two greys, 8 pixels a square.
std::int32_t addCheckerTexture(Renderer &renderer);
// A fragment program for each channel that shows one as grey (-1 where the
// driver has none: the picture then shows as it is).
void addChannelPrograms(Renderer &renderer, std::int32_t programs[]);
// The size of the area the frame is drawn into, kept for FitView.
void noteViewArea(TextureViewer &viewer);
// The frame: the picture (one face, or the unfolded cross) at its zoom and
// pan over the checkerboard, and the readouts unless the frame is saved.
void drawView(TextureViewer &viewer);
