// A deflate coder made for filtered frame rows. A rendered frame after the
// Up filter is mostly small differences and long stretches where a pixel
// repeats the one before it; the only match sought is that one, three bytes
// back, found sixteen bytes at a time, and one Huffman table built from the
// counts of a quarter of the frame codes everything. At 800 x 600 that takes
// half the time libdeflate's fastest level takes, for some 4 % more bytes.
// Data that will not shrink (noise) goes to libdeflate, which stores it.

#include "image/frame_deflate.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <libdeflate.h>
#include <queue>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr int MAX_CODE_BITS = 15, MAX_LENGTH_CODE_BITS = 7;
constexpr int LITLEN_SYMBOLS = 286, END_OF_BLOCK = 256, DISTANCE_SYMBOLS = 3;
constexpr int MIN_MATCH = 3, MAX_MATCH = 258;
constexpr std::size_t PIXEL = 3; // the one distance sought
// Room the bit writer may touch past the last byte it keeps.
constexpr std::size_t WRITE_SLACK = 8;
// The counts are taken from one slice of bytes in so many.
constexpr std::size_t SAMPLE_SLICE = 8192, SAMPLE_EVERY = 4;

// The most a block may take: every byte a literal of the longest code (a
// match takes fewer bits than its bytes would), and the table before them.
std::size_t worstCase(std::size_t size) {
    return size / 8 * 15 + size % 8 * 2 + 300 + WRITE_SLACK;
}

struct Compressor {
    libdeflate_compressor *compressor = libdeflate_alloc_compressor(1);
    ~Compressor() { libdeflate_free_compressor(compressor); }
};

libdeflate_compressor *threadCompressor() {
    thread_local Compressor kept;
    return kept.compressor;
}

// A match length's symbol and extra bits.
struct LengthCode {
    uint16_t symbol, extra;
    uint8_t extraBits;
};

struct LengthCodes {
    LengthCode of[MAX_MATCH + 1];
    LengthCodes() {
        static const uint16_t BASE[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const uint8_t BITS[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (int s = 0; s < 29; s++) {
            // 258 has a symbol of its own, though 227 + 31 reaches it too.
            const int last = s == 28 ? MAX_MATCH : s == 27 ? MAX_MATCH - 1 : BASE[s + 1] - 1;
            for (int length = BASE[s]; length <= last; length++)
                of[length] = {uint16_t(257 + s), uint16_t(length - BASE[s]), BITS[s]};
        }
    }
};
const LengthCodes lengthCodes;

// Bit i set where byte i repeats the byte a pixel before it.
void findRepeats(const unsigned char *d, std::size_t n, uint64_t *bits) {
    std::fill(bits, bits + (n + 63) / 64, 0);
    const auto mark = [&](std::size_t i) {
        if (d[i] == d[i - PIXEL]) bits[i / 64] |= uint64_t(1) << (i % 64);
    };
    std::size_t i = PIXEL;
#ifdef __SSE2__
    for (; i < 16 && i < n; i++)
        mark(i);
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i - PIXEL));
        const uint64_t same = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
        bits[i / 64] |= same << (i % 64); // i is a multiple of 16
    }
#endif
    for (; i < n; i++)
        mark(i);
}

// Bit i set where bits i to i + 2 of repeats are: a match may start there.
void findMatchStarts(const uint64_t *repeats, std::size_t words, uint64_t *starts) {
    for (std::size_t w = 0; w < words; w++) {
        const uint64_t b = repeats[w], next = w + 1 < words ? repeats[w + 1] : 0;
        starts[w] = b & (b >> 1 | next << 63) & (b >> 2 | next << 62);
    }
}

