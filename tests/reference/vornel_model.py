"""An independent model of the program's views and relief shaping, written
from the description of the behaviour, for comparing the program's output
with. Python floats are IEEE doubles; f32() rounds to single precision. math's
atan, sin, cos and sqrt are the platform's double functions, as in the program.
Standard library only."""

import math
import struct

K = 3.14159
WHITE = 0xFFFFFF
GREY = 192 | (192 << 8) | (192 << 16)
FRONT_ORIGIN = (136, 8)


def f32(value):
    return struct.unpack('<f', struct.pack('<f', value))[0]


def f32_bits(value):
    return struct.unpack('<I', struct.pack('<f', value))[0]


def csqrt(value):
    """sqrt as C gives it: NaN below zero."""
    return math.sqrt(value) if value >= 0 or math.isnan(value) else math.nan


def cdiv(a, b):
    """Division as IEEE gives it, also by zero."""
    if b != 0:
        return a / b
    if a == 0 or math.isnan(a) or math.isnan(b):
        return math.nan
    return math.copysign(math.inf, a) * math.copysign(1.0, b)


def finite(value):
    return not (math.isnan(value) or math.isinf(value))


class Surface:
    def __init__(self, width, height, clear_right, clear_bottom, colour):
        self.width, self.height = width, height
        self.clear_right, self.clear_bottom, self.colour = clear_right, clear_bottom, colour
        self.pixels = [colour] * (width * height)

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = colour

    def clear(self):
        for y in range(min(self.clear_bottom + 1, self.height)):
            for x in range(min(self.clear_right + 1, self.width)):
                self.pixels[y * self.width + x] = self.colour

    def line(self, x0, y0, x1, y1):
        dx = abs(x1 - x0)
        sx = 1 if x0 < x1 else -1
        dy = -abs(y1 - y0)
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while not (x0 == x1 and y0 == y1):
            self.set(x0, y0, 0)
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy


