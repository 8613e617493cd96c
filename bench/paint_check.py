#!/usr/bin/python3
"""How a painted 3MF keeps a face's regions apart (not a test; see bench/README.md).

For each face bitmap: exports it with `vornel-cli export --filaments 4 --min-island 0`
(and, with --given, with a palette of white, near-black, a red and the skin-tone filament of
four nearest the skin's median), reads the painted surface's triangles back from the 3MF and
lays the 68 landmarks over them:

  skin      inside the jaw line and brows, less the eyes, brows, lips and nostrils grown by 2 px
  features  the eyes (their outlines) and the brows (their lines, 1 px either side)

and prints the skin's share in its most common filament, the features' share in other
filaments, and the skin filament's distance from the median of the skin's pixels in CIELAB.

    bench/paint_check.py VORNEL_CLI FACE_FLOOR FACE.bmp|FACE.png [LANDMARKS.json] ...

A .png is written as a bitmap first; the landmarks come from LANDMARKS.json (the shared faces'
format) when given after it, else from `face_floor FACE.bmp --landmarks` (dlib's 68).
"""
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import zipfile

import cv2
import numpy as np

SKIN_TONES = ["#F6D7C3", "#E0AC8A", "#A8704C", "#5C3A22"]
GIVEN = ["#F5F5F5", "#141414", "#C8202A"]
SCALE = 8  # masks drawn at 8 x the bitmap for sub-pixel outlines


def lab(rgb):
    """CIELAB (D65) of sRGB colours, rows of 0..255."""
    c = np.asarray(rgb, dtype=np.float64) / 255
    c = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    m = np.array([[0.4124564, 0.3575761, 0.1804375], [0.2126729, 0.7151522, 0.0721750],
                  [0.0193339, 0.1191920, 0.9503041]])
    xyz = c @ m.T / np.array([0.95047, 1.0, 1.08883])
    f = np.where(xyz > 216 / 24389, np.cbrt(xyz), (24389 / 27 * xyz + 16) / 116)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]),
                     200 * (f[..., 1] - f[..., 2])], axis=-1)


def hex_rgb(text):
    return [int(text[i:i + 2], 16) for i in (1, 3, 5)]


def masks(points, width, height):
    """Skin and features, bool height x width arrays (rows top first)."""
    pts = np.round(np.asarray(points) * SCALE).astype(np.int32)
    big = (height * SCALE, width * SCALE)

    def poly(indices, closed=True, grow=0):
        m = np.zeros(big, np.uint8)
        p = pts[list(indices)]
        if closed:
            cv2.fillPoly(m, [p], 1)
        if grow or not closed:
            cv2.polylines(m, [p], closed, 1, thickness=max(1, 2 * grow * SCALE))
        return m.astype(bool)

    outline = poly(list(range(0, 17)) + list(range(26, 16, -1)))
    eyes = poly(range(36, 42)) | poly(range(42, 48))
    brows = poly(range(17, 22), closed=False, grow=1) | poly(range(22, 27), closed=False, grow=1)
    grown = (poly(range(36, 42), grow=2) | poly(range(42, 48), grow=2)
             | poly(range(17, 22), closed=False, grow=2) | poly(range(22, 27), closed=False, grow=2)
             | poly(range(48, 60), grow=2) | poly(range(31, 36), closed=False, grow=2))
    skin = outline & ~grown
    features = eyes | brows
    return skin, features


def painted_triangles(path):
    """Centres (x, y in mm) and filament index of the 3MF's upward-facing triangles."""
    with zipfile.ZipFile(path) as package:
        model = package.read("3D/3dmodel.model").decode()
    vertices = np.array(re.findall(r'<vertex x="([^"]+)" y="([^"]+)" z="([^"]+)"', model),
                        dtype=np.float64)
    triangles = re.findall(r'<triangle v1="(\d+)" v2="(\d+)" v3="(\d+)"(?: pid="\d+" p1="(\d+)")?',
                           model)
    corners = np.array([t[:3] for t in triangles], dtype=np.int64)
    filament = np.array([int(t[3]) if t[3] else 0 for t in triangles])
    a, b, c = (vertices[corners[:, i]] for i in range(3))
    normal_z = np.cross(b - a, c - a)[:, 2]
    top = normal_z > 0
    centre = (a + b + c)[top] / 3
    palette = [hex_rgb(c) for c in re.findall(r'displaycolor="(#[0-9A-Fa-f]{6})', model)]
    return centre, filament[top], palette, vertices


