// PCX run-length data into scan lines. Where enough data is left, it is
// taken many bytes at a time with no checks between codes:
// - portable: 64 bytes looked at together, a bit mask telling which bytes
//   start runs; the literals between them copied eight at a time, the runs
//   stored eight at a time;
// - AVX2: windows of 8 bytes side by side, each byte's place in the output
//   worked out with running sums and the output gathered with byte
//   shuffles, with no branch for each code.
// Near the end of the data and of a batch, one code at a time.

#include "image/pcx_runs.h"

#include <cstdint>
#include <cstring>

namespace {

// Bit i set where p[i] (i < 64) is 0xC0 or above.
uint64_t highBytes(const unsigned char *p) {
#ifdef __SSE2__
    const __m128i low = _mm_set1_epi8(char(0xC0));
    uint64_t mask = 0;
    for (int i = 0; i < 4; i++) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * i));
        __m128i high = _mm_cmpeq_epi8(_mm_max_epu8(x, low), x);
        mask |= uint64_t(uint32_t(_mm_movemask_epi8(high))) << (16 * i);
    }
    return mask;
#else
    uint64_t mask = 0;
    for (int i = 0; i < 8; i++) {
        uint64_t w;
        std::memcpy(&w, p + 8 * i, 8);
        uint64_t flags = (w & (w << 1) & 0x8080808080808080ull) >> 7; // little-endian
        mask |= ((flags * 0x0102040810204080ull) >> 56) << (8 * i);
    }
    return mask;
#endif
}

// Of the high bytes of a block that starts with a code, those that start a
// run: in each stretch of high bytes the first, third, fifth... (the others
// are the values of the runs before them).
uint64_t runStarts(uint64_t high) {
    const uint64_t EVEN = 0x5555555555555555ull;
    uint64_t firsts = high & ~(high << 1);
    // Adding a stretch's first bit clears the stretches that start at even
    // positions and leaves the others.
    uint64_t oddStretches = high & (high + (firsts & EVEN));
    return (high & ~oddStretches & EVEN) | (oddStretches & ~EVEN);
}

// Copies n bytes eight at a time: up to 8 more are read and written (the
// first word always, so that short copies take no branch).
inline void copyWords(unsigned char *__restrict dst, const unsigned char *__restrict src,
                      size_t n) {
    size_t i = 0;
    do {
        uint64_t w;
        std::memcpy(&w, src + i, 8);
        std::memcpy(dst + i, &w, 8);
        i += 8;
    } while (i < n);
}

inline void storeRun(unsigned char *dst, unsigned char v, size_t n) {
    const uint64_t spread = v * 0x0101010101010101ull;
    size_t i = 0;
    do {
        std::memcpy(dst + i, &spread, 8);
        i += 8;
    } while (i < n);
}

// Most output one block gives: 32 runs of 63.
constexpr size_t MOST_FROM_BLOCK = 32 * 63;

struct DecodeSpot {
    const unsigned char *in;
    unsigned char *out;
};

// Blocks taken whole, with no checks between codes, while the data has a
// block's bytes left and the output room for the most a block gives.
DecodeSpot wholeBlocks(const unsigned char *p, const unsigned char *e, unsigned char *o,
                       unsigned char *oe) {
    while (e - p >= 73 && size_t(oe - o) >= MOST_FROM_BLOCK) {
        uint64_t runs = runStarts(highBytes(p));
        size_t next = 0; // the byte after the last run
        while (runs) {
            size_t at = size_t(__builtin_ctzll(runs));
            runs &= runs - 1;
            // Eight literals and eight of the run are stored at once; more
            // are rare in pictures that have many runs.
            size_t literals = at - next;
            uint64_t word;
            std::memcpy(&word, p + next, 8);
            std::memcpy(o, &word, 8);
            if (__builtin_expect(literals > 8, 0)) copyWords(o + 8, p + next + 8, literals - 8);
            o += literals;
            size_t run = size_t(p[at] - 0xC0);
            const uint64_t spread = p[at + 1] * 0x0101010101010101ull;
            std::memcpy(o, &spread, 8);
            if (__builtin_expect(run > 8, 0)) storeRun(o + 8, p[at + 1], run - 8);
            o += run;
            next = at + 2;
        }
        if (next < 64) {
            copyWords(o, p + next, 64 - next);
            o += 64 - next;
            next = 64;
        }
        p += next;
    }
    return {p, o};
}

#ifdef PCX_AVX2
// The constants of the window loop. The loop needs more of them than there
// are registers beside its own values; built once and hidden from the
// compiler (see wholeWindows), they stay in registers or are read from the
// stack instead of being built again inside the loop.
struct WindowConstants {
    __m256i past; // output byte j + 1 (1..16 in each half)
    __m256i three, four, one, two;
    __m256i longWindow; // 111: takes ends above 16 to 128 and more
    __m256i codeBase;   // 0xC0
    __m256i spread;     // the byte of a 32-bit mask that holds each byte's bit
    __m256i bit;        // each byte's bit in it
};

