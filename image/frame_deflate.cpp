/*
 * Wraps libdeflate's zlib compression around one compressor per thread, made on that thread's
 * first call and freed when the thread ends.
 */
#include "image/frame_deflate.h"

#include <libdeflate.h>

namespace {

struct Compressor {
    libdeflate_compressor *compressor = libdeflate_alloc_compressor(1);
    ~Compressor() { libdeflate_free_compressor(compressor); }
};

libdeflate_compressor *threadCompressor() {
    thread_local Compressor kept;
    return kept.compressor;
}

} // namespace

std::size_t frameZlibBound(std::size_t size) {
    libdeflate_compressor *c = threadCompressor();
    return c ? libdeflate_zlib_compress_bound(c, size) : 0;
}

std::size_t frameZlibCompress(const unsigned char *data, std::size_t size, unsigned char *out) {
    libdeflate_compressor *c = threadCompressor();
    // The room passed is the bound itself, so out must really hold that many bytes.
    return c ? libdeflate_zlib_compress(c, data, size, out, frameZlibBound(size)) : 0;
}
