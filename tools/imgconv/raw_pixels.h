#pragma once

#include <vector>

#include "image/image.h"

// The base level of a red-first image as plain 8-bit bytes, red first, as
// many per pixel as the format has channels: DXT blocks are decoded, 5-6-5
// words widened, floats clamped to 0..1 and scaled. false for an empty image.
bool getRawPixels(Image &image, std::vector<unsigned char> &bytes);
