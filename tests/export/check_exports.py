"""The exports of a shaped sample face read back by the programs people use:
admesh and PrusaSlicer for the solids, assimp for OBJ, PLY and 3MF, Pillow for
the pictures, and Python's zipfile for the 3MF's container (lib3mf reads it in
export_tests). The face is shaped and exported in one vornel-cli play session that
also saves the model; the expected sizes, counts, volume, colours and heights
are computed here from that model file and the bitmap, not by the program.
The points' own mesh (--cell points) is checked in full; a small, finely cut
copy (--cell) for the fine surface: through every point, without ringing,
closed, its colours bilinear and its height map as fine, with its pixel size.

usage: check_exports.py VORNEL_CLI BITMAP [--slice]"""

import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

from PIL import Image

RAISE_CLICKS = [(150, 30), (220, 100), (160, 95)]
AVERAGE_CLICKS = [(170, 40), (200, 110), (210, 60)]
WIDTH_MM, DEPTH_SCALE, BASE_MM = 80.0, 1.5, 3.0
SIZE = '--width-mm %g --depth-scale %g --base-mm %g --cell points' % (WIDTH_MM, DEPTH_SCALE,
                                                                       BASE_MM)
# The fine copy: 20 mm wide in cells of at most 0.1 mm, two or three per point.
FINE_WIDTH_MM, FINE_CELL_MM = 20.0, 0.1
FINE_SIZE = '--width-mm %g --depth-scale %g --base-mm %g --cell %g' % (
    FINE_WIDTH_MM, DEPTH_SCALE, BASE_MM, FINE_CELL_MM)
RING_SHARE = 0.01  # how far a fine vertex may stray beyond its 4 x 4 points
SLICE_WIDTH_MM = 40.0  # a smaller copy keeps the slicer quick
FIX_COUNTERS = ['Degenerate facets', 'Edges fixed', 'Facets removed', 'Facets added',
                'Facets reversed', 'Backwards edges', 'Normals fixed']
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print('FAIL:', what)


def close(a, b, relative=1e-5, absolute=1e-3):
    return abs(a - b) <= max(absolute, relative * abs(b))


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def run(*command):
    done = subprocess.run(command, capture_output=True, text=True)
    return done.returncode, done.stdout


class Relief:
    """The saved model's depths and the bitmap's pixels, and what the solid of
    them must be at the export size."""

    def __init__(self, model_path, bitmap_path):
        photo = Image.open(bitmap_path).convert('RGB')
        self.width, self.height = photo.size
        self.pixels = photo.load()  # (column, row from the top)
        data = open(model_path, 'rb').read()
        count = self.width * self.height
        self.depth = [struct.unpack_from('<f', data, 12 * i)[0] for i in range(count)]
        self.lowest, self.highest = min(self.depth), max(self.depth)
        self.pitch = WIDTH_MM / (self.width - 1)
        w, h = self.width, self.height
        self.boundary = 2 * (w + h) - 4
        self.surface_triangles = 2 * (w - 1) * (h - 1)
        self.triangles = self.surface_triangles + 2 * self.boundary + (self.boundary - 2)
        self.vertices = w * h + self.boundary
        self.size = (WIDTH_MM, (h - 1) * self.pitch,
                     BASE_MM + (self.highest - self.lowest) * DEPTH_SCALE * self.pitch)

    def z(self, column, row_from_bottom):
        d = self.depth[row_from_bottom * self.width + column]
        return BASE_MM + (d - self.lowest) * DEPTH_SCALE * self.pitch

    def volume(self):
        """Prisms from the back up to each triangle of the height field (two
        per cell, split from lower left to upper right)."""
        total = 0.0
        half_cell = self.pitch * self.pitch / 2
        for y in range(self.height - 1):
            for x in range(self.width - 1):
                a, b = self.z(x, y), self.z(x + 1, y)
                c, d = self.z(x + 1, y + 1), self.z(x, y + 1)
                total += half_cell * ((a + b + c) / 3 + (a + c + d) / 3)
        return total

    def colour_at(self, x_mm, y_mm):
        """The photograph's pixel under a point of the solid."""
        column = round(x_mm / self.pitch)
        row_from_bottom = round(y_mm / self.pitch)
        return self.pixels[column, self.height - 1 - row_from_bottom]


