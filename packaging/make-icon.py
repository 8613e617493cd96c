#!/usr/bin/env python3
"""Draws the program icon: a face-shaped relief of concentric rings over a
grid, 128 x 128 pixels, written as a PNG with the standard library only.

usage: make-icon.py OUTPUT.png
"""
import struct
import sys
import zlib

SIZE = 128
BACKGROUND = (192, 192, 192)
GRID = (96, 96, 96)
GRID_STEP = 16
RINGS = 7
CENTRE = (64.0, 66.0)
RADII = (42.0, 54.0)  # the face's half width and half height


def pixel(x, y):
    # Normalised elliptic distance from the face's centre: < 1 inside.
    dx = (x + 0.5 - CENTRE[0]) / RADII[0]
    dy = (y + 0.5 - CENTRE[1]) / RADII[1]
    distance = (dx * dx + dy * dy) ** 0.5
    if distance < 1.0:
        # Ring index from the outline inward; lighter towards the top of the relief.
        ring = int((1.0 - distance) * RINGS)
        level = 150 + ring * 15
        lit = max(0, min(255, int(level - dx * 25 - dy * 25)))
        if abs((1.0 - distance) * RINGS - round((1.0 - distance) * RINGS)) < 0.06:
            return (255, 255, 255)
        return (lit, int(lit * 0.85), int(lit * 0.7))
    if x % GRID_STEP == 0 or y % GRID_STEP == 0:
        return GRID
    return BACKGROUND


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)  # no filter
        for x in range(SIZE):
            rows.extend(pixel(x, y))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(sys.argv[1], "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
