#!/usr/bin/env python3
"""Writes face/data/mean_face_table.inc from face/data/canonical_face_model.obj.

The table holds the mean face mesh (vertices in cm, triangles 0-based) and the
frontal mesh position (x, y in cm) of each point of the 68-point landmark
layout. How the 68 positions are found on the mesh:

- Eye corners, mouth corners, nose tip, chin, lip centres: the vertices named in
  the mesh's notes (33/133, 362/263, 61/291, 4, 152, 13/14, 0/17).
- Eyelids 37, 38, 40, 41 and 43, 44, 46, 47: the lid vertices a third and two
  thirds of the way between the corners (160, 158, 153, 144 and 385, 387, 373,
  380; checked: their x lies at those thirds, upper ones above, lower below).
- Jaw 0-16: the face's outline is the mesh's open border (36 edges). Point 0
  and 16 lie on it at the height of the eye centres, 8 at the chin; the points
  between are spaced evenly by arc length along the border, as the layout
  spaces them along the face's outline.
- Brows 17-26: midway between the upper and lower brow edge vertices, outer to
  inner (70/46, 63/53, 105/52, 66/65, 107/55 and their mirrors).
- Nose bridge 27-30: the centre line from the top of the bridge (168) to the
  tip (4) in equal steps of height.
- Nostrils 31-35: the alar bases 98 and 327, the columella sides 97 and 326,
  and the point under the tip 2.
- Lips 48-67: the outer lip line 61, 39, 37, 0, 267, 269, 291, 405, 314, 17,
  84, 181; the inner line 78, 82, 13, 312, 308, 317, 14, 87.

Run: scripts/make_mean_face_table.py > face/data/mean_face_table.inc
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OBJ = os.path.join(HERE, '..', 'face', 'data', 'canonical_face_model.obj')

vertices = []
triangles = []
for line in open(OBJ):
    words = line.split()
    if not words:
        continue
    if words[0] == 'v':
        vertices.append(tuple(float(w) for w in words[1:4]))
    elif words[0] == 'f':
        triangles.append(tuple(int(w.split('/')[0]) - 1 for w in words[1:4]))
assert len(vertices) == 468 and len(triangles) == 898


def xy(i):
    return vertices[i][0], vertices[i][1]


def mid(a, b):
    return ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)


# The open border, walked from the chin up the viewer's left side.
edges = {}
for t in triangles:
    for a, b in ((t[0], t[1]), (t[1], t[2]), (t[2], t[0])):
        key = (min(a, b), max(a, b))
        edges[key] = edges.get(key, 0) + 1
border = [e for e, n in edges.items() if n == 1]
neighbours = {}
for a, b in border:
    neighbours.setdefault(a, []).append(b)
    neighbours.setdefault(b, []).append(a)
CHIN = 152


def walk(first_step):
    path = [CHIN, first_step]
    while path[-1] != 10:  # top of the forehead
        nxt = [n for n in neighbours[path[-1]] if n != path[-2]]
        path.append(nxt[0])
    return path


left_side = walk(min(neighbours[CHIN], key=lambda v: vertices[v][0]))
right_side = walk(max(neighbours[CHIN], key=lambda v: vertices[v][0]))

eye_height = (vertices[33][1] + vertices[133][1] + vertices[362][1] + vertices[263][1]) / 4


def jaw_points(side):
    # The border from the chin up to the eye height, as a polyline.
    line = [xy(side[0])]
    for v in side[1:]:
        p = xy(v)
        q = line[-1]
        if p[1] >= eye_height:
            f = (eye_height - q[1]) / (p[1] - q[1])
            line.append((q[0] + f * (p[0] - q[0]), eye_height))
            break
        line.append(p)
    lengths = [0.0]
    for a, b in zip(line, line[1:]):
        lengths.append(lengths[-1] + math.dist(a, b))
    total = lengths[-1]
    points = []
    for k in range(9):  # 0 = chin ... 8 = eye height
        s = total * k / 8
        j = max(i for i in range(len(lengths) - 1) if lengths[i] <= s)
        f = (s - lengths[j]) / (lengths[j + 1] - lengths[j])
        a, b = line[j], line[j + 1]
        points.append((a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1])))
    return points


left_jaw = jaw_points(left_side)    # chin first
right_jaw = jaw_points(right_side)
landmarks = [None] * 68
for k in range(9):
    landmarks[8 - k] = left_jaw[k]
    landmarks[8 + k] = right_jaw[k]
landmarks[8] = xy(CHIN)

brow_pairs = [(70, 46), (63, 53), (105, 52), (66, 65), (107, 55)]
mirror_brow = [(300, 276), (293, 283), (334, 282), (296, 295), (336, 285)]
for k, (u, l) in enumerate(brow_pairs):
    landmarks[17 + k] = mid(xy(u), xy(l))
for k, (u, l) in enumerate(reversed(mirror_brow)):
    landmarks[22 + k] = mid(xy(u), xy(l))

top, tip = xy(168), xy(4)
for k in range(4):
    landmarks[27 + k] = (0.0, top[1] + (tip[1] - top[1]) * k / 3)

for k, v in enumerate([98, 97, 2, 326, 327]):
    landmarks[31 + k] = xy(v)
for k, v in enumerate([33, 160, 158, 133, 153, 144, 362, 385, 387, 263, 373, 380]):
    landmarks[36 + k] = xy(v)
for k, v in enumerate([61, 39, 37, 0, 267, 269, 291, 405, 314, 17, 84, 181,
                       78, 82, 13, 312, 308, 317, 14, 87]):
    landmarks[48 + k] = xy(v)

# Checks of the layout: left and right as seen, mirror symmetry.
for k in range(68):
    assert landmarks[k] is not None
for a, b in [(0, 16), (17, 26), (36, 45), (39, 42), (31, 35), (48, 54)]:
    assert landmarks[a][0] < 0 < landmarks[b][0]
    assert abs(landmarks[a][0] + landmarks[b][0]) < 1e-6
    assert abs(landmarks[a][1] - landmarks[b][1]) < 1e-6

out = sys.stdout
out.write('// Generated by scripts/make_mean_face_table.py from canonical_face_model.obj\n')
out.write('// (c) 2020 The MediaPipe Authors, Apache License 2.0 (see LICENSE beside it).\n')
out.write('// Do not edit: run the script again.\n\n')
out.write('constexpr float kMeanFaceVertices[%d][3] = {\n' % len(vertices))
for v in vertices:
    out.write('    {%.6ff, %.6ff, %.6ff},\n' % v)
out.write('};\n\n')
out.write('constexpr unsigned short kMeanFaceTriangles[%d][3] = {\n' % len(triangles))
for t in triangles:
    out.write('    {%d, %d, %d},\n' % t)
out.write('};\n\n')
out.write('// Frontal mesh position (x, y in cm) of each of the 68 landmarks.\n')
out.write('constexpr float kMeanFaceLandmarks[68][2] = {\n')
for k, p in enumerate(landmarks):
    out.write('    {%.6ff, %.6ff},  // %d\n' % (p[0], p[1], k))
out.write('};\n')