// The first bit from `from` on that is set (or clear), words * 64 if none.
template <bool SET> std::size_t nextBit(const uint64_t *bits, std::size_t words, std::size_t from) {
    std::size_t w = from / 64;
    if (w >= words) return words * 64;
    uint64_t x = (SET ? bits[w] : ~bits[w]) & (~uint64_t(0) << (from % 64));
    while (!x) {
        if (++w >= words) return words * 64;
        x = SET ? bits[w] : ~bits[w];
    }
    return w * 64 + std::size_t(__builtin_ctzll(x));
}

// The stream's tokens in order: literals(begin, end) for bytes as they are,
// match(length) for each run of three bytes or more that repeats the pixel
// before it (cut into lengths of at most 258).
struct Repeats {
    const uint64_t *bits, *starts;
    std::size_t words;
};

template <class Literals, class Match>
void forEachToken(std::size_t begin, std::size_t end, const Repeats &r, Literals literals,
                  Match match) {
    std::size_t literalsFrom = begin, at = begin;
    while (at < end) {
        const std::size_t start = nextBit<true>(r.starts, r.words, at);
        if (start >= end) break;
        const std::size_t runEnd = std::min(nextBit<false>(r.bits, r.words, start), end);
        literals(literalsFrom, start);
        std::size_t left = runEnd - start;
        for (; left >= MIN_MATCH; left -= std::min<std::size_t>(left, MAX_MATCH))
            match(int(std::min<std::size_t>(left, MAX_MATCH)));
        literalsFrom = runEnd - left;
        at = runEnd;
    }
    literals(literalsFrom, end);
}

// Code lengths of at most maxBits for the counts: a Huffman code, its
// longest codes folded into the limit as a complete code.
void codeLengths(const uint32_t *counts, int symbols, uint8_t *lengths, int maxBits) {
    std::vector<int> used;
    for (int s = 0; s < symbols; s++) {
        lengths[s] = 0;
        if (counts[s]) used.push_back(s);
    }
    if (used.empty()) return;
    if (used.size() == 1) {
        lengths[used[0]] = 1;
        return;
    }
    struct Node {
        uint64_t weight;
        int id;
        bool operator>(const Node &o) const {
            return weight != o.weight ? weight > o.weight : id > o.id;
        }
    };
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>> queue;
    std::vector<int> parent(2 * used.size(), -1);
    for (std::size_t k = 0; k < used.size(); k++)
        queue.push({counts[used[k]], int(k)});
    int nodes = int(used.size());
    while (queue.size() > 1) {
        const Node a = queue.top();
        queue.pop();
        const Node b = queue.top();
        queue.pop();
        parent[std::size_t(a.id)] = parent[std::size_t(b.id)] = nodes;
        queue.push({a.weight + b.weight, nodes++});
    }
    std::vector<int> depth(std::size_t(nodes), 0);
    for (int k = nodes - 2; k >= 0; k--)
        depth[std::size_t(k)] = depth[std::size_t(parent[std::size_t(k)])] + 1;
    int perLength[64] = {0};
    for (std::size_t k = 0; k < used.size(); k++)
        perLength[std::min(depth[k], 63)]++;
    for (int b = maxBits + 1; b < 64; b++) {
        perLength[maxBits] += perLength[b];
        perLength[b] = 0;
    }
    uint32_t kraft = 0;
    for (int b = maxBits; b > 0; b--)
        kraft += uint32_t(perLength[b]) << (maxBits - b);
    while (kraft != (1u << maxBits)) {
        perLength[maxBits]--;
        for (int b = maxBits - 1; b > 0; b--)
            if (perLength[b]) {
                perLength[b]--;
                perLength[b + 1] += 2;
                break;
            }
        kraft--;
    }
    // The shortest codes to the most frequent symbols.
    std::sort(used.begin(), used.end(),
              [&](int a, int b) { return counts[a] != counts[b] ? counts[a] > counts[b] : a < b; });
    std::size_t k = 0;
    for (int b = 1; b <= maxBits; b++)
        for (int c = 0; c < perLength[b]; c++)
            lengths[used[k++]] = uint8_t(b);
}

