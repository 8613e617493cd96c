#!/usr/bin/env python3
"""Writes the seed corpus of photo_prepare_fuzz: small photographs in every
format the readers take, and broken ones. Needs Pillow (python3-pil)."""
import io
import os
import struct
import zlib

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "corpus", "photo_prepare")


def picture(width, height, mode="RGB"):
    image = Image.new(mode, (width, height))
    for y in range(height):
        for x in range(width):
            colour = ((x * 37) & 255, (y * 23) & 255, ((x + y) * 11) & 255)
            if mode == "RGBA":
                colour += ((x * 255) // max(width - 1, 1),)
            image.putpixel((x, y), colour)
    return image


def encoded(image, fmt, **options):
    out = io.BytesIO()
    image.save(out, fmt, **options)
    return out.getvalue()


def png_declaring(width, height):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"")) + chunk(b"IEND", b"")


exif = Image.Exif()
exif[0x0112] = 6  # right-top: turn a quarter clockwise
jpeg = encoded(picture(24, 16), "JPEG", quality=80)
seeds = {
    "plain.jpg": jpeg,
    "right-top.jpg": encoded(picture(24, 16), "JPEG", quality=80, exif=exif.tobytes()),
    "progressive.jpg": encoded(picture(20, 20), "JPEG", progressive=True),
    "grey.jpg": encoded(picture(16, 16).convert("L"), "JPEG"),
    "alpha.png": encoded(picture(12, 9, "RGBA"), "PNG"),
    "palette.png": encoded(picture(12, 9).convert("P"), "PNG"),
    "palette.bmp": encoded(picture(9, 7).convert("P"), "BMP"),
    "true-colour.bmp": encoded(picture(9, 7), "BMP"),
    "animated.gif": encoded(picture(8, 8).convert("P"), "GIF"),
    "picture.tiff": encoded(picture(8, 6), "TIFF"),
    "picture.webp": encoded(picture(8, 6), "WEBP", lossless=True),
    "cut.jpg": jpeg[: len(jpeg) // 2],
    "declares-100000x100000.png": png_declaring(100000, 100000),
    "declares-0x5.png": png_declaring(0, 5),
    "empty": b"",
}
os.makedirs(FOLDER, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(FOLDER, name), "wb") as f:
        f.write(data)
