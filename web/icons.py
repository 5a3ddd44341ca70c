#!/usr/bin/env python3
"""Draws the site's icons from the program's XPM icon: PNGs of the given sizes,
each pixel of the picture a square block (nearest neighbour, no blur). A colour
after the size makes a maskable icon: the picture whole inside the safe zone, the
circle of 80 % of the icon's width that every mask keeps, on that colour.

Usage: icons.py ICON.xpm OUT.png:SIZE[:#RRGGBB]...
"""
import math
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


def maskable(pixels, size, ground):
    """The picture at the largest whole scale whose corners lie inside the safe
    zone, centred on `ground`, at one pixel per pixel of the icon."""
    height, width = len(pixels), len(pixels[0])
    scale = int(0.4 * size / math.hypot(width / 2, height / 2))
    left, top = (size - scale * width) // 2, (size - scale * height) // 2
    fill = tuple(int(ground[i : i + 2], 16) for i in (1, 3, 5)) + (255,)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = (x - left) // scale, (y - top) // scale
            inside = 0 <= px < width and 0 <= py < height
            colour = pixels[py][px] if inside else fill
            row.append(colour if colour[3] else fill)
        rows.append(row)
    return rows


def png(pixels, size):
    """An indexed PNG: a few colours at four bits a pixel, so the big icons
    cost a first visit little more than the small one."""
    height, width = len(pixels), len(pixels[0])
    palette = sorted({colour for row in pixels for colour in row}, key=lambda c: (c[3], c))
    index = {colour: i for i, colour in enumerate(palette)}
    depth = 4 if len(palette) <= 16 else 8
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # no filter
        row = pixels[y * height // size]
        indices = [index[row[x * width // size]] for x in range(size)]
        if depth == 4:
            indices += [0] * (size % 2)
            raw.extend(a << 4 | b for a, b in zip(indices[::2], indices[1::2]))
        else:
            raw.extend(indices)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, depth, 3, 0, 0, 0)
    # Transparent colours sort first, so the alpha list ends at the last of them.
    alpha = bytes(colour[3] for colour in palette if colour[3] < 255)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"PLTE", b"".join(bytes(colour[:3]) for colour in palette)) +
            (chunk(b"tRNS", alpha) if alpha else b"") +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    pixels = read_xpm(argv[1])
    for target in argv[2:]:
        path, size, *ground = target.split(":")
        size = int(size)
        with open(path, "wb") as f:
            f.write(png(maskable(pixels, size, ground[0]) if ground else pixels, size))


if __name__ == "__main__":
    main(sys.argv)
