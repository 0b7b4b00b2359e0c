#!/usr/bin/env python3
"""Sample DDS files for the texview tests, of layouts the tools at hand do not
write: a cube map from six files, a chain whose levels are pictures of their
own, and BC4 or BC5 blocks of raw channels.

  cube OUT FACE.dds x6          the faces' surfaces after the first's header
  levels OUT BASE.dds RAW...    BASE's levels 1, 2, ... replaced by the raw
                                BGRA files (each of that level's size)
  bc OUT 4|5 WIDTH HEIGHT RAW   BC4 of the red or BC5 of the red and green
                                bytes of RAW, an RGB file
"""
import struct
import sys

DDSCAPS2_CUBEMAP_ALL = 0x200 | 0xFC00


def read(path):
    with open(path, "rb") as f:
        return f.read()


def cube(out, faces):
    first = bytearray(read(faces[0]))
    caps2 = struct.unpack_from("<I", first, 112)[0]
    struct.pack_into("<I", first, 112, caps2 | DDSCAPS2_CUBEMAP_ALL)
    body = b"".join(read(face)[128:] for face in faces)
    with open(out, "wb") as f:
        f.write(bytes(first[:128]) + body)


def levels(out, base, raws):
    data = read(base)
    height, width = struct.unpack_from("<II", data, 12)
    parts, at = [data[:128]], 128
    level0 = width * height * 4
    parts.append(data[at:at + level0])
    at += level0
    for level, raw in enumerate(raws, 1):
        size = max(1, width >> level) * max(1, height >> level) * 4
        pixels = read(raw)
        assert len(pixels) == size, (raw, len(pixels), size)
        parts.append(pixels)
        at += size
    parts.append(data[at:])
    with open(out, "wb") as f:
        f.write(b"".join(parts))


def bc_palette(a0, a1):
    if a0 > a1:
        return [a0, a1] + [((7 - i) * a0 + i * a1) // 7 for i in range(1, 7)]
    return [a0, a1] + [((5 - i) * a0 + i * a1) // 5 for i in range(1, 5)] + [0, 255]


def bc_block(values):
    a0, a1 = max(values), min(values)
    if a0 == a1:
        return struct.pack("<BB", a0, a1) + bytes(6)
    palette = bc_palette(a0, a1)
    codes = 0
    for i, v in enumerate(values):
        best = min(range(8), key=lambda k: abs(palette[k] - v))
        codes |= best << (3 * i)
    return struct.pack("<BB", a0, a1) + codes.to_bytes(6, "little")


def bc(out, kind, width, height, raw):
    pixels = read(raw)
    assert len(pixels) == width * height * 3, (len(pixels), width, height)
    channels = 1 if kind == 4 else 2
    blocks = bytearray()
    for by in range(0, height, 4):
        for bx in range(0, width, 4):
            for c in range(channels):
                values = []
                for i in range(16):
                    x, y = min(bx + i % 4, width - 1), min(by + i // 4, height - 1)
                    values.append(pixels[(y * width + x) * 3 + c])
                blocks += bc_block(values)
    header = bytearray(128)
    header[0:4] = b"DDS "
    struct.pack_into("<IIIII", header, 4, 124, 0x00081007, height, width, len(blocks))
    struct.pack_into("<II", header, 76, 32, 0x4)  # pixel format: a FourCC
    header[84:88] = b"BC4U" if channels == 1 else b"BC5U"
    struct.pack_into("<I", header, 108, 0x1000)
    with open(out, "wb") as f:
        f.write(bytes(header) + bytes(blocks))


def main(args):
    if args[0] == "cube" and len(args) == 8:
        cube(args[1], args[2:])
    elif args[0] == "levels" and len(args) >= 4:
        levels(args[1], args[2], args[3:])
    elif args[0] == "bc" and len(args) == 6 and args[2] in ("4", "5"):
        bc(args[1], int(args[2]), int(args[3]), int(args[4]), args[5])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
