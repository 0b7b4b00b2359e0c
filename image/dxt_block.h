#pragma once

// The 8-byte block that holds DXT5's alpha, and alone or in pairs the one and
// two channels of BC4 and BC5: two end points and sixteen 3-bit codes that
// pick them or the values between them.

// The sixteen values of a block, row by row.
void decodeDxt5AlphaBlock(const unsigned char *block, unsigned char values[16]);