class Window:
    """The face model and the window state the views and the ellipse tool use."""

    def __init__(self, width, height, depth_of, colour_of):
        self.W, self.H = width, height
        self.N = width * height
        # [depth, column, row] per point, bottom picture row first.
        self.points = []
        self.colours = []
        for i in range(self.N):
            y = i % width
            z = height - 1 - i // width
            self.points.append([f32(depth_of(i)), float(y), float(z)])
            self.colours.append(colour_of(i))
        self.view = [[0.0, 0.0, 0.0] for _ in range(self.N)]
        self.front = Surface(131, 151, 130, 150, GREY)
        self.side = Surface(261, 151, 260, 149, WHITE)
        self.top = Surface(133, 150, 132, 149, WHITE)
        self.angle_h = 0
        self.angle_v = 0
        self.height_step = 5
        self.tool = 0
        self.phase = 0
        self.click_count = 0
        self.first_y = 0
        self.pick = [0.0] * 6
        self.average = 0
        self.mode = ''
        self.prompt = ''
        self.visited = [0] * 22500
        self.ring_height = 0.0
        self.axis_a = [0.0, 0.0]
        self.axis_b = [0.0, 0.0]
        self.apex = [0.0, 0.0]
        self.minor = 0.0
        self.rings = 0

    # ---- front view -------------------------------------------------------

    @staticmethod
    def polar(b, d):
        if d == 0:
            d = -0.0001
        if b >= 0 and d >= 0:
            return math.atan(b / d) * 180.0 / K
        if b >= 0 and d <= 0:
            return 180.0 - math.atan(b / (-d)) * 180.0 / K
        if b <= 0 and d <= 0:
            return math.atan(b / d) * 180.0 / K + 180.0
        return 360.0 - math.atan((-b) / d) * 180.0 / K

    def draw_front_view(self):
        for i in range(self.N):
            px, py, pz = self.points[i]
            theta = self.polar(px, py) + self.angle_h
            r = csqrt(px * px + py * py)
            rho = theta * K / 180.0
            self.view[i] = [f32(r * math.sin(rho)), f32(r * math.cos(rho)), pz]
        for i in range(self.N):
            vx, vy, vz = self.view[i]
            theta = self.polar(vz, vx) + self.angle_v
            r = csqrt(vx * vx + vz * vz)
            rho = theta * K / 180.0
            self.view[i] = [f32(r * math.cos(rho)), vy, f32(r * math.sin(rho))]
        for i in range(self.N):
            _, vy, vz = self.view[i]
            if not (finite(vy) and finite(vz)):
                continue
            c, w = math.trunc(vy), math.trunc(vz)
            if c < self.W and w < self.H and c > 0 and w > 0:
                r, g, b = self.colours[i]
                self.front.set(c, w, r + g * 256 + b * 65536)

    # ---- section views ----------------------------------------------------

    def depth_int(self, n):
        return math.trunc(self.points[n][0])

    def draw_side_sections(self):
        self.side.clear()
        W, H = self.W, self.H
        k = 1
        while 5 * k < W:
            for q in range(0, H - 1):
                a = self.depth_int(q * W + 5 * k) + 10 * k
                b = self.depth_int((q + 1) * W + 5 * k) + 10 * k
                if a < 260 and b < 260:
                    self.side.line(a, H - q, b, H - q - 1)
            k += 1

    def draw_top_sections(self):
        self.top.clear()
        W, H = self.W, self.H
        k = 1
        while 5 * k < H:
            for c in range(0, W - 1):
                a = H - self.depth_int(5 * k * W + c) - 5 * k
                b = H - self.depth_int(5 * k * W + c + 1) - 5 * k
                if a > 0 and b > 0:
                    self.top.line(c, a, c + 1, b)
            k += 1

    # ---- the ellipse tool -------------------------------------------------

    def mark(self, x, y):
        u, v = x - FRONT_ORIGIN[0], y - FRONT_ORIGIN[1]
        if 1 <= u <= self.W - 1 and 1 <= v <= self.H - 1:
            self.front.set(u, v, WHITE)

    def click(self, x, y):
        if not (1 <= x - 136 <= self.W - 1 and 1 <= y - 8 <= self.H - 1):
            return
        if self.tool == 1:
            if self.click_count == 0:
                self.first_y = y
            if self.click_count == 1 and y == self.first_y:
                y = y + 1
            self.click_count += 1
            self.pick_phase(x, y, True)
        elif self.tool == 2:
            self.pick_phase(x, y, False)

    def choose_mode(self, tool):
        self.click_count = 0
        self.tool = tool
        self.mode = '高低を付けます' if tool == 1 else '平均を付けます'
        self.prompt = '楕円の長い直径の端をクリックしてください'

    def pick_phase(self, x, y, raise_mode):
        p = self.pick
        dist = lambda ax, ay, bx, by: math.sqrt((ax - bx) ** 2 + (ay - by) ** 2)
        if self.phase == 0:
            p[0], p[1] = float(x), float(y)
            self.mark(x, y)
            self.prompt = 'もう片方の端をクリックしてください'
            self.phase = 1
            return
        if self.phase == 1:
            p[2], p[3] = float(x), float(y)
            if dist(p[0], p[1], p[2], p[3]) < 5.0:
                return
            self.mark(x, y)
            self.prompt = '楕円の短い直系の端をクリックしてください'
            self.phase = 2
            return
        p[4], p[5] = float(x), float(y)
        if p[1] == p[3]:
            p[3] = p[3] + 0.0001
        x1, y1, x2, y2, x3, y3 = p
        if dist(x3, y3, x1, y1) < 5.0 or dist(x3, y3, x2, y2) < 5.0:
            return
        d12, d13, d23 = dist(x1, y1, x2, y2), dist(x1, y1, x3, y3), dist(x2, y2, x3, y3)
        limit = 0.8 * d12 if raise_mode else d12
        if not (limit > d13 and limit > d23):
            return
        sigma = 1.0 if (x2 > x1 and y2 > y1) or (x1 > x2 and y1 > y2) else -1.0
        run = abs(x2 - x1)
        if run == 0:
            run = 0.0001
        m = sigma * abs(y2 - y1) / run
        m_perp = -1 / m
        c3 = y3 - m * x3
        s, l = min(x1, x2), max(x1, x2)
        mx = s + (l - s) / 2
        s, l = min(y1, y2), max(y1, y2)
        my = s + (l - s) / 2
        cb = my - m_perp * mx
        X = (cb - c3) / (m - m_perp)
        Y = m_perp * X + cb
        p[4], p[5] = X, Y
        self.mark(math.trunc(X), math.trunc(Y))
        self.average = 0 if raise_mode else 1
        self.sweep()
        self.draw_side_sections()
        self.draw_top_sections()
        self.click_count = 0
        self.mode = '高低を付けます' if raise_mode else '平均を付けます'
        self.prompt = '楕円の長い直径の端をクリックしてください'
        self.phase = 0

    def sweep(self):
        a1 = [self.pick[0], self.pick[1]]
        a2 = [self.pick[2], self.pick[3]]
        q = [self.pick[4], self.pick[5]]
        if a1[0] == a2[0]:
            a2[0] = a2[0] + 0.0001
        if a1[0] > a2[0]:
            a1, a2 = a2, a1
        mx = (a2[0] - a1[0]) / 2 + a1[0]
        my = (a1[1] - a2[1]) / 2 + a2[1] if a1[1] > a2[1] else (a2[1] - a1[1]) / 2 + a1[1]
        A, B, V = list(a1), list(a2), list(q)
        self.axis_a, self.axis_b, self.apex = A, B, V
        self.trace(False)
        F = self.minor
        L = math.sqrt((A[0] - B[0]) ** 2 + (A[1] - B[1]) ** 2)
        alpha = math.atan(abs(A[1] - B[1]) / abs(A[0] - B[0]))
        beta = 1.57079 - alpha
        r = 2 * F / L
        self.visited = [0] * 22500
        h = self.height_step / 10.0
        self.ring_height = h
        w = 1.0
        self.rings = 0
        while True:
            ex, ey = math.cos(alpha) * w, math.sin(alpha) * w
            vx, vy = math.cos(beta) * (w * r), math.sin(beta) * (w * r)
            A[0] = a1[0] + ex
            B[0] = a2[0] - ex
            if A[0] > B[0]:
                break
            if B[1] > A[1]:
                A[1] = a1[1] + ey
                B[1] = a2[1] - ey
                if A[1] > B[1]:
                    break
            else:
                A[1] = a1[1] - ey
                B[1] = a2[1] + ey
                if A[1] < B[1]:
                    break
            O = V[0] - (abs(B[0] - A[0]) / 2 + A[0])
            m = (B[1] - A[1]) / 2 + A[1] if B[1] > A[1] else (A[1] - B[1]) / 2 + B[1]
            P = V[1] - m
            stop = False
            cases = [
                (O <= 0 and P <= 0, (q[0] + vx, q[1] + vy), lambda v: v[0] > mx or v[1] > my),
                (O >= 0 and P >= 0, (q[0] - vx, q[1] - vy), lambda v: v[0] < mx or v[1] < my),
                (O >= 0 and P <= 0, (q[0] - vx, q[1] + vy), lambda v: v[0] < mx or v[1] > my),
                (O <= 0 and P >= 0, (q[0] + vx, q[1] - vy), lambda v: v[0] > mx or v[1] < my),
            ]
            for applies, new_apex, stops in cases:
                if applies:
                    V[0], V[1] = new_apex
                    if stops(V):
                        stop = True
                        break
            if stop:
                break
            self.trace(True)
            self.rings += 1
            self.ring_height = h + self.ring_height
            w = w + 0.7
        self.draw_front_view()

    def outline(self):
        """The working ellipse's samples, its angle and anchor."""
        A, B, V = self.axis_a, self.axis_b, self.apex
        D = math.sqrt((A[0] - B[0]) ** 2 + (A[1] - B[1]) ** 2) / 2
        delta = A[0] - B[0]
        if delta == 0:
            delta = 0.0001
        if (A[0] >= B[0] and A[1] >= B[1]) or (A[0] <= B[0] and A[1] <= B[1]):
            s = abs((A[1] - B[1]) / delta)
        else:
            s = -abs((A[1] - B[1]) / delta)
        if s == 0:
            s = 0.0001
        X = (V[0] / s + V[1] - A[1] + s * A[0]) / (1 / s + s)
        Y = V[1] - X / s + V[0] / s
        F = math.sqrt((V[0] - X) ** 2 + (V[1] - Y) ** 2)
        self.minor = F
        centre = (A[0] + D, A[1]) if A[0] < B[0] else (B[0] + D, B[1])
        phi = -math.atan(s) * 57.295827908797776
        theta = phi * 3.14159 / 180
        samples = []
        t = -D
        while True:
            h = F * csqrt(1 - cdiv(t * t, D * D))
            samples += [(t, h), (t, -h)]
            t = t + 0.5
            if not t <= D:
                break
        u = -F
        while True:
            g = D * csqrt(1 - cdiv(u * u, F * F))
            samples += [(g, u), (-g, u)]
            u = u + 0.5
            if not u <= F:
                break
        return D, F, centre, theta, samples

    def trace(self, place):
        D, F, (gx, gy), theta, samples = self.outline()
        if not place:
            return
        assert len(samples) <= 10000
        sin_t, cos_t = math.sin(theta), math.cos(theta)
        x0, y0 = samples[0]
        Sy = -(sin_t * x0 + cos_t * y0) - y0
        Sx = x0 - ((cos_t * x0 - sin_t * y0) - D)
        for sx, sy in samples:
            rx = cos_t * sx - sin_t * sy
            ry = sin_t * sx + cos_t * sy
            X = rx + gx - D + Sx
            Y = gy - ry - Sy
            if finite(X) and finite(Y):
                px, py = math.trunc(X), math.trunc(Y)
                self.mark(px, py)
                self.update_point(px, py)

    def update_point(self, x, y):
        W, H, N = self.W, self.H, self.N
        c = x - 136
        k = H + 6 - y
        if not (1 <= c <= W - 1 and 1 <= k <= H - 1):
            return
        i = k * W + c
        if self.visited[i]:
            return
        depth = self.points[i][0]
        if self.average == 0:
            depth = f32(self.ring_height + depth)
        else:
            neighbours = [
                ((k - 1) * W + c, 'below'), ((k + 1) * W + c, 'above'),
                (k * W + c - 1, 'below'), (k * W + c + 1, 'above'),
                ((k - 1) * W + c - 1, 'below'), ((k - 1) * W + c + 1, 'below'),
                ((k + 1) * W + c - 1, 'above'), ((k + 1) * W + c + 1, 'above'),
            ]
            total = depth
            for j, side in neighbours:
                used = j > 0 if side == 'below' else j < N
                total = f32(total + (self.points[j][0] if used else depth))
            depth = f32(total / 9)
        if depth < 0:
            depth = 0.0
        self.points[i][0] = depth
        self.visited[i] = 1