def check(cli, bitmap, points, width, height, pixels, palette_arg=None):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "face.3mf")
        args = [cli, "export", bitmap, out, "--min-island", "0",
                "--filaments", palette_arg or "4"]
        subprocess.run(args, check=True, capture_output=True)
        centre, filament, palette, vertices = painted_triangles(out)
    x0, y0 = vertices[:, 0].min(), vertices[:, 1].min()
    x1, y1 = vertices[:, 0].max(), vertices[:, 1].max()
    column = (centre[:, 0] - x0) / (x1 - x0) * (width - 1)
    row = (y1 - centre[:, 1]) / (y1 - y0) * (height - 1)
    skin, features = masks(points, width, height)
    at = (np.clip(np.round(row * SCALE), 0, height * SCALE - 1).astype(int),
          np.clip(np.round(column * SCALE), 0, width * SCALE - 1).astype(int))
    in_skin, in_features = skin[at], features[at]
    counts = np.bincount(filament[in_skin], minlength=len(palette))
    skin_filament = int(np.argmax(counts))
    skin_share = counts[skin_filament] / max(1, in_skin.sum())
    feature_share = np.mean(filament[in_features] != skin_filament)
    # The median of the skin's pixels, channel by channel, in CIELAB.
    small = cv2.resize(skin.astype(np.uint8), (width, height), interpolation=cv2.INTER_AREA) > 0
    median = np.median(lab(pixels[small]), axis=0)
    own = lab(palette[skin_filament])
    return dict(skin=skin_share, features=feature_share,
                dab=float(np.hypot(*(own[1:] - median[1:]))), dl=float(own[0] - median[0]),
                filament="#%02X%02X%02X" % tuple(palette[skin_filament]), median=median)


def main():
    cli, floor = sys.argv[1], sys.argv[2]
    args = sys.argv[3:]
    print(f"{'face':40} {'skin':>6} {'feat':>6} {'dEab':>6} {'dL':>6}  skin filament | "
          f"given: {'tone':8} {'skin':>6} {'feat':>6}")
    while args:
        path = args.pop(0)
        landmarks = args.pop(0) if args and args[0].endswith(".json") else None
        with tempfile.TemporaryDirectory() as folder:
            picture = cv2.imread(path)[:, :, ::-1]
            height, width = picture.shape[:2]
            bitmap = path
            if not path.lower().endswith(".bmp"):
                bitmap = os.path.join(folder, "face.bmp")
                cv2.imwrite(bitmap, picture[:, :, ::-1])
            if landmarks:
                points = json.load(open(landmarks))[f"{width}x{height}"]
            else:
                text = subprocess.run([floor, bitmap, "--landmarks"], check=True,
                                      capture_output=True, text=True).stdout
                points = [list(map(float, line.split())) for line in text.splitlines()]
            pixels = picture.reshape(height, width, 3)
            auto = check(cli, bitmap, points, width, height, pixels)
            tones = lab([hex_rgb(t) for t in SKIN_TONES])
            tone = SKIN_TONES[int(np.argmin(np.linalg.norm(tones - auto["median"], axis=1)))]
            given = check(cli, bitmap, points, width, height, pixels, ",".join(GIVEN + [tone]))
        folder = os.path.basename(os.path.dirname(os.path.abspath(path)))
        name = (folder + "/" + os.path.basename(path))[-40:]
        took_tone = given["filament"] == tone.upper()
        print(f"{name:40} {auto['skin']:6.3f} {auto['features']:6.3f} {auto['dab']:6.1f} "
              f"{auto['dl']:6.1f}  {auto['filament']}       | {tone} {given['skin']:6.3f} "
              f"{given['features']:6.3f} {'' if took_tone else 'skin took ' + given['filament']}")


if __name__ == "__main__":
    main()