def session(cli, bitmap, folder, slicing):
    lines = ['answer ' + bitmap, 'command 32772', 'command 1038']
    lines += ['click %d %d' % xy for xy in RAISE_CLICKS]
    lines.append('command 1039')
    lines += ['click %d %d' % xy for xy in AVERAGE_CLICKS]
    lines += ['answer %s/face.vmz' % folder, 'command 32777']
    for name in ('face.stl', 'face.3mf', 'face.obj', 'face.ply'):
        lines.append('export %s/%s %s' % (folder, name, SIZE))
    for name in ('surface.obj', 'surface.ply'):
        lines.append('export %s/%s %s --surface-only' % (folder, name, SIZE))
    lines.append('export %s/plain.3mf %s --no-colors' % (folder, SIZE))
    lines.append('export %s/height.png --cell points' % folder)
    for name in ('fine.stl', 'fine.3mf', 'fine.ply', 'fine.obj', 'fine.png'):
        lines.append('export %s/%s %s' % (folder, name, FINE_SIZE))
    if slicing:
        for name in ('small.stl', 'small.3mf'):
            lines.append('export %s/%s --width-mm %g' % (folder, name, SLICE_WIDTH_MM))
    done = subprocess.run([cli, 'play', '-'], input='\n'.join(lines) + '\n',
                          capture_output=True, text=True)
    check(done.returncode == 0 and done.stdout == '',
          'the session ran without messages: %d %r %r' % (done.returncode, done.stdout,
                                                          done.stderr))


def check_admesh(relief, stl):
    _, out = run('admesh', stl)
    for counter in FIX_COUNTERS:
        found = re.search(r'^%s\s*:\s*(\d+)' % counter, out, re.M)
        check(found and found.group(1) == '0', 'admesh %s: %s' % (counter, found and found.group(1)))
    facets = re.search(r'^Number of facets\s*:\s*(\d+)\s+(\d+)', out, re.M)
    check(facets and int(facets.group(1)) == relief.triangles == int(facets.group(2)),
          'admesh facets')
    volume = re.search(r'Volume\s*:\s*([-\d.]+)', out)
    check(volume and close(float(volume.group(1)), relief.volume()),
          'admesh volume %s, expected %f' % (volume and volume.group(1), relief.volume()))


def slicer_info(path):
    _, out = run('prusa-slicer', '--info', path)
    return dict(re.findall(r'^(\w+) = (.*?)\s*$', out, re.M))


def check_slicer_info(relief, path):
    info = slicer_info(path)
    name = os.path.basename(path)
    check(info.get('manifold') == 'yes', '%s manifold: %s' % (name, info.get('manifold')))
    check(info.get('number_of_facets') == str(relief.triangles), '%s facets' % name)
    check(close(float(info.get('volume', 'nan')), relief.volume()),
          '%s volume %s, expected %f' % (name, info.get('volume'), relief.volume()))
    for axis, want in zip('xyz', relief.size):
        check(close(float(info.get('size_' + axis, 'nan')), want),
              '%s size_%s %s, expected %f' % (name, axis, info.get('size_' + axis), want))
        check(float(info.get('min_' + axis, 'nan')) == 0.0, '%s min_%s' % (name, axis))


def check_sliced(path, folder):
    gcode = os.path.join(folder, os.path.basename(path) + '.gcode')
    status, _ = run('prusa-slicer', '--export-gcode', path, '--output', gcode)
    check(status == 0 and os.path.exists(gcode), 'slicing ' + path)
    if os.path.exists(gcode):
        check(';LAYER_CHANGE' in open(gcode).read(), 'layers in ' + gcode)


def assimp_counts(path):
    _, out = run('assimp', 'info', path)
    vertices = re.search(r'^Vertices:\s+(\d+)', out, re.M)
    faces = re.search(r'^Faces:\s+(\d+)', out, re.M)
    return (int(vertices.group(1)) if vertices else None, int(faces.group(1)) if faces else None)


