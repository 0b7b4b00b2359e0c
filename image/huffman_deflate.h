#pragma once

#include <cstddef>

// A zlib stream that codes every byte by a Huffman code of its own block
// (64 KiB) and looks for no repeats: some two and a half times quicker than
// the fastest deflate that does, for a tenth more bytes on filtered rows of
// a rendered frame, whose bytes repeat little but cluster near zero. Any
// inflater reads it; the same bytes always give the same stream.

// Bytes the stream of size bytes may take at most.
std::size_t huffmanZlibBound(std::size_t size);

// Writes the stream of data into out (room for huffmanZlibBound(size)
// bytes); its length.
std::size_t huffmanZlibCompress(const unsigned char *data, std::size_t size, unsigned char *out);
