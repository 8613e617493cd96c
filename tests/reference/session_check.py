"""A whole session of vornel-cli play on a real bitmap, checked byte for byte
against the independent model: open the photograph, raise an ellipse, average
another, turn, save the model. The bitmap is read here as the program is
described to read it (pixel data from the offset in its header, grid lines
burnt in), not by the program."""

import os
import struct
import subprocess
import sys
import tempfile

import vornel_model as vm

RAISE_CLICKS = [(150, 30), (220, 100), (160, 95)]
AVERAGE_CLICKS = [(170, 40), (200, 110), (210, 60)]
TURNS = [(1022, 5, 0), (1022, 5, 0), (1046, 0, 1)]  # command, angle changes


def read_bitmap(path):
    data = open(path, 'rb').read()
    offset, = struct.unpack_from('<I', data, 10)
    width, height = struct.unpack_from('<ii', data, 18)
    pad = width & 3
    rows = []  # stored order: bottom picture row first, (r, g, b) per pixel
    at = offset
    for _ in range(height):
        row = []
        for _ in range(width):
            b, g, r = data[at], data[at + 1], data[at + 2]
            row.append((r, g, b))
            at += 3
        at += pad
        rows.append(row)
    return width, height, rows


def grid_colour(rows, i, width):
    k, c = divmod(i, width)
    if (k > 0 and k % 10 == 0) or (10 <= c <= 100 and c % 10 == 0):
        return (0, 0, 0)
    return rows[k][c]


def expected_session(bitmap):
    width, height, rows = read_bitmap(bitmap)
    win = vm.Window(width, height, lambda i: 0.0, lambda i: grid_colour(rows, i, width))
    photo = vm.Surface(131, 151, 130, 150, vm.GREY)
    # Opening: clear both pictures, the turned model, the photograph, the sections.
    win.front.clear()
    photo.clear()
    win.draw_front_view()
    for k, row in enumerate(rows):
        for c, (r, g, b) in enumerate(row):
            photo.set(c, height - 1 - k, r + g * 256 + b * 65536)
    win.draw_side_sections()
    win.draw_top_sections()
    win.choose_mode(1)
    for x, y in RAISE_CLICKS:
        win.click(x, y)
    win.choose_mode(2)
    for x, y in AVERAGE_CLICKS:
        win.click(x, y)
    for _, dh, dv in TURNS:
        win.angle_h += dh
        win.angle_v += dv
        win.draw_front_view()
    return win, photo


def script(bitmap, folder):
    lines = ['answer ' + bitmap, 'command 32772', 'dump photo %s/photo.ppm' % folder,
             'command 1038']
    lines += ['click %d %d' % xy for xy in RAISE_CLICKS]
    lines.append('command 1039')
    lines += ['click %d %d' % xy for xy in AVERAGE_CLICKS]
    lines += ['command %d' % turn[0] for turn in TURNS]
    for view in ('front', 'side', 'top'):
        lines.append('dump %s %s/%s.ppm' % (view, folder, view))
    lines += ['answer %s/face.vmz' % folder, 'command 32777']
    return '\n'.join(lines) + '\n'


def ppm(surface):
    header = b'P6\n%d %d\n255\n' % (surface.width, surface.height)
    body = bytearray()
    for c in surface.pixels:
        body += bytes((c & 255, (c >> 8) & 255, (c >> 16) & 255))
    return header + bytes(body)


def main():
    cli, bitmap = sys.argv[1], os.path.abspath(sys.argv[2])
    win, photo = expected_session(bitmap)
    with tempfile.TemporaryDirectory() as folder:
        run = subprocess.run([cli, 'play', '-', '--program-dir', folder], input=script(bitmap, folder),
                             capture_output=True, text=True, encoding='utf-8')
        if run.returncode != 0 or run.stdout:
            print('vornel-cli failed: %d\n%s%s' % (run.returncode, run.stdout, run.stderr))
            return 1
        expected = {'photo.ppm': ppm(photo), 'front.ppm': ppm(win.front),
                    'side.ppm': ppm(win.side), 'top.ppm': ppm(win.top),
                    'face.vmz': b''.join(struct.pack('<fff', *p) for p in win.points)}
        failures = 0
        for name, want in expected.items():
            got = open(os.path.join(folder, name), 'rb').read()
            if got != want:
                first = next((i for i, (a, b) in enumerate(zip(got, want)) if a != b),
                             min(len(got), len(want)))
                print('MISMATCH %s: %d bytes, expected %d; first difference at byte %d'
                      % (name, len(got), len(want), first))
                failures += 1
            else:
                print('ok %s (%d bytes)' % (name, len(got)))
        raised = sum(1 for p in win.points if p[0] > 0)
        print('points raised: %d, rings of the last sweep: %d' % (raised, win.rings))
        if raised == 0:
            print('the session shaped nothing: the clicks missed the picture')
            failures += 1
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
