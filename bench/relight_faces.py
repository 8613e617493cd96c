#!/usr/bin/python3
"""The shared faces of known shape relit in other skin tones and lights (not a test; see
bench/README.md): faces to run bench/paint_check.py on where the skin's true colour is known
and the light comes from one side.

    bench/relight_faces.py FACES_OF_KNOWN_SHAPE OUT_DIR ID...

For each identity (id01 ...): the light of its picture is fitted on its true depth's normals
(Lambertian, an ambient term, linear sRGB; pixels of the skin's chromaticity), the colours are
divided by it (the albedo), the skin's albedo is set to each tone of TONES (darker features
darkened alike, lighter ones such as the eyes' whites kept), and the face is lit again by each
light of LIGHTS. Writes OUT_DIR/ID-TONE-LIGHT/face-130x150.png and its landmarks.json.
Debian's python3-numpy, python3-scipy and python3-pil.
"""
import os
import shutil
import sys

import numpy as np
from PIL import Image
from scipy.optimize import least_squares

# The faces' millimetres per pixel at 130 x 150 (tests/face/known_face.h: 0.56943 px per mm).
PITCH = 1 / 0.56943
# Skin albedos in sRGB, from very light to very dark.
TONES = {"verylight": (245, 218, 200), "medium": (190, 136, 100), "verydark": (62, 40, 30)}
# Direction (x right, y up, z to the viewer) and ambient share of each light.
LIGHTS = {"upperleft": ((-0.6, 0.7, 1), 0.7), "left": ((-1.2, 0.3, 0.6), 0.15),
          "right": ((1.2, 0.3, 0.6), 0.15)}


def linear(c):
    c = np.asarray(c, float) / 255
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def encoded(v):
    v = np.clip(v, 0, 1)
    return np.round(255 * np.where(v <= 0.0031308, 12.92 * v, 1.055 * v ** (1 / 2.4) - 0.055)
                    ).astype(np.uint8)


def one_sided(depth, axis):
    """The smaller of the forward and backward differences: no slope across a step."""
    last = np.take(depth, [-1], axis=axis)
    first = np.take(depth, [0], axis=axis)
    forward = np.diff(depth, axis=axis, append=last)
    backward = np.diff(depth, axis=axis, prepend=first)
    return np.where(np.abs(forward) < np.abs(backward), forward, backward)


def normals(depth):
    n = np.stack([-one_sided(depth, 1) / PITCH, one_sided(depth, 0) / PITCH,
                  np.ones_like(depth)], -1)
    return n / np.linalg.norm(n, axis=-1, keepdims=True)


def shading(n, direction, ambient):
    d = np.asarray(direction, float)
    return ambient + np.maximum(0, n @ (d / np.linalg.norm(d)))


def main():
    faces, out = sys.argv[1], sys.argv[2]
    for ident in sys.argv[3:]:
        folder = os.path.join(faces, ident)
        depth = np.load(os.path.join(folder, "depth-130x150.npy"))
        inner = np.load(os.path.join(folder, "inner-130x150.npy"))
        colour = linear(np.asarray(Image.open(os.path.join(folder, "face-130x150.png"))))
        on = ~np.isnan(depth)
        n = normals(np.where(on, depth, np.nanmin(depth)))
        face = inner & on
        chroma = colour / (colour.sum(-1, keepdims=True) + 1e-6)
        skin = face & (np.abs(chroma - np.median(chroma[face], 0)).sum(-1) < 0.03)

        def residual(p):
            return (p[3:6] * shading(n, (p[0], p[1], 1), p[2])[..., None] - colour)[skin].ravel()

        p = least_squares(residual, [-0.5, 0.5, 0.2, 0.8, 0.6, 0.5]).x
        albedo = colour / np.maximum(shading(n, (p[0], p[1], 1), p[2]), 1e-3)[..., None]
        skin_albedo = p[3:6]
        is_skin = on & (np.abs(albedo / skin_albedo - 1).max(-1) < 0.22)
        darker = (albedo.mean(-1) < skin_albedo.mean())[..., None]
        for tone, srgb in TONES.items():
            target = linear(srgb)
            scale = target / skin_albedo
            new = np.where(is_skin[..., None], target,
                           np.where(darker, albedo * np.minimum(1, scale), albedo))
            for light, (direction, ambient) in LIGHTS.items():
                lit = shading(n, direction, ambient)
                lit = lit / np.percentile(lit[face], 99)
                picture = np.where(on[..., None], new * lit[..., None], colour)
                target_dir = os.path.join(out, f"{ident}-{tone}-{light}")
                os.makedirs(target_dir, exist_ok=True)
                Image.fromarray(encoded(picture)).save(os.path.join(target_dir,
                                                                    "face-130x150.png"))
                shutil.copy(os.path.join(folder, "landmarks.json"), target_dir)


if __name__ == "__main__":
    main()
