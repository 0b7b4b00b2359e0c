#pragma once

#include <cstddef>

// The zlib stream of a captured frame's filtered rows, by libdeflate at its
// fastest level: a third quicker than zlib's, and smaller. The same bytes
// always give the same stream; any inflater reads it. Each thread keeps a
// compressor of its own.

// Bytes the stream of size bytes may take at most.
std::size_t frameZlibBound(std::size_t size);

// Writes the stream of data into out (room for frameZlibBound(size) bytes);
// its length, 0 when it could not be made.
std::size_t frameZlibCompress(const unsigned char *data, std::size_t size, unsigned char *out);
