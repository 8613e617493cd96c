#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets: valid and broken files."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def bitmap(width, height, bits=24, offset=54, info=40, cut=None, pixel_width=None):
    w = abs(width) if pixel_width is None else pixel_width
    h = abs(height)
    pad = w & 3
    pixels = bytearray()
    for k in range(h):
        for c in range(w):
            pixels += bytes(((c * 9) & 255, (k * 13) & 255, (c + k) & 255))
        pixels += b"\0" * pad
    header = bytearray(offset)
    header[0:2] = b"BM"
    struct.pack_into("<IIIIiiHH", header, 2, offset + len(pixels), 0, offset, info, width, height, 1, bits)
    data = bytes(header) + bytes(pixels)
    return data if cut is None else data[:cut]


def write(folder, name, data):
    path = os.path.join(HERE, "corpus", folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), "wb") as f:
        f.write(data)


images = {
    "valid-1x1.bmp": bitmap(1, 1),
    "valid-7x5.bmp": bitmap(7, 5),
    "valid-13x11.bmp": bitmap(13, 11),
    "valid-21x12.bmp": bitmap(21, 12),
    "long-header.bmp": bitmap(7, 5, offset=138, info=124),
    "8-bit.bmp": bitmap(7, 5, bits=8),
    "32-bit.bmp": bitmap(7, 5, bits=32),
    "too-wide.bmp": bitmap(131, 2),
    "top-down.bmp": bitmap(7, -5),
    "zero-size.bmp": bitmap(0, 0),
    "cut-header.bmp": bitmap(7, 5, cut=30),
    "cut-pixels.bmp": bitmap(7, 5, cut=80),
    "offset-below-54.bmp": bitmap(7, 5, offset=40, info=26),
    "empty.bmp": b"",
}
for name, data in images.items():
    write("open_image", name, data)

for name in ("valid-13x11.bmp", "long-header.bmp", "8-bit.bmp", "cut-pixels.bmp", "valid-7x5.bmp"):
    write("swap_image", name, images[name])
write("swap_image", "same-size-other-colours.bmp", bitmap(13, 11, pixel_width=13)[:54] + bytes(range(256)) * 2)


def model(width, height, depth=lambda c, k: 0.0):
    out = bytearray()
    for k in range(height):
        for c in range(width):
            out += struct.pack("<fff", depth(c, k), float(c), float(height - 1 - k))
    return bytes(out)


def model_input(companion, points):
    return struct.pack("<H", len(companion)) + companion + points


write("open_model", "valid-13x11", model_input(images["valid-13x11.bmp"], model(13, 11, lambda c, k: c * 0.5)))
write("open_model", "half-model", model_input(images["valid-7x5.bmp"], model(7, 5)[: 12 * 17]))
write("open_model", "long-model", model_input(images["valid-7x5.bmp"], model(9, 9)))
write("open_model", "nan-depths", model_input(images["valid-7x5.bmp"], struct.pack("<fff", float("nan"), 1e30, -1e30) * 35))
write("open_model", "huge-depths", model_input(images["valid-7x5.bmp"], struct.pack("<fff", 3e9, 2.0, 2.0) * 35))
write("open_model", "no-companion", model_input(b"", model(7, 5)))
write("open_model", "bad-companion", model_input(images["too-wide.bmp"][:60], model(7, 5)))

# Models to export: a ridge, a tilted plane, huge depths, and sizes that make no solid.
write("export", "ridge-13x11", model_input(images["valid-13x11.bmp"], model(13, 11, lambda c, k: 3.0 - abs(c - 6) * 0.5)))
write("export", "tilted-7x5", model_input(images["valid-7x5.bmp"], model(7, 5, lambda c, k: c * 0.25 + k)))
write("export", "huge-depths", model_input(images["valid-7x5.bmp"], model(7, 5, lambda c, k: 1e30 if c == 3 else -1e30)))
write("export", "one-pixel", model_input(images["valid-1x1.bmp"], model(1, 1)))
write("export", "half-model", model_input(images["valid-7x5.bmp"], model(7, 5, lambda c, k: 2.0)[: 12 * 17]))

scripts = {
    "session.play": "answer face.bmp\ncommand 32772\ncommand 1038\nclick 140 12\nclick 152 22\nclick 150 14\n"
                    "command 1022\ncommand 1046\ndump front f.ppm\nanswer m.vmz\ncommand 32777\n"
                    "answer e.bmp\ncommand 32773\nanswer m.vmz\ncommand 32778\nstate\n",
    "average.play": "answer face.bmp\ncommand 32772\ncommand 1039\nclick 137 9\nclick 156 24\nclick 150 12\n"
                    "command 1042\npaint 3\ntick 2\ncommand 1044\nstate\n",
    "grid.play": "command 1042\ncommand 1043\ncommand 1044\npaint\ntick\ntick\nstate\n",
    "swap.play": "answer face.bmp\ncommand 32772\nanswer face.bmp\ncommand 32781\ncancel\ncommand 32773\nstate\n",
    "bad.play": "command 1040\n",
    "undo.play": "undo\nanswer face.bmp\ncommand 32772\ncommand 1038\nclick 140 12\nclick 152 22\nclick 150 14\n"
                 "answer m.vmz\ncommand 32777\nanswer m.bmp\ncommand 32781\ncommand 1039\nclick 137 9\n"
                 "click 156 24\nclick 150 12\nundo\nundo\nredo\ncommand 1022\nundo\nredo\nredo\nredo\nstate\n",
    "half-picked.play": "answer face.bmp\ncommand 32772\ncommand 1038\nclick 140 12\nclick 152 22\n"
                        "click 150 14\nclick 141 13\nundo\nclick 145 15\nclick 153 20\nundo\nredo\n"
                        "answer m.vmz\ncommand 32777\nundo\nanswer m.vmz\ncommand 32778\nundo\nstate\n",
}
for name, text in scripts.items():
    write("play_script", name, text.encode())

# The 3D view draws what opens, and the model's bytes as they are.
for name in ("valid-13x11", "half-model", "long-model", "nan-depths", "huge-depths", "no-companion"):
    with open(os.path.join(HERE, "corpus", "open_model", name), "rb") as f:
        write("render_model", name, f.read())
write("render_model", "far-depths", model_input(images["valid-7x5.bmp"],
                                                model(7, 5, lambda c, k: 1e30 if (c + k) % 3 == 0 else -1e30)))
write("render_model", "dome", model_input(images["valid-21x12.bmp"],
                                          model(21, 12, lambda c, k: max(0.0, 30.0 - (c - 10) ** 2 - (k - 6) ** 2))))
write("render_model", "one-row", model_input(bitmap(9, 1), model(9, 1, lambda c, k: c)))
write("render_model", "one-point", model_input(images["valid-1x1.bmp"], model(1, 1, lambda c, k: 5.0)))