// Canonical codes for the lengths, bit-reversed as the stream sends them.
void canonicalCodes(const uint8_t *lengths, int symbols, uint16_t *codes) {
    int perLength[MAX_CODE_BITS + 1] = {0};
    for (int s = 0; s < symbols; s++)
        perLength[lengths[s]]++;
    perLength[0] = 0;
    int next[MAX_CODE_BITS + 1] = {0};
    for (int b = 1, code = 0; b <= MAX_CODE_BITS; b++) {
        code = (code + perLength[b - 1]) << 1;
        next[b] = code;
    }
    for (int s = 0; s < symbols; s++) {
        uint32_t code = lengths[s] ? uint32_t(next[lengths[s]]++) : 0, reversed = 0;
        for (int b = 0; b < lengths[s]; b++, code >>= 1)
            reversed = reversed << 1 | (code & 1);
        codes[s] = uint16_t(reversed);
    }
}

struct Code {
    uint8_t lengths[LITLEN_SYMBOLS];
    uint16_t codes[LITLEN_SYMBOLS];
};

// Bits least significant first, written eight bytes at a time.
struct BitWriter {
    unsigned char *out;
    uint64_t pending = 0;
    int count = 0;

    void put(uint32_t bits, int n) {
        pending |= uint64_t(bits) << count;
        count += n;
        std::memcpy(out, &pending, 8);
        out += count / 8;
        pending >>= count & ~7;
        count &= 7;
    }
    void put(const Code &code, int symbol) { put(code.codes[symbol], code.lengths[symbol]); }
    void flush() {
        if (count > 0) *out++ = static_cast<unsigned char>(pending);
        pending = 0;
        count = 0;
    }
};

constexpr unsigned char LENGTH_ORDER[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                            11, 4,  12, 3, 13, 2, 14, 1, 15};

