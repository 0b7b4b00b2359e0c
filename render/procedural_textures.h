#pragma once

// The generated textures of the scene: pixel buffers from imageAlloc, owned by
// the caller (normally handed straight to Image/VolumeImage::setPixels). Each
// returns null for a size outside its range or when memory runs out.

// Largest side of a generated volume: 512^3 voxels of 4 bytes is already 512 MiB.
constexpr int MAX_VOLUME_TEXTURE_SIZE = 512;

// size x size bytes: 255 * (1 - distance from the centre / radius), 0 outside
// the inscribed circle. size in 1..MAX_IMAGE_SIZE.
unsigned char *makeFalloffPixels(int size);

// size^3 bytes: 255 * distance from the centre / radius (approximate length),
// capped at 255. size in 1..MAX_VOLUME_TEXTURE_SIZE.
unsigned char *makeDistancePixels(int size);

// size^3 voxels of 4 bytes: the approximate direction away from the centre
// scaled by the attenuation, then the attenuation, each mapped from [-1, 1] to
// bytes. rgbOrder false exchanges the first and third byte.
unsigned char *makeNormalAttenuationPixels(int size, bool rgbOrder);
