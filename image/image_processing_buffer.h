#pragma once

#include <cstddef>

// Buffer helpers shared by the processing operations (not part of the
// public interface of the library).

// Makes `*pixels` a buffer of `bytes` that keeps its first `keep` bytes: an
// owned buffer is reallocated in place, a borrowed one is copied into a new
// owned buffer (the borrowed one is left alone). false on exhaustion, with
// nothing changed.
bool resizeOwnedBuffer(unsigned char **pixels, bool *ownsPixels, size_t bytes, size_t keep);

// Levels that are really stored: nMipMaps limited to the full chain, so that
// a bad count never walks past the buffer.
int storedLevelCount(int nMipMaps, int fullChain);