// All ones in output byte j where ends[at[j]] <= j. Ends are at most 16
// here, so signed compares do.
__attribute__((target("avx2"))) inline __m256i endsBefore(__m256i ends, __m256i at,
                                                          const WindowConstants &k) {
    return _mm256_cmpgt_epi8(k.past, _mm256_shuffle_epi8(ends, at));
}

// The 16 output bytes of two windows, one in each half: the first 8 bytes
// of each half are the window's data, `ends` where the output of each ends.
// Output byte j comes from the first data byte that ends past j, found by
// a binary search in all 32 at once (the second step reads ends[from + 1]
// from the ends moved down a byte).
__attribute__((target("avx2"))) inline __m256i windowOutput(__m256i ends, __m256i bytes,
                                                            const WindowConstants &k) {
    __m256i from = _mm256_and_si256(endsBefore(ends, k.three, k), k.four);
    from = _mm256_add_epi8(
        from, _mm256_and_si256(endsBefore(_mm256_srli_si256(ends, 1), from, k), k.two));
    from = _mm256_sub_epi8(from, endsBefore(ends, from, k));
    return _mm256_shuffle_epi8(bytes, from);
}

// 32 data bytes with long runs, each byte's share of the output stored in
// turn at o. Returns the end of what was stored, null (nothing stored)
// where it does not fit.
__attribute__((target("avx2"))) unsigned char *storeEachShare(unsigned char *o, unsigned char *oe,
                                                              __m256i bytes, __m256i shares) {
    alignas(32) unsigned char v[32], n[32];
    _mm256_store_si256(reinterpret_cast<__m256i *>(v), bytes);
    _mm256_store_si256(reinterpret_cast<__m256i *>(n), shares);
    size_t total = 0;
    for (unsigned char count : n)
        total += count;
    if (total + 8 > size_t(oe - o)) return nullptr; // the words store up to 8 more
    for (int i = 0; i < 32; i++) {
        storeRun(o, v[i], n[i]);
        o += n[i];
    }
    return o;
}

// Four windows of 8 data bytes: 32 bytes in `bytes`, the runs that start in
// them in `starts`, and the 32 bytes before. Each byte's share of the output
// is worked out side by side: 1 for a literal, 0 for a run's code, the count
// for a run's value (a code in a window's last byte has its value, and its
// count, in the next window). Their running sums say where each byte's
// output ends. The four are stored 16 bytes each, one after the other;
// windows that give more than 16 bytes (long runs) a byte at a time. False
// (nothing stored) where the output has no room for what they store.
__attribute__((target("avx2"), always_inline)) inline bool
fourWindows(unsigned char *&o, unsigned char *oe, __m256i bytes, uint32_t starts,
            __m256i &lastBytes, __m256i &lastCodes, const WindowConstants &k) {
    if (size_t(oe - o) < 4 * 16) return false;
    __m256i codes = _mm256_shuffle_epi8(_mm256_set1_epi32(int(starts)), k.spread);
    codes = _mm256_cmpeq_epi8(_mm256_and_si256(codes, k.bit), k.bit);
    // Each byte beside the one before it (from the 32 bytes before).
    __m256i before =
        _mm256_alignr_epi8(bytes, _mm256_permute2x128_si256(lastBytes, bytes, 0x21), 15);
    __m256i values =
        _mm256_alignr_epi8(codes, _mm256_permute2x128_si256(lastCodes, codes, 0x21), 15);
    // 1 for literals, 0 for codes; values take their counts.
    __m256i shares = _mm256_blendv_epi8(_mm256_andnot_si256(codes, k.one),
                                        _mm256_sub_epi8(before, k.codeBase), values);
    __m256i ends = _mm256_adds_epu8(shares, _mm256_slli_epi64(shares, 8));
    ends = _mm256_adds_epu8(ends, _mm256_slli_epi64(ends, 16));
    ends = _mm256_adds_epu8(ends, _mm256_slli_epi64(ends, 32));
    lastBytes = bytes;
    lastCodes = codes;
    // A window's ends grow to its total: any above 16 means a long one.
    if (__builtin_expect(_mm256_movemask_epi8(_mm256_adds_epu8(ends, k.longWindow)) != 0, 0)) {
        unsigned char *stored = storeEachShare(o, oe, bytes, shares);
        if (!stored) return false;
        o = stored;
        return true;
    }
    __m256i even = windowOutput(ends, bytes, k);
    __m256i odd = windowOutput(_mm256_srli_si256(ends, 8), _mm256_srli_si256(bytes, 8), k);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(o), _mm256_castsi256_si128(even));
    o += _mm256_extract_epi8(ends, 7);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(o), _mm256_castsi256_si128(odd));
    o += _mm256_extract_epi8(ends, 15);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(o), _mm256_extracti128_si256(even, 1));
    o += _mm256_extract_epi8(ends, 23);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(o), _mm256_extracti128_si256(odd, 1));
    o += _mm256_extract_epi8(ends, 31);
    return true;
}

