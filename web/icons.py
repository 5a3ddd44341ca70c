#!/usr/bin/env python3
"""Draws the site's icons from the program's XPM icon: PNGs of the given sizes,
each pixel of the picture a square block (nearest neighbour, no blur).

Usage: icons.py ICON.xpm OUT.png:SIZE...
"""
import re
import struct
import sys
import zlib


def read_xpm(path):
    """The picture as rows of RGBA tuples."""
    with open(path, encoding="ascii") as f:
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', f.read())
    width, height, colours, per_pixel = map(int, strings[0].split()[:4])
    palette = {}
    for line in strings[1 : 1 + colours]:
        key, visuals = line[:per_pixel], line[per_pixel:].split()
        value = visuals[visuals.index("c") + 1]
        if value.lower() == "none":
            palette[key] = (0, 0, 0, 0)
        else:
            palette[key] = tuple(int(value[i : i + 2], 16) for i in (1, 3, 5)) + (255,)
    rows = strings[1 + colours : 1 + colours + height]
    return [[palette[row[x * per_pixel : (x + 1) * per_pixel]] for x in range(width)]
            for row in rows]


def png(pixels, size):
    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # no filter
        row = pixels[y * height // size]
        for x in range(size):
            raw.extend(row[x * width // size])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    pixels = read_xpm(argv[1])
    for target in argv[2:]:
        path, size = target.rsplit(":", 1)
        with open(path, "wb") as f:
            f.write(png(pixels, int(size)))


if __name__ == "__main__":
    main(sys.argv)