// One final block with its own table; the number of bytes, 0 when `room`
// may not hold it.
std::size_t compressBlock(const unsigned char *data, std::size_t size, unsigned char *out,
                          std::size_t room) {
    thread_local std::vector<uint64_t> kept;
    const std::size_t words = (size + 63) / 64;
    kept.resize(2 * words);
    const Repeats repeats{kept.data(), kept.data() + words, words};
    findRepeats(data, size, kept.data());
    findMatchStarts(kept.data(), words, kept.data() + words);

    // The table from the counts of a quarter of the stream, in slices
    // across all of it: half the time of counting it all, for a few bytes
    // more. Every symbol counts once more, so that each has a code.
    uint32_t counts[LITLEN_SYMBOLS];
    std::fill(counts, counts + LITLEN_SYMBOLS, 1);
    // Four tables, so that a byte that repeats does not wait on its own count.
    uint32_t literalCounts[4][256] = {};
    for (std::size_t slice = 0; slice < size; slice += SAMPLE_EVERY * SAMPLE_SLICE)
        forEachToken(
            slice, std::min(size, slice + SAMPLE_SLICE), repeats,
            [&](std::size_t from, std::size_t to) {
                for (; from + 4 <= to; from += 4)
                    for (std::size_t k = 0; k < 4; k++)
                        literalCounts[k][data[from + k]]++;
                for (; from < to; from++)
                    literalCounts[0][data[from]]++;
            },
            [&](int length) { counts[lengthCodes.of[length].symbol]++; });
    for (int v = 0; v < 256; v++)
        counts[v] +=
            literalCounts[0][v] + literalCounts[1][v] + literalCounts[2][v] + literalCounts[3][v];
    counts[END_OF_BLOCK] = 1;
    Code litlen;
    codeLengths(counts, LITLEN_SYMBOLS, litlen.lengths, MAX_CODE_BITS);
    canonicalCodes(litlen.lengths, LITLEN_SYMBOLS, litlen.codes);
    int litlenSent = LITLEN_SYMBOLS;
    while (litlenSent > 257 && litlen.lengths[litlenSent - 1] == 0)
        litlenSent--;
    // Distances 1 and 3 a bit each, a complete code as every inflater wants;
    // only 3 is used.
    const uint8_t distanceLengths[DISTANCE_SYMBOLS] = {1, 0, 1};
    uint16_t distanceCodes[DISTANCE_SYMBOLS];
    canonicalCodes(distanceLengths, DISTANCE_SYMBOLS, distanceCodes);

    // The code lengths, sent as they are (no run codes: a few hundred bits).
    uint32_t lengthCounts[19] = {0};
    for (int s = 0; s < litlenSent; s++)
        lengthCounts[litlen.lengths[s]]++;
    for (uint8_t length : distanceLengths)
        lengthCounts[length]++;
    uint8_t lengthLengths[19];
    uint16_t lengthCodesSent[19];
    codeLengths(lengthCounts, 19, lengthLengths, MAX_LENGTH_CODE_BITS);
    canonicalCodes(lengthLengths, 19, lengthCodesSent);
    int lengthsSent = 19;
    while (lengthsSent > 4 && lengthLengths[LENGTH_ORDER[lengthsSent - 1]] == 0)
        lengthsSent--;

    if (worstCase(size) > room) return 0;
    BitWriter w{out};
    w.put(1, 1); // the final block
    w.put(2, 2); // with a table of its own
    w.put(uint32_t(litlenSent - 257), 5);
    w.put(uint32_t(DISTANCE_SYMBOLS - 1), 5);
    w.put(uint32_t(lengthsSent - 4), 4);
    for (int k = 0; k < lengthsSent; k++)
        w.put(lengthLengths[LENGTH_ORDER[k]], 3);
    for (int s = 0; s < litlenSent; s++)
        w.put(lengthCodesSent[litlen.lengths[s]], lengthLengths[litlen.lengths[s]]);
    for (uint8_t length : distanceLengths)
        w.put(lengthCodesSent[length], lengthLengths[length]);
    const uint32_t distance = distanceCodes[2];
    const int distanceBits = distanceLengths[2];
    forEachToken(
        0, size, repeats,
        [&](std::size_t from, std::size_t to) {
            for (; from < to; from++)
                w.put(litlen, data[from]);
        },
        [&](int length) {
            const LengthCode &c = lengthCodes.of[length];
            w.put(litlen, c.symbol);
            w.put(c.extra, c.extraBits);
            w.put(distance, distanceBits);
        });
    w.put(litlen, END_OF_BLOCK);
    w.flush();
    return std::size_t(w.out - out);
}

std::size_t libdeflateBound(std::size_t size) {
    libdeflate_compressor *c = threadCompressor();
    return c ? libdeflate_zlib_compress_bound(c, size) : 0;
}

} // namespace

std::size_t frameZlibBound(std::size_t size) {
    return std::max(libdeflateBound(size), 2 + worstCase(size) + 4);
}

std::size_t frameZlibCompress(const unsigned char *data, std::size_t size, unsigned char *out) {
    const std::size_t room = frameZlibBound(size);
    // Larger than stored blocks would be (noise): libdeflate stores it.
    const std::size_t stored = size + 5 * (size / 65535 + 1);
    const std::size_t block = size > 0 ? compressBlock(data, size, out + 2, room - 6) : 0;
    if (block == 0 || block > stored) {
        libdeflate_compressor *c = threadCompressor();
        return c ? libdeflate_zlib_compress(c, data, size, out, room) : 0;
    }
    out[0] = 0x78; // deflate, a 32 KiB window
    out[1] = 0x01; // the fastest level; the check makes 0x7801 a multiple of 31
    const uint32_t adler = libdeflate_adler32(1, data, size);
    unsigned char *end = out + 2 + block;
    for (int k = 0; k < 4; k++)
        end[k] = static_cast<unsigned char>(adler >> (24 - 8 * k));
    return 2 + block + 4;
}