// Bit i set where bytes[i] is 0xC0 or above.
__attribute__((target("avx2"))) inline uint32_t highBytes(__m256i bytes, const WindowConstants &k) {
    __m256i high = _mm256_cmpeq_epi8(_mm256_max_epu8(bytes, k.codeBase), bytes);
    return uint32_t(_mm256_movemask_epi8(high));
}

// 64 data bytes at a time, eight windows, while the output has room for
// them.
__attribute__((target("avx2"))) DecodeSpot
wholeWindows(const unsigned char *p, const unsigned char *e, unsigned char *o, unsigned char *oe) {
    WindowConstants k = {
        _mm256_setr_epi8(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7,
                         8, 9, 10, 11, 12, 13, 14, 15, 16),
        _mm256_set1_epi8(3),
        _mm256_set1_epi8(4),
        _mm256_set1_epi8(1),
        _mm256_set1_epi8(2),
        _mm256_set1_epi8(111),
        _mm256_set1_epi8(char(0xC0)),
        _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3,
                         3, 3, 3, 3, 3, 3, 3),
        _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16,
                         32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128),
    };
    __asm__(""
            : "+x"(k.past), "+x"(k.three), "+x"(k.four), "+x"(k.one), "+x"(k.two),
              "+x"(k.longWindow), "+x"(k.codeBase), "+x"(k.spread), "+x"(k.bit));
    __m256i lastBytes = _mm256_setzero_si256(), lastCodes = _mm256_setzero_si256();
    bool codeBefore = false; // the byte before p starts a run
    for (; e - p >= 64; p += 64) {
        __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
        __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32));
        uint64_t high = highBytes(first, k) | uint64_t(highBytes(second, k)) << 32;
        uint64_t starts = runStarts(high & ~uint64_t(codeBefore));
        if (!fourWindows(o, oe, first, uint32_t(starts), lastBytes, lastCodes, k)) break;
        if (!fourWindows(o, oe, second, uint32_t(starts >> 32), lastBytes, lastCodes, k)) {
            p += 32;
            codeBefore = (starts >> 31) & 1;
            break;
        }
        codeBefore = starts >> 63;
    }
    // A run whose code ended the last window is taken again from its code.
    return {p - (codeBefore ? 1 : 0), o};
}
#endif

// A run of `run` values v; false when it fills the line.
bool putRun(PcxRunDecoder &d, unsigned char *&o, unsigned char *oe, size_t run, unsigned char v) {
    size_t room = size_t(oe - o), k = run < room ? run : room;
    storeRun(o, v, k);
    o += k;
    d.pending = run - k;
    d.value = v;
    return o < oe;
}

// One block of 64 data bytes (and the value byte of a run that starts
// at its last byte), taken whole while the line has room for what it
// gives. Returns the data bytes used, 0 when the line would overflow at
// the first code.
size_t block(const unsigned char *p, unsigned char *&o, unsigned char *oe) {
    uint64_t runs = runStarts(highBytes(p));
    size_t next = 0; // the byte after the last run
    while (runs) {
        size_t at = size_t(__builtin_ctzll(runs));
        runs &= runs - 1;
        size_t literals = at - next, run = size_t(p[at] - 0xC0);
        if (literals + run > size_t(oe - o)) return next;
        copyWords(o, p + next, literals);
        o += literals;
        storeRun(o, p[at + 1], run);
        o += run;
        next = at + 2;
    }
    if (next >= 64) return next;
    size_t literals = 64 - next;
    if (literals > size_t(oe - o)) return next;
    copyWords(o, p + next, literals);
    o += literals;
    return 64;
}

} // namespace

PcxKernels pcxKernels() {
#ifdef PCX_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return PcxKernels::AVX2;
#endif
    return PcxKernels::PORTABLE;
}

size_t PcxRunDecoder::fill(unsigned char *__restrict out, size_t count) {
    const unsigned char *p = in, *const e = end;
    unsigned char *o = out, *const oe = out + count;
    size_t carried = pending < count ? pending : count;
    std::memset(o, value, carried);
    o += carried;
    pending -= carried;
#ifdef PCX_AVX2
    DecodeSpot fast =
        kernels == PcxKernels::AVX2 ? wholeWindows(p, e, o, oe) : wholeBlocks(p, e, o, oe);
#else
    DecodeSpot fast = wholeBlocks(p, e, o, oe);
#endif
    p = fast.in;
    o = fast.out;
    while (o < oe) {
        // The block reads at most 64 + 1 bytes, its words 8 more. Where
        // it stops short, the line ends within its next code.
        size_t used = e - p >= 73 ? block(p, o, oe) : 0;
        p += used;
        if (used == 64 || used == 65) continue;
        if (o == oe) break;
        if (p == e) break;
        if (*p < 0xC0) {
            *o++ = *p++;
            continue;
        }
        if (e - p < 2) break; // the run's value comes with more data
        putRun(*this, o, oe, size_t(p[0] - 0xC0), p[1]);
        p += 2;
    }
    in = p;
    return size_t(o - out);
}
