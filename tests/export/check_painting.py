"""A relief painted with filaments, read back by the programs people print
with: every surface triangle carries the filament nearest to the photograph's
colour at its centre (worked out here from the bitmap, bilinear, CIE76), both
painting attributes agree, the filaments are core base materials that assimp
reads with their colours, and PrusaSlicer slices the file with one extruder a
filament and uses every filament that paints at least 1 % of the surface.

usage: check_painting.py VORNEL_CLI BITMAP [--cell MM]"""

import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

from PIL import Image

WIDTH_MM = 30.0  # small: the slicer stays quick
CELL = sys.argv[3:] or ['--cell', 'points']  # the points' mesh keeps the check quick
PALETTE = ['#F0E0D0', '#202020', '#A06040', '#6080C0']
CORE = '{http://schemas.microsoft.com/3dmanufacturing/core/2015/02}'
SLIC3RPE = '{http://schemas.slic3r.org/3mf/2017/06}'
CODES = ['4', '8'] + ['%XC' % k for k in range(14)]  # filaments 1 to 16
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print('FAIL:', what)


def linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def lab(rgb):
    def f(t):
        return t ** (1.0 / 3) if t > 216.0 / 24389 else (24389.0 / 27 * t + 16) / 116
    r, g, b = (linear(c) for c in rgb)
    x = f((0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047)
    y = f(0.2126729 * r + 0.7151522 * g + 0.0721750 * b)
    z = f((0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883)
    return (116 * y - 16, 500 * (x - y), 200 * (y - z))


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


class Photo:
    def __init__(self, path):
        image = Image.open(path).convert('RGB')
        self.width, self.height = image.size
        self.pixels = image.load()
        self.pitch = WIDTH_MM / (self.width - 1)

    def colour_at(self, x_mm, y_mm):
        """Bilinear from the four pixels around a place of the solid."""
        u = min(max(x_mm / self.pitch, 0.0), self.width - 1.0)
        v = min(max(y_mm / self.pitch, 0.0), self.height - 1.0)
        c, r = min(int(u), self.width - 2), min(int(v), self.height - 2)
        fu, fv = u - c, v - r
        def at(column, row_from_bottom):
            return self.pixels[column, self.height - 1 - row_from_bottom]
        return [(1 - fu) * (1 - fv) * at(c, r)[k] + fu * (1 - fv) * at(c + 1, r)[k] +
                (1 - fu) * fv * at(c, r + 1)[k] + fu * fv * at(c + 1, r + 1)[k]
                for k in range(3)]


def read_model(path):
    root = ET.fromstring(zipfile.ZipFile(path).read('3D/3dmodel.model'))
    bases = [(b.get('name'), b.get('displaycolor')) for b in root.iter(CORE + 'base')]
    vertices = [(float(v.get('x')), float(v.get('y')), float(v.get('z')))
                for v in root.iter(CORE + 'vertex')]
    triangles = list(root.iter(CORE + 'triangle'))
    return root, bases, vertices, triangles


def on_surface(vertices, corners):
    """The relief's surface lies above the plate; walls and back reach z = 0."""
    return all(vertices[i][2] > 0 for i in corners)


def front_area(vertices, corners):
    (ax, ay, _), (bx, by, _), (cx, cy, _) = (vertices[i] for i in corners)
    return abs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) / 2


def check_nearest(cli, photo, bitmap, folder):
    path = os.path.join(folder, 'palette.3mf')
    done = subprocess.run([cli, 'export', bitmap, path, '--width-mm', str(WIDTH_MM),
                           '--filaments', ','.join(PALETTE), '--min-island', '0',
                           '--paint-from', 'photo'] + CELL + [
                           '--base-filament', '3'], capture_output=True, text=True)
    check(done.returncode == 0, 'export with a palette: %s' % done.stderr)
    root, bases, vertices, triangles = read_model(path)
    check([c for _, c in bases] == PALETTE, 'base colours %s' % bases)
    check([n for n, _ in bases] == ['フィラメント %d' % k for k in range(1, 5)], 'base names')
    check(not list(root.iter('{http://schemas.microsoft.com/3dmanufacturing/material/2015/02}'
                             'colorgroup')), 'no colour group')
    filaments = [lab(hex_colour(c)) for c in PALETTE]
    nearest = surface = 0
    for t in triangles:
        code = t.get(SLIC3RPE + 'mmu_segmentation')
        check(code == t.get('paint_color') and code in CODES[:4], 'codes %s' % t.attrib)
        filament = CODES.index(code) if code in CODES else -1
        check(t.get('p1') == str(filament) and t.get('pid') == '1', 'material %s' % t.attrib)
        corners = [int(t.get(k)) for k in ('v1', 'v2', 'v3')]
        if not on_surface(vertices, corners):
            check(filament == 2, 'walls and back take the base filament 3')
            continue
        x = sum(vertices[i][0] for i in corners) / 3
        y = sum(vertices[i][1] for i in corners) / 3
        colour = lab(photo.colour_at(x, y))
        distances = [sum((p - q) ** 2 for p, q in zip(colour, f)) for f in filaments]
        surface += 1
        nearest += filament == distances.index(min(distances))
    check(surface > 0 and nearest >= 0.97 * surface,
          'nearest filament on %d of %d surface triangles' % (nearest, surface))


def check_assimp(path, folder, colours):
    obj = os.path.join(folder, 'assimp.obj')
    done = subprocess.run(['assimp', 'export', path, obj], capture_output=True, text=True)
    check(done.returncode == 0, 'assimp reads the painted 3MF: %s' % done.stdout[-300:])
    mtl = open(os.path.join(folder, 'assimp.mtl'), encoding='utf-8').read()
    for colour in colours:
        kd = 'Kd %s' % ' '.join('%.3f' % (c / 255.0) for c in hex_colour(colour))
        found = any(line.startswith('Kd') and
                    ' '.join('%.3f' % float(v) for v in line.split()[1:]) == kd[3:]
                    for line in mtl.splitlines())
        check(found, 'assimp material %s' % colour)


def check_slicer(cli, bitmap, folder):
    path = os.path.join(folder, 'four.3mf')
    done = subprocess.run([cli, 'export', bitmap, path, '--width-mm', str(WIDTH_MM),
                           '--filaments', '4'] + CELL, capture_output=True, text=True)
    check(done.returncode == 0, 'export with four filaments: %s' % done.stderr)
    _, bases, vertices, triangles = read_model(path)
    check(len(bases) == 4, 'four filaments chosen: %s' % bases)
    areas = [0.0] * len(bases)
    for t in triangles:
        corners = [int(t.get(k)) for k in ('v1', 'v2', 'v3')]
        if on_surface(vertices, corners):
            areas[CODES.index(t.get('paint_color'))] += front_area(vertices, corners)
    check(areas == sorted(areas, reverse=True), 'filaments by painted area: %s' % areas)
    check_assimp(path, folder, [c for _, c in bases])

    gcode = os.path.join(folder, 'four.gcode')
    done = subprocess.run(['prusa-slicer', '--export-gcode', '--nozzle-diameter',
                           ','.join(['0.4'] * len(bases)), '--output', gcode, path],
                          capture_output=True, text=True)
    check(done.returncode == 0 and os.path.exists(gcode), 'slicing: %s' % done.stderr[-300:])
    if not os.path.exists(gcode):
        return
    tools = set()
    for line in open(gcode):
        if line[:1] == 'T' and line[1:].strip().isdigit():
            tools.add(int(line[1:]))
    for k, area in enumerate(areas):
        if area >= 0.01 * sum(areas):
            check(k in tools, 'the G-code uses filament %d (%.1f %% of the surface): %s'
                  % (k + 1, 100 * area / sum(areas), sorted(tools)))


def main():
    cli, bitmap = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        check_nearest(cli, Photo(bitmap), bitmap, folder)
        check_slicer(cli, bitmap, folder)
    print('%d failures' % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
