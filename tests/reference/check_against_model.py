"""Runs reference_dump on a set of scenarios and compares everything it prints
with vornel_model.py's own computation of the same scenario.

    python3 check_against_model.py views|shaping PATH-TO-reference_dump
Exit status 0 when every scenario matches, 1 otherwise."""

import struct
import subprocess
import sys

import vornel_model as vm


def depth_pattern(name):
    if name == 'mixed':
        return lambda i: (i * 7919 % 61 - 20) / 8.0
    if name == 'positive':
        return lambda i: (i * 7919 % 41) / 4.0
    return lambda i: 0.0


def colour(i):
    return (i * 3 % 256, i * 7 % 256, (i * 11 + 5) % 256)


VIEWS = [
    '130 150 flat angles 0 0',
    '130 150 mixed angles 0 0',
    '130 150 mixed angles 17 -23',
    '130 150 positive angles 360 0',
    '130 150 positive angles 0 360',
    '130 150 positive angles 45 0 angles 0 0',
    '130 150 mixed angles -725 400 angles 90 0',
    '130 150 mixed angles 180 180',
    '7 5 mixed angles 3 5',
    '101 117 positive angles -8 13',
    '130 150 flat sections',
    '130 150 mixed sections',
    '130 150 positive sections',
    '6 6 positive sections',
]

SHAPING = [
    # D = 30 with 42 rings, in both modes.
    '130 150 flat raise click 150 50 click 186 98 click 160 90',
    '130 150 mixed average click 150 50 click 186 98 click 160 90',
    # A horizontal long diameter: 8 rings when averaging, 42 when raising.
    '130 150 positive average click 150 60 click 210 60 click 180 90',
    '130 150 positive raise click 150 60 click 210 60 click 180 90',
    # A vertical long diameter: 56 rings.
    '130 150 flat raise click 200 40 click 200 120 click 230 80',
    '130 150 mixed average click 150 60 click 156 61 click 153 65',
    '130 150 positive step -3 raise click 140 20 click 250 140 click 230 40',
    '130 150 flat step 0 raise click 150 50 click 186 98 click 160 90',
    # The short-diameter end on the long diameter itself.
    '130 150 mixed average click 150 50 click 200 100 click 175 75',
    # Rejected clicks, a mode change in the middle of a pick, then a session.
    '130 150 mixed raise click 150 50 click 150 50 click 153 53 click 190 50 '
    'click 170 52 click 170 90 average click 175 95',
    '130 150 positive raise click 140 30 click 240 120 click 170 110 '
    'average click 160 40 click 230 110 click 210 50 '
    'step 10 raise click 180 70 click 200 90 click 195 75 angles 10 -5',
    '101 117 mixed average click 150 20 click 220 110 click 160 90',
    # Turned far enough that the redraw leaves the white marks of clicks and rings.
    '130 150 flat angles 90 0 average click 150 60 click 210 60 click 170 90',
    '130 150 mixed angles 90 0 raise click 150 50 click 186 98 click 160 90',
]


def model_output(scenario):
    words = scenario.split()
    w, h = int(words[0]), int(words[1])
    win = vm.Window(w, h, depth_pattern(words[2]), colour)
    a = 3
    while a < len(words):
        act = words[a]
        if act == 'angles':
            win.angle_h, win.angle_v = int(words[a + 1]), int(words[a + 2])
            win.draw_front_view()
            a += 3
        elif act == 'step':
            win.height_step = int(words[a + 1])
            a += 2
        elif act in ('raise', 'average'):
            win.choose_mode(1 if act == 'raise' else 2)
            a += 1
        elif act == 'click':
            win.click(int(words[a + 1]), int(words[a + 2]))
            a += 3
        elif act == 'front':
            win.draw_front_view()
            a += 1
        elif act == 'sections':
            win.draw_side_sections()
            win.draw_top_sections()
            a += 1
        else:
            raise ValueError(act)
    f32 = vm.f32_bits
    d64 = lambda v: struct.unpack('<Q', struct.pack('<d', v))[0]
    out = {
        'depths': ['%08x' % f32(p[0]) for p in win.points],
        'view': ['%08x' % f32(c) for v in win.view for c in v],
        'front': ['%06x' % c for c in win.front.pixels],
        'side': ['%06x' % c for c in win.side.pixels],
        'top': ['%06x' % c for c in win.top.pixels],
        'state': ['%d' % win.phase, '%d' % win.click_count, '%016x' % d64(win.ring_height)]
                 + ['%016x' % d64(p) for p in win.pick],
        'mode': [win.mode] if win.mode else [],
        'prompt': [win.prompt] if win.prompt else [],
    }
    return out, win


def program_output(exe, scenario):
    text = subprocess.run([exe] + scenario.split(), check=True, capture_output=True,
                          text=True, encoding='utf-8').stdout
    out = {}
    for line in text.splitlines():
        key, _, rest = line.partition(' ')
        out[key] = rest.split()
    return out


def describe(key, index, width):
    if key in ('front', 'side', 'top'):
        return '%s pixel (%d, %d)' % (key, index % width, index // width)
    if key == 'depths':
        return 'depth of point %d' % index
    if key == 'view':
        return 'view point %d member %s' % (index // 3, 'xyz'[index % 3])
    return '%s field %d' % (key, index)


def main():
    group, exe = sys.argv[1], sys.argv[2]
    scenarios = VIEWS if group == 'views' else SHAPING
    widths = {'front': 131, 'side': 261, 'top': 133}
    failures = 0
    for scenario in scenarios:
        expected, win = model_output(scenario)
        actual = program_output(exe, scenario)
        bad = []
        for key, values in expected.items():
            got = actual.get(key, [])
            if len(got) != len(values):
                bad.append('%s: %d values, expected %d' % (key, len(got), len(values)))
                continue
            diffs = [i for i, (x, y) in enumerate(zip(got, values)) if x != y]
            for i in diffs[:5]:
                bad.append('%s: %s, expected %s' % (describe(key, i, widths.get(key, 1)),
                                                    got[i], values[i]))
            if len(diffs) > 5:
                bad.append('%s: %d differences in all' % (key, len(diffs)))
        status = 'ok' if not bad else 'MISMATCH'
        print('%s  %s  (rings %d)' % (status, scenario, win.rings))
        for line in bad:
            print('    ' + line)
        failures += bool(bad)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
