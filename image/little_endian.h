#pragma once

// Little-endian 16- and 32-bit fields, as file headers, 5-6-5 words and DXT
// blocks store them.

#include <cstdint>

inline uint16_t readLE16(const unsigned char *p) {
    return uint16_t(p[0] | (p[1] << 8));
}
inline uint32_t readLE32(const unsigned char *p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void writeLE16(unsigned char *p, unsigned v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void writeLE32(unsigned char *p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