def check_assimp(relief, folder):
    w, h = relief.width, relief.height
    check(assimp_counts(folder + '/face.ply') == (relief.vertices, relief.triangles), 'PLY counts')
    check(assimp_counts(folder + '/face.3mf')[1] == relief.triangles, '3MF faces')
    check(assimp_counts(folder + '/plain.3mf')[1] == relief.triangles, 'colourless 3MF faces')
    check(assimp_counts(folder + '/surface.ply') == (w * h, relief.surface_triangles),
          'surface PLY counts')
    # assimp gives an OBJ its own normals and splits a vertex where they turn
    # sharply (all along the solid's walls): its faces stay as they are, and
    # the file itself holds one vertex per point and back corner.
    for name, vertices, faces in (('face.obj', relief.vertices, relief.triangles),
                                  ('surface.obj', w * h, relief.surface_triangles)):
        read = assimp_counts(folder + '/' + name)
        check(read[1] == faces and read[0] >= vertices, '%s counts %s' % (name, read))
        check(open(folder + '/' + name).read().count('\nv ') == vertices, name + ' vertices')
    text = open(folder + '/face.obj').read()
    check('\nmtllib face.mtl\n' in text, 'OBJ material library')
    check('map_Kd face.png' in open(folder + '/face.mtl').read(), 'MTL texture')
    texture = Image.open(folder + '/face.png')
    check(texture.mode == 'RGB' and texture.size == (w, h), 'texture size')
    check(list(texture.getdata()) ==
          [relief.pixels[c, r] for r in range(h) for c in range(w)], 'texture pixels')


def read_ply(path):
    data = open(path, 'rb').read()
    end = data.index(b'end_header\n') + len(b'end_header\n')
    count = int(re.search(rb'element vertex (\d+)', data[:end]).group(1))
    return [struct.unpack_from('<fffBBB', data, end + 15 * i) for i in range(count)]


def check_ply_colours(relief, path):
    vertices = read_ply(path)
    w = relief.width
    for i, (x, y, z, r, g, b) in enumerate(vertices):
        if i < w * relief.height:
            column, row_from_bottom = i % w, i // w
            check(relief.pixels[column, relief.height - 1 - row_from_bottom] == (r, g, b),
                  'PLY colour of point %d' % i)
            check(z == f32(relief.z(column, row_from_bottom)) or
                  close(z, relief.z(column, row_from_bottom)), 'PLY height of point %d' % i)
        else:
            check(z == 0.0 and relief.colour_at(x, y) == (r, g, b), 'PLY back corner %d' % i)
        if failures:
            return


ZIP64_EXTRA = 0x0001


def extra_field_ids(extra):
    ids, at = [], 0
    while at + 4 <= len(extra):
        field, size = struct.unpack_from('<HH', extra, at)
        ids.append(field)
        at += 4 + size
    return ids


def check_three_mf_container(path):
    """Plain ZIP entries: version 2.0 to extract, no ZIP64 field, a real date
    (a reader that checks finds 1980-00-00 invalid)."""
    with zipfile.ZipFile(path) as package:
        entries = package.infolist()
    check(sorted(e.filename for e in entries) ==
          ['3D/3dmodel.model', '[Content_Types].xml', '_rels/.rels'], '3MF parts')
    for e in entries:
        check(ZIP64_EXTRA not in extra_field_ids(e.extra), '%s has no ZIP64 field' % e.filename)
        check(e.extract_version == 20 and e.create_version <= 63,
              '%s versions %d, %d' % (e.filename, e.extract_version, e.create_version))
        year, month, day = e.date_time[:3]
        check(year >= 1980 and 1 <= month <= 12 and day >= 1,
              '%s dated %s' % (e.filename, e.date_time))


def check_three_mf(relief, path):
    core = '{http://schemas.microsoft.com/3dmanufacturing/core/2015/02}'
    material = '{http://schemas.microsoft.com/3dmanufacturing/material/2015/02}'
    with zipfile.ZipFile(path) as package:
        root = ET.fromstring(package.read('3D/3dmodel.model'))
    check(root.get('unit') == 'millimeter', '3MF unit')
    colours = []
    for group in root.iter(material + 'colorgroup'):
        colours = [tuple(int(c.get('color')[k:k + 2], 16) for k in (1, 3, 5))
                   for c in group.iter(material + 'color')]
    points = [(float(v.get('x')), float(v.get('y'))) for v in root.iter(core + 'vertex')]
    triangles = list(root.iter(core + 'triangle'))
    check(len(points) == relief.vertices and len(triangles) == relief.triangles, '3MF counts')
    for t in triangles:
        for corner, colour in (('v1', 'p1'), ('v2', 'p2'), ('v3', 'p3')):
            x, y = points[int(t.get(corner))]
            # Without p2 and p3 the colour p1 holds for every corner.
            if colours[int(t.get(colour, t.get('p1')))] != relief.colour_at(x, y):
                check(False, '3MF colour of a triangle corner at %g, %g' % (x, y))
                return


