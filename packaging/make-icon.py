#!/usr/bin/env python3
"""Draws the program icon: a face-shaped relief of concentric rings over a
grid, designed on 128 x 128 units. Writes a PNG of any size with the standard
library only (smaller and larger sizes average several samples per pixel), or
the same drawing as SVG.

usage: make-icon.py [--size N] OUTPUT.png
       make-icon.py --svg OUTPUT.svg
"""
import math
import struct
import sys
import zlib

DESIGN = 128  # the drawing's own size; at this size every pixel is one sample
BACKGROUND = (192, 192, 192)
GRID = (96, 96, 96)
GRID_STEP = 16
RINGS = 7
CENTRE = (64.0, 66.0)
RADII = (42.0, 54.0)  # the face's half width and half height
RING_LINE = 0.06  # half width of a white ring line, in ring steps
# Supersampling: samples per pixel side are this divided by the size, at least 1.
SAMPLE_DENSITY = 256


def ring_colour(ring, dx, dy):
    # Lighter towards the top of the relief and towards the upper left.
    level = 150 + ring * 15
    lit = max(0, min(255, int(level - dx * 25 - dy * 25)))
    return (lit, int(lit * 0.85), int(lit * 0.7))


def sample(u, v):
    """Colour at the point (u, v) of the 128-unit design."""
    # Normalised elliptic distance from the face's centre: < 1 inside.
    dx = (u - CENTRE[0]) / RADII[0]
    dy = (v - CENTRE[1]) / RADII[1]
    distance = (dx * dx + dy * dy) ** 0.5
    if distance < 1.0:
        steps = (1.0 - distance) * RINGS
        if abs(steps - round(steps)) < RING_LINE:
            return (255, 255, 255)
        return ring_colour(int(steps), dx, dy)
    if int(u) % GRID_STEP == 0 or int(v) % GRID_STEP == 0:
        return GRID
    return BACKGROUND


def pixel(x, y, size, samples):
    scale = DESIGN / size
    total = [0, 0, 0]
    for j in range(samples):
        for i in range(samples):
            colour = sample((x + (i + 0.5) / samples) * scale, (y + (j + 0.5) / samples) * scale)
            for k in range(3):
                total[k] += colour[k]
    count = samples * samples
    return tuple((t + count // 2) // count for t in total)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(size):
    samples = 1 if size == DESIGN else max(1, math.ceil(SAMPLE_DENSITY / size))
    rows = bytearray()
    for y in range(size):
        rows.append(0)  # no filter
        for x in range(size):
            rows.extend(pixel(x, y, size, samples))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def svg():
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{DESIGN}" height="{DESIGN}" '
        f'viewBox="0 0 {DESIGN} {DESIGN}">',
        '  <defs>',
        '    <linearGradient id="light" x1="0" y1="0" x2="1" y2="1">',
        '      <stop offset="0" stop-color="#ffffff" stop-opacity="0.12"/>',
        '      <stop offset="1" stop-color="#000000" stop-opacity="0.12"/>',
        '    </linearGradient>',
        '  </defs>',
        f'  <rect width="{DESIGN}" height="{DESIGN}" fill="{hex_colour(BACKGROUND)}"/>',
    ]
    for at in range(0, DESIGN, GRID_STEP):
        lines.append(f'  <rect x="{at}" y="0" width="1" height="{DESIGN}" fill="{hex_colour(GRID)}"/>')
        lines.append(f'  <rect x="0" y="{at}" width="{DESIGN}" height="1" fill="{hex_colour(GRID)}"/>')
    # Rings from the outline inward, each a filled ellipse with a white edge.
    for ring in range(RINGS):
        scale = 1.0 - ring / RINGS
        rx, ry = RADII[0] * scale, RADII[1] * scale
        edge = 0.0 if ring == 0 else 2 * RING_LINE / RINGS * RADII[0]
        lines.append(
            f'  <ellipse cx="{CENTRE[0]}" cy="{CENTRE[1]}" rx="{rx:.3f}" ry="{ry:.3f}" '
            f'fill="{hex_colour(ring_colour(ring, 0, 0))}"'
            + (f' stroke="#ffffff" stroke-width="{edge:.3f}"' if edge else '') + '/>')
    lines.append(f'  <ellipse cx="{CENTRE[0]}" cy="{CENTRE[1]}" rx="{RADII[0]}" ry="{RADII[1]}" '
                 'fill="url(#light)"/>')
    lines.append('</svg>')
    return ("\n".join(lines) + "\n").encode()


def main():
    args = sys.argv[1:]
    if len(args) == 2 and args[0] == "--svg":
        data = svg()
    elif len(args) == 3 and args[0] == "--size" and args[1].isdigit() and int(args[1]) > 0:
        data = png(int(args[1]))
    elif len(args) == 1 and not args[0].startswith("-"):
        data = png(DESIGN)
    else:
        sys.exit(__doc__)
    with open(args[-1], "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
