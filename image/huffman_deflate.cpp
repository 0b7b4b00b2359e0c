#include "image/huffman_deflate.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <libdeflate.h>
#include <vector>

namespace {

constexpr std::size_t BLOCK_BYTES = 65536;
// Codes of at most 12 bits: four fit the bit buffer between two stores.
constexpr int MAX_CODE_BITS = 12;
constexpr int MAX_LENGTH_CODE_BITS = 7; // the format's own limit
constexpr int LITERALS = 257;           // 256 bytes and the end of the block
constexpr int END_OF_BLOCK = 256;
// Two distance codes of one bit each, never used: a complete code, which
// every inflater takes.
constexpr int DISTANCES = 2;
constexpr int LENGTHS = LITERALS + DISTANCES;
// The largest block header: 17 bits, 19 code length codes of 3 bits, and
// every length in at most 7 bits.
constexpr std::size_t BLOCK_HEADER_BYTES = (17 + 19 * 3 + LENGTHS * 7) / 8 + 1;

// Bits written from the lowest up, as deflate packs them.
struct BitWriter {
    unsigned char *out;
    uint64_t bits = 0;
    int count = 0;

    void put(uint32_t value, int width) {
        bits |= uint64_t(value) << count;
        count += width;
        while (count >= 8) {
            *out++ = static_cast<unsigned char>(bits);
            bits >>= 8;
            count -= 8;
        }
    }
    void finish() {
        if (count > 0) *out++ = static_cast<unsigned char>(bits);
        bits = 0;
        count = 0;
    }
};

// Huffman code lengths for counts (0 for a symbol unused), none above
// maxBits: a code that comes out too long is made again from counts halved,
// which flattens it. Leaves are sorted by count, then symbol, so equal input
// gives equal codes.
void codeLengths(const uint32_t *counts, int symbols, int maxBits, uint8_t *lengths) {
    std::vector<uint32_t> weights(counts, counts + symbols);
    std::vector<int> leaves;
    std::vector<uint64_t> weight;
    std::vector<int> parent;
    for (;;) {
        std::memset(lengths, 0, size_t(symbols));
        leaves.clear();
        for (int s = 0; s < symbols; s++)
            if (weights[size_t(s)]) leaves.push_back(s);
        const std::size_t n = leaves.size();
        if (n == 0) return;
        if (n == 1) {
            lengths[leaves[0]] = 1;
            return;
        }
        std::stable_sort(leaves.begin(), leaves.end(),
                         [&](int a, int b) { return weights[size_t(a)] < weights[size_t(b)]; });
        // Two queues: the sorted leaves, and the inner nodes in the order
        // they are made (which is by weight as well).
        weight.assign(2 * n - 1, 0);
        parent.assign(2 * n - 1, 0);
        for (std::size_t i = 0; i < n; i++)
            weight[i] = weights[size_t(leaves[i])];
        std::size_t leaf = 0, inner = n;
        auto lightest = [&](std::size_t made) {
            if (leaf < n && (inner >= made || weight[leaf] <= weight[inner])) return leaf++;
            return inner++;
        };
        for (std::size_t made = n; made < 2 * n - 1; made++) {
            const std::size_t a = lightest(made), b = lightest(made);
            weight[made] = weight[a] + weight[b];
            parent[a] = parent[b] = int(made);
        }
        // Depths from the root down, in place of the parents (a parent
        // comes after its children).
        std::vector<int> &depth = parent;
        depth[2 * n - 2] = 0;
        int longest = 0;
        for (std::size_t i = 2 * n - 2; i-- > 0;) {
            depth[i] = depth[size_t(parent[i])] + 1;
            if (i < n) longest = std::max(longest, depth[i]);
        }
        if (longest <= maxBits) {
            for (std::size_t i = 0; i < n; i++)
                lengths[leaves[i]] = static_cast<uint8_t>(depth[i]);
            return;
        }
        for (uint32_t &w : weights)
            if (w) w = (w >> 1) | 1;
    }
}

// The canonical codes of lengths, bit-reversed for deflate's order.
void canonicalCodes(const uint8_t *lengths, int symbols, uint32_t *codes) {
    int perLength[16] = {};
    for (int s = 0; s < symbols; s++)
        perLength[lengths[s]]++;
    perLength[0] = 0;
    uint32_t next[16] = {};
    uint32_t code = 0;
    for (int bits = 1; bits < 16; bits++) {
        code = (code + uint32_t(perLength[bits - 1])) << 1;
        next[bits] = code;
    }
    for (int s = 0; s < symbols; s++) {
        codes[s] = 0;
        uint32_t value = next[lengths[s]]++;
        for (int k = 0; k < lengths[s]; k++) {
            codes[s] = (codes[s] << 1) | (value & 1);
            value >>= 1;
        }
    }
}

// The block header: a dynamic Huffman block whose code lengths are sent
// one code length code each (no runs: they would save some 100 bytes).
void writeHeader(BitWriter &out, const uint8_t *lengths, bool last) {
    static const uint8_t ORDER[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    uint32_t counts[19] = {};
    for (int s = 0; s < LENGTHS; s++)
        counts[lengths[s]]++;
    uint8_t codeBits[19];
    uint32_t codes[19];
    codeLengths(counts, 19, MAX_LENGTH_CODE_BITS, codeBits);
    canonicalCodes(codeBits, 19, codes);
    int sent = 19;
    while (sent > 4 && codeBits[ORDER[sent - 1]] == 0)
        sent--;
    out.put(last ? 1 : 0, 1);
    out.put(2, 2); // dynamic Huffman codes
    out.put(LITERALS - 257, 5);
    out.put(DISTANCES - 1, 5);
    out.put(uint32_t(sent - 4), 4);
    for (int i = 0; i < sent; i++)
        out.put(codeBits[ORDER[i]], 3);
    for (int s = 0; s < LENGTHS; s++)
        out.put(codes[lengths[s]], codeBits[lengths[s]]);
}

void writeBlock(BitWriter &out, const unsigned char *data, std::size_t size, bool last) {
    uint32_t counts[LITERALS] = {};
    for (std::size_t i = 0; i < size; i++)
        counts[data[i]]++;
    counts[END_OF_BLOCK] = 1;
    uint8_t lengths[LENGTHS];
    codeLengths(counts, LITERALS, MAX_CODE_BITS, lengths);
    lengths[LITERALS] = lengths[LITERALS + 1] = 1;
    writeHeader(out, lengths, last);
    uint32_t codes[LITERALS];
    canonicalCodes(lengths, LITERALS, codes);
    // Each byte's code and its length in one word; four codes at a time,
    // then every whole byte stored at once (eight bytes written, the bytes
    // past the bits overwritten later).
    uint32_t coded[256];
    for (int b = 0; b < 256; b++)
        coded[b] = codes[b] | uint32_t(lengths[b]) << 24;
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        for (std::size_t k = 0; k < 4; k++) {
            const uint32_t c = coded[data[i + k]];
            out.bits |= uint64_t(c & 0xFFFFFF) << out.count;
            out.count += int(c >> 24);
        }
        std::memcpy(out.out, &out.bits, 8);
        out.out += out.count >> 3;
        out.bits >>= out.count & ~7;
        out.count &= 7;
    }
    for (; i < size; i++)
        out.put(codes[data[i]], lengths[data[i]]);
    out.put(codes[END_OF_BLOCK], lengths[END_OF_BLOCK]);
}

void putBigEndian(unsigned char *at, uint32_t value) {
    for (int i = 0; i < 4; i++)
        at[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

} // namespace

std::size_t huffmanZlibBound(std::size_t size) {
    const std::size_t blocks = size / BLOCK_BYTES + 1;
    // Header, each byte's code of up to 1.5 bytes, the checksum, and the
    // eight bytes a store may write past the end.
    return 2 + size + size / 2 + blocks * (BLOCK_HEADER_BYTES + 2) + 4 + 8;
}

std::size_t huffmanZlibCompress(const unsigned char *data, std::size_t size, unsigned char *out) {
    out[0] = 0x78; // deflate, 32 KiB window
    out[1] = 0x01; // fastest; 0x7801 is a multiple of 31
    BitWriter bits{out + 2};
    std::size_t done = 0;
    do {
        const std::size_t n = std::min(BLOCK_BYTES, size - done);
        writeBlock(bits, data + done, n, done + n == size);
        done += n;
    } while (done < size);
    bits.finish();
    putBigEndian(bits.out, libdeflate_adler32(1, data, size));
    return std::size_t(bits.out + 4 - out);
}