def physical_size(path):
    """The pHYs chunk: pixels per unit across and down, and the unit."""
    data = open(path, 'rb').read()
    at = data.find(b'pHYs')
    if at < 4 or struct.unpack_from('>I', data, at - 4)[0] != 9:
        return None
    return struct.unpack_from('>IIB', data, at + 4)


def check_height_map(relief, path):
    picture = Image.open(path)
    w, h = relief.width, relief.height
    # Pillow 9 opens 16-bit grey as mode I, later versions as I;16: the header
    # says what the file holds (bit depth 16, colour type 0: grey).
    header = open(path, 'rb').read(26)
    check(header[12:16] == b'IHDR' and header[24:26] == b'\x10\x00', 'height map is 16-bit grey')
    check(picture.mode in ('I;16', 'I') and picture.size == (w, h), 'height map mode and size')
    texts = picture.text
    for key, want in (('vornel:depth-min', relief.lowest), ('vornel:depth-max', relief.highest)):
        check(key in texts and f32(float(texts[key])) == want, 'height map %s' % key)
    span = relief.highest - relief.lowest
    grey = picture.load()
    for r in range(h):
        for c in range(w):
            d = relief.depth[(h - 1 - r) * w + c]
            want = math.floor((d - relief.lowest) / span * 65535 + 0.5)
            if grey[c, r] != want:
                check(False, 'height at column %d row %d: %d, expected %d' % (c, r, grey[c, r], want))
                return
    deepest = relief.depth.index(relief.highest)
    check(grey[deepest % w, h - 1 - deepest // w] == 65535, 'the highest point is white')
    # One pixel per point of the default 100 mm width.
    per_metre = round(1000 / (100.0 / (w - 1)))
    check(physical_size(path) == (per_metre, per_metre, 1),
          'height map pHYs %s, expected %d a metre' % (physical_size(path), per_metre))


class Fine:
    """The finely cut copy: N = ceil(spacing / cell), (W - 1) N + 1 by
    (H - 1) N + 1 surface vertices, row after row from the bottom."""

    def __init__(self, relief):
        self.relief = relief
        self.spacing = FINE_WIDTH_MM / (relief.width - 1)
        self.split = math.ceil(self.spacing / FINE_CELL_MM - 1e-9)
        self.columns = (relief.width - 1) * self.split + 1
        self.rows = (relief.height - 1) * self.split + 1
        self.surface_vertices = self.columns * self.rows
        boundary = 2 * (self.columns + self.rows) - 4
        self.surface_triangles = 2 * (self.columns - 1) * (self.rows - 1)
        self.triangles = self.surface_triangles + 2 * boundary + (boundary - 2)
        self.vertices = self.surface_vertices + boundary
        rise = DEPTH_SCALE * self.spacing
        self.size = (FINE_WIDTH_MM, (relief.height - 1) * self.spacing,
                     BASE_MM + (relief.highest - relief.lowest) * rise)

    def z(self, column, row_from_bottom):
        d = self.relief.depth[row_from_bottom * self.relief.width + column]
        return BASE_MM + (d - self.relief.lowest) * DEPTH_SCALE * self.spacing

    def colour(self, vertex):
        """Bilinear between the pixels of the four points around a surface
        vertex, rounded to nearest."""
        n, r = self.split, self.relief
        column, row = vertex % self.columns, vertex // self.columns
        left, bottom = min(column // n, r.width - 2), min(row // n, r.height - 2)
        u, v = column - left * n, row - bottom * n
        corners = [((n - u) * (n - v), left, bottom), (u * (n - v), left + 1, bottom),
                   ((n - u) * v, left, bottom + 1), (u * v, left + 1, bottom + 1)]
        sums = [n * n // 2] * 3
        for weight, c, b in corners:
            pixel = r.pixels[c, r.height - 1 - b]
            sums = [s + weight * p for s, p in zip(sums, pixel)]
        return tuple(s // (n * n) for s in sums)


def check_fine(relief, folder):
    fine = Fine(relief)
    check(fine.split >= 2, 'the fine copy cuts each cell (N = %d)' % fine.split)
    _, out = run('admesh', folder + '/fine.stl')
    for counter in FIX_COUNTERS:
        found = re.search(r'^%s\s*:\s*(\d+)' % counter, out, re.M)
        check(found and found.group(1) == '0', 'fine admesh %s' % counter)
    for name in ('fine.stl', 'fine.3mf'):
        info = slicer_info(folder + '/' + name)
        check(info.get('manifold') == 'yes', '%s manifold' % name)
        check(info.get('number_of_facets') == str(fine.triangles),
              '%s facets %s, expected %d' % (name, info.get('number_of_facets'), fine.triangles))
        for axis, want in zip('xyz', fine.size):
            check(close(float(info.get('size_' + axis, 'nan')), want),
                  '%s size_%s %s, expected %f' % (name, axis, info.get('size_' + axis), want))
            check(float(info.get('min_' + axis, 'nan')) == 0.0, '%s min_%s' % (name, axis))
    check(assimp_counts(folder + '/fine.ply') == (fine.vertices, fine.triangles), 'fine PLY')
    check(assimp_counts(folder + '/fine.3mf')[1] == fine.triangles, 'fine 3MF faces')
    check(assimp_counts(folder + '/fine.obj')[1] == fine.triangles, 'fine OBJ faces')
    obj = open(folder + '/fine.obj').read()
    check(obj.count('\nvt ') == fine.surface_vertices, 'fine OBJ: a texture place per vertex')
    check(Image.open(folder + '/fine.png').size == (fine.columns, fine.rows), 'fine height map')
    per_metre = round(1000 / (fine.spacing / fine.split))
    check(physical_size(folder + '/fine.png') == (per_metre, per_metre, 1), 'fine pHYs')

    vertices = read_ply(folder + '/fine.ply')
    n, w, h = fine.split, relief.width, relief.height
    lowest = min(v[2] for v in vertices[:fine.surface_vertices])
    check(lowest == f32(BASE_MM), 'fine surface lowest at the plate, %f' % lowest)
    span = (relief.highest - relief.lowest) * DEPTH_SCALE * fine.spacing
    for i in range(fine.surface_vertices):
        x, y, z, r, g, b = vertices[i]
        column, row = i % fine.columns, i // fine.columns
        if column % n == 0 and row % n == 0:
            want = fine.z(column // n, row // n)
            if not (z == f32(want) or close(z, want)):
                check(False, 'fine surface through point %d, %d: %f, expected %f' %
                      (column // n, row // n, z, want))
                return
        left, bottom = min(column // n, w - 2), min(row // n, h - 2)
        around = [fine.z(c, rr) for c in range(max(left - 1, 0), min(left + 3, w))
                  for rr in range(max(bottom - 1, 0), min(bottom + 3, h))]
        if not min(around) - RING_SHARE * span <= z <= max(around) + RING_SHARE * span:
            check(False, 'fine vertex %d, %d rings: %f outside %f..%f' %
                  (column, row, z, min(around), max(around)))
            return
        if (r, g, b) != fine.colour(i):
            check(False, 'fine colour of vertex %d: %s, expected %s' % (i, (r, g, b), fine.colour(i)))
            return


def main():
    cli, bitmap = sys.argv[1], sys.argv[2]
    slicing = '--slice' in sys.argv[3:]
    with tempfile.TemporaryDirectory() as folder:
        session(cli, bitmap, folder, slicing)
        relief = Relief(folder + '/face.vmz', bitmap)
        check(relief.highest > relief.lowest, 'the face was shaped')
        check_admesh(relief, folder + '/face.stl')
        for name in ('face.stl', 'face.3mf', 'face.obj', 'plain.3mf'):
            check_slicer_info(relief, folder + '/' + name)
        check_assimp(relief, folder)
        check_ply_colours(relief, folder + '/face.ply')
        check_three_mf(relief, folder + '/face.3mf')
        check_three_mf_container(folder + '/face.3mf')
        check_height_map(relief, folder + '/height.png')
        check_fine(relief, folder)
        if slicing:
            for name in ('small.stl', 'small.3mf'):
                check_sliced(folder + '/' + name, folder)
    if failures:
        sys.exit('%d checks failed' % len(failures))
    print('all checks passed for', os.path.basename(bitmap))


if __name__ == '__main__':
    main()
