#pragma once

// The run-length data of PCX files: literal bytes (below 0xC0) and runs
// (0xC0 + count, then the value), decoded a batch of scan lines at a time.
// Runs may cross plane rows and scan lines (some writers do that); a run is
// cut at the end of the picture.

#include <cstddef>

// The vector instructions the PCX loops use: SSE2 where the compiler targets
// it, AVX2 (behind a run-time check) on x86-64 with GCC or Clang.
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PCX_AVX2 1
#endif

// The loops the reader may take: portable ones (SSE2 where the compiler
// targets it), or AVX2 ones where the processor has it. Both give the same
// bytes.
enum class PcxKernels { PORTABLE, AVX2 };

// The fastest this processor runs.
PcxKernels pcxKernels();

// Bytes past the end of a fill that the decoder may overwrite: the buffer
// filled must have them.
constexpr size_t PCX_FILL_SLACK = 16;

struct PcxRunDecoder {
    const unsigned char *in;
    const unsigned char *end;
    PcxKernels kernels = pcxKernels();
    size_t pending = 0; // of a run that went past the last line filled
    unsigned char value = 0;

    // Up to `count` next bytes of the picture into `out`: returns how many,
    // fewer when the data in..end runs out first (a run's code without its
    // value is then left in it).
    size_t fill(unsigned char *out, size_t count);
};
