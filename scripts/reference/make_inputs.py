#!/usr/bin/python3
"""Makes the pictures the converted networks are checked on: three 192 x 192
face crops for the face mesh and three 256 x 256 pictures of a person for the
segmentation, as 8-bit RGB PNGs in tests/face/data/. Needs Debian's
python3-pil and python3-numpy.

usage: make_inputs.py SAMPLES_DIR FACES_OF_KNOWN_SHAPE_DIR OUT_DIR
"""
import os
import sys

import numpy as np
from PIL import Image

MESH_SIZE = 192
PERSON_SIZE = 256
# A darker skin made from a light one: every channel scaled down.
DARKER = 0.42
BACKDROP = (128, 128, 128)


def darker(picture):
    values = np.asarray(picture, dtype=np.float64) * DARKER
    return Image.fromarray(np.round(values).astype(np.uint8), "RGB")


def square_crop(picture, centre_x, centre_y, side, size):
    left, top = centre_x - side / 2, centre_y - side / 2
    return picture.resize((size, size), Image.Resampling.LANCZOS,
                          box=(left, top, left + side, top + side))


def padded(picture, size, height=None):
    """Scaled to the given height (the square's by default) and set at the
    middle of the square's foot on a grey backdrop."""
    height = height or size
    width = round(picture.width * height / picture.height)
    scaled = picture.resize((width, height), Image.Resampling.LANCZOS)
    square = Image.new("RGB", (size, size), BACKDROP)
    square.paste(scaled, ((size - width) // 2, size - height))
    return square


def save(picture, folder, name):
    # No gamma, colour profile or time: the pixels alone.
    picture.convert("RGB").save(os.path.join(folder, name), optimize=False)


def main():
    samples, faces, out = sys.argv[1:4]
    sample = Image.open(os.path.join(samples, "face-130x150.bmp")).convert("RGB")
    small_sample = Image.open(os.path.join(samples, "face-101x117.bmp")).convert("RGB")
    light = Image.open(os.path.join(faces, "id01", "photo-520x600.png")).convert("RGB")
    dark = darker(Image.open(os.path.join(faces, "id05", "photo-520x600.png")).convert("RGB"))

    # About 1.5 times the face's box around its middle, as the mesh wants it.
    save(square_crop(sample, 65, 70, 120, MESH_SIZE), out, "mesh-sample.png")
    save(square_crop(light, 260, 300, 440, MESH_SIZE), out, "mesh-light.png")
    save(square_crop(dark, 260, 300, 440, MESH_SIZE), out, "mesh-dark.png")

    save(padded(sample, PERSON_SIZE), out, "person-sample.png")
    save(padded(small_sample, PERSON_SIZE, 170), out, "person-small-sample.png")
    save(padded(dark, PERSON_SIZE), out, "person-dark.png")


if __name__ == "__main__":
    main()
