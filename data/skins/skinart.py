#!/usr/bin/env python3
"""Draws the skin pictures of the main window and the built-in stone pictures, in plain Python
(no libraries), as PPM/PGM files that make-skins.sh turns into GIF and JPEG with ImageMagick.

Everything is computed per pixel: value noise for stone and wood, signed distances for the
shapes, and a light from the upper left on the bevels, so edges are smooth at 1x.

Usage: skinart.py [--scale=2] OUTDIR [NAMES]   (writes *.ppm and *.pgm into OUTDIR)

--scale=2 draws every picture with twice the pixels in each direction, for screens that show two
device pixels per window pixel: the same drawing evaluated at each device pixel's centre, so edges
and grain are as fine as the screen, not a blown-up copy.
"""
import math
import os
import sys

SCALE = 1  # device pixels per window pixel, set by --scale

# ---------------------------------------------------------------------------------------------
# The window's fixed layout (client coordinates of the main window). A skin's pic1 starts at
# y = 2, so picture y = window y - 2.
PIC_W, PIC_H, PIC_TOP = 469, 397, 2
BUTTONS = [(57, 33), (117, 33), (177, 33), (375, 33)]  # 49 x 44 each
BUTTON_W, BUTTON_H = 49, 44
CANVAS_AREA = (23, 90, 447, 348)  # both canvases, left top right bottom (exclusive)
CANVAS_GAP = (222, 227)           # between the test text and the typed text
DURATION_AREA = (231, 52, 370, 83)
STATUS_AREA = (24, 355, 446, 381)
# The outline of the black-gold skin (also the window mask): a rounded body, a bump above the
# top edge and two round bites out of the upper left edge.
BODY = (1, 8, 468, 398, 22)       # left top right bottom radius
BUMP = (170, 1, 300, 14, 7)
BITES = [(0.5, 112, 11), (0.5, 146, 11)]


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def smoothstep(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------------------------------------
# Noise: value noise on an integer lattice, optionally periodic so a texture tiles.

def _hash(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / float(0x1000000)


def value_noise(x, y, seed, px=0, py=0):
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    ux, uy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    x0, x1, y0, y1 = ix, ix + 1, iy, iy + 1
    if px:
        x0, x1 = x0 % px, x1 % px
    if py:
        y0, y1 = y0 % py, y1 % py
    a, b = _hash(x0, y0, seed), _hash(x1, y0, seed)
    c, d = _hash(x0, y1, seed), _hash(x1, y1, seed)
    return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy


def fbm(x, y, seed, octaves=4, px=0, py=0):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amp * value_noise(x, y, seed + o * 101, px, py)
        norm += amp
        amp *= 0.5
        x, y = x * 2, y * 2
        px, py = px * 2, py * 2
    return total / norm


# ---------------------------------------------------------------------------------------------
# Shapes as signed distances (negative inside).

def sd_round_rect(x, y, rect):
    left, top, right, bottom, r = rect
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = (right - left) / 2 - r, (bottom - top) / 2 - r
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def sd_outline(x, y):
    d = min(sd_round_rect(x, y, BODY), sd_round_rect(x, y, BUMP))
    for bx, by, br in BITES:
        d = max(d, br - math.hypot(x - bx, y - by))
    return d


def gradient(sd, x, y):
    e = 0.5
    gx = sd(x + e, y) - sd(x - e, y)
    gy = sd(x, y + e) - sd(x, y - e)
    n = math.hypot(gx, gy) or 1.0
    return gx / n, gy / n


LIGHT = (-0.55, -0.65, 0.52)  # towards the light: upper left and in front
_ln = math.sqrt(sum(c * c for c in LIGHT))
LIGHT = tuple(c / _ln for c in LIGHT)


def lit(nx, ny):
    """Brightness (-1..1) of a surface whose normal leans by (nx, ny) in the picture plane."""
    nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
    return nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2]


FLAT = lit(0, 0)

# ---------------------------------------------------------------------------------------------
# Materials: functions of (x, y, shade) -> (r, g, b); shade is the light on the surface
# relative to a flat one (0 = flat, positive = facing the light).

GOLD_STOPS = [(0.00, (46, 30, 6)), (0.22, (118, 82, 20)), (0.45, (184, 138, 44)),
              (0.62, (222, 182, 78)), (0.78, (250, 226, 142)), (0.90, (255, 246, 206)),
              (1.00, (255, 252, 236))]


def ramp(stops, t):
    t = clamp(t)
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0))
    return stops[-1][1]


def gold(x, y, shade, lift=0.0):
    # Brushed metal: fine streaks along x, a slow sheen across the window, light from the bevel
    # and a hard highlight where a surface faces the light.
    streak = value_noise(x * 0.06, y * 1.9, 7) - 0.5
    sheen = 0.05 * math.sin((x * 0.9 + y * 1.6) * 0.018)
    t = 0.5 + lift + 1.15 * shade + 0.10 * streak + sheen
    c = ramp(GOLD_STOPS, t)
    return mix(c, (255, 251, 228), 0.7 * smoothstep(0.22, 0.42, shade))


def stone(x, y, seed=3, px=0, py=0, base=24.0):
    """Polished black granite: soft clouds, a few faint veins and pale grains."""
    s = 1.0 / 40
    cloud = fbm(x * s, y * s, seed, 5)
    warp = fbm(x * s * 0.5 + 5.2, y * s * 0.5 + 1.3, seed + 9, 3)
    vein = abs(math.sin((x * 0.012 + y * 0.008 + warp * 4.0) * math.pi))
    vein = (1 - smoothstep(0.0, 0.18, vein)) * smoothstep(0.5, 0.7, warp)
    grain = _hash(int(x * SCALE), int(y * SCALE), seed + 77)
    fleck = 14.0 * smoothstep(0.992, 0.999, grain)
    v = base + 18 * (cloud - 0.5) + 10 * vein + fleck + 5 * (grain - 0.5)
    return (v * 0.96, v * 0.98, v * 1.06)


WOOD_DARK = (92, 50, 22)
WOOD_MID = (150, 92, 46)
WOOD_LIGHT = (200, 144, 86)


def wood(x, y, seed=11, tone=1.0, along_y=False, light=False):
    """Sawn boards: long growth lines gently bent, late wood darker, fibres along the grain."""
    if along_y:
        x, y = y, x
    bend = fbm(x * 0.0035, y * 0.012, seed, 3)
    rings = y * 0.075 + bend * 3.4 + 0.7 * fbm(x * 0.018, y * 0.05, seed + 3, 2)
    f = rings - math.floor(rings)
    late = smoothstep(0.62, 0.86, f) * (1 - smoothstep(0.9, 1.0, f))
    fibre = value_noise(x * 0.015, y * 1.1, seed + 5) - 0.5
    fine = value_noise(x * 0.09, y * 2.3, seed + 6) - 0.5
    t = 0.62 - 0.30 * late + 0.18 * fibre + 0.07 * fine + 0.12 * (bend - 0.5)
    lo, mid, hi = (WOOD_MID, WOOD_LIGHT, (236, 196, 140)) if light else \
        (WOOD_DARK, WOOD_MID, WOOD_LIGHT)
    c = mix(lo, mid, clamp(t * 2)) if t < 0.5 else mix(mid, hi, clamp(t * 2 - 1))
    return tuple(v * tone for v in c)


# ---------------------------------------------------------------------------------------------
# Pictures.

class Picture:
    """A drawing of w x h window pixels, kept as SCALE times as many device pixels each way.
    Drawing functions take window coordinates; get and put take device pixels."""

    def __init__(self, w, h):
        self.w, self.h = w * SCALE, h * SCALE
        self.px = [(0.0, 0.0, 0.0)] * (self.w * self.h)

    def fill(self, fn):
        for y in range(self.h):
            row = y * self.w
            for x in range(self.w):
                self.px[row + x] = fn((x + 0.5) / SCALE, (y + 0.5) / SCALE)

    def get(self, x, y):
        return self.px[y * self.w + x]

    def put(self, x, y, c):
        self.px[y * self.w + x] = c

    def paint(self, box, fn, samples=2):
        """fn(x, y, under) -> colour or None (leave); averaged over samples x samples points."""
        left, top, right, bottom = (v * SCALE for v in box)
        step = 1.0 / samples
        for y in range(max(0, int(top)), min(self.h, int(math.ceil(bottom)))):
            for x in range(max(0, int(left)), min(self.w, int(math.ceil(right)))):
                under = self.get(x, y)
                acc, changed = [0.0, 0.0, 0.0], False
                for sy in range(samples):
                    for sx in range(samples):
                        c = fn((x + (sx + 0.5) * step) / SCALE, (y + (sy + 0.5) * step) / SCALE,
                               under)
                        if c is None:
                            c = under
                        else:
                            changed = True
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                if changed:
                    n = samples * samples
                    self.put(x, y, (acc[0] / n, acc[1] / n, acc[2] / n))

    def write(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.w, self.h))
            f.write(bytes(int(clamp(round(v), 0, 255)) for c in self.px for v in c))


def write_pgm(path, w, h, value):
    with open(path, "wb") as f:
        f.write(b"P5\n%d %d\n255\n" % (w, h))
        f.write(bytes(int(clamp(round(value(x, y)), 0, 255)) for y in range(h) for x in range(w)))


def rect_sd(rect, radius):
    left, top, right, bottom = rect
    r = (left, top, right, bottom, radius)
    return lambda x, y: sd_round_rect(x, y, r)


def frame(pic, rect, radius, bands, sd=None):
    """Paints bands around a shape: bands are (outer_from, outer_to, surface(x, y, d, g)) with
    distances measured outwards from the shape's edge; surface returns a colour."""
    sd = sd or rect_sd(rect, radius)
    reach = max(b[1] for b in bands)
    inner = min(b[0] for b in bands)
    left, top, right, bottom = rect
    box = (left - reach - 1, top - PIC_TOP - reach - 1, right + reach + 1,
           bottom - PIC_TOP + reach + 1)

    def fn(x, y, under):
        wy = y + PIC_TOP
        d = sd(x, wy)
        if d < inner or d >= reach:
            return None
        for lo, hi, surface in bands:
            if lo <= d < hi:
                return surface(x, wy, (d - lo) / (hi - lo), gradient(sd, x, wy))
        return None

    # Only the ring is visited: the inside of large shapes is skipped row by row.
    left_in, top_in = left - inner + 2, top - PIC_TOP - inner + 2
    right_in, bottom_in = right + inner - 2, bottom - PIC_TOP + inner - 2
    ring = [
        (box[0], box[1], box[2], top_in),
        (box[0], bottom_in, box[2], box[3]),
        (box[0], top_in, left_in, bottom_in),
        (right_in, top_in, box[2], bottom_in),
    ] if right_in > left_in and bottom_in > top_in else [box]
    for part in ring:
        pic.paint(part, fn)


def raised(material):
    """A rounded rim: across the band the surface turns from facing out to facing in."""
    def surface(x, y, t, g):
        lean = (0.5 - t) * 1.7  # outer edge leans outwards, inner edge inwards
        return material(x, y, lit(g[0] * lean, g[1] * lean) - FLAT)
    return surface


def sunken(material, depth=1.0):
    """A wall going down into a recess: it faces away from the recess's centre."""
    def surface(x, y, t, g):
        lean = -0.85 * depth
        return material(x, y, lit(g[0] * lean, g[1] * lean) - FLAT)
    return surface


def flat(material):
    return lambda x, y, t, g: material(x, y, 0.0)


def shaded(colour_fn):
    return lambda x, y, shade: tuple(c * (1 + 0.9 * shade) for c in colour_fn(x, y))


# --- black and gold ---------------------------------------------------------------------------

def black_gold_background():
    pic = Picture(PIC_W, PIC_H)
    pic.fill(lambda x, y: stone(x, y + PIC_TOP))
    dark = shaded(lambda x, y: (6, 6, 8))

    # The outline: a fine gold line, black stone, a broad gold rim, and dark beyond the cut.
    outline_bands = [
        (-12.5, -11.0, raised(gold)),
        (-7.0, -1.2, raised(gold)),
        (-1.2, 8.0, lambda x, y, t, g: (26, 18, 6)),
    ]
    paint_outline(pic, outline_bands)

    # The screen: a dark gap around the canvases, a gold moulding, a gold bar between them.
    frame(pic, CANVAS_AREA, 1, [(-3, 0, flat(lambda x, y, s: (0, 0, 0))),
                                (0, 2, sunken(dark)),
                                (2, 7, raised(gold))])
    bar = (CANVAS_AREA[0] - 2, CANVAS_GAP[0], CANVAS_AREA[2] + 2, CANVAS_GAP[1])
    frame(pic, bar, 0, [(-3, 0, raised(gold))])

    for bx, by in BUTTONS:  # wells for the gold buttons
        well = (bx, by, bx + BUTTON_W, by + BUTTON_H)
        frame(pic, well, 2, [(-2, 0, flat(lambda x, y, s: (0, 0, 0))),
                             (0, 2, sunken(dark)),
                             (2, 5, raised(gold))])
    for area in (DURATION_AREA, STATUS_AREA):  # gold plates the gold-backed labels sit on
        frame(pic, area, 3, [(-3, 0, raised(gold)), (0, 2, flat(lambda x, y, s: (0, 0, 0)))])
        inside = (area[0] + 3, area[1] + 3, area[2] - 3, area[3] - 3)
        fill_box(pic, inside, lambda x, y: gold(x, y, 0.0, 0.15))
    return pic


def paint_outline(pic, bands):
    reach = max(b[1] for b in bands)
    inner = min(b[0] for b in bands)

    def fn(x, y, under):
        wy = y + PIC_TOP
        d = sd_outline(x, wy)
        if d < inner or d >= reach:
            return None
        for lo, hi, surface in bands:
            if lo <= d < hi:
                return surface(x, wy, (d - lo) / (hi - lo), gradient(sd_outline, x, wy))
        return None

    m = 20  # the outline lies within this many pixels of the picture's edges or the bites
    for part in [(0, 0, PIC_W, m), (0, PIC_H - m, PIC_W, PIC_H), (0, m, m, PIC_H - m),
                 (PIC_W - m, m, PIC_W, PIC_H - m)]:
        pic.paint(part, fn)
    for bx, by, br in BITES:
        pic.paint((0, by - PIC_TOP - br - 14, br + 16, by - PIC_TOP + br + 14), fn)


def fill_box(pic, box, colour):
    left, top, right, bottom = box
    for y in range((int(top) - PIC_TOP) * SCALE, (int(bottom) - PIC_TOP) * SCALE):
        for x in range(int(left) * SCALE, int(right) * SCALE):
            pic.put(x, y, colour((x + 0.5) / SCALE, (y + 0.5) / SCALE + PIC_TOP))


def face(w, h, material, pressed):
    """A button face: a bevelled plate; pressed, the bevel turns in and the plate darkens."""
    pic = Picture(w, h)
    sd = rect_sd((0, 0, w, h), 3)
    lift = -0.16 if pressed else 0.0
    for dy in range(h * SCALE):
        for dx in range(w * SCALE):
            # The device pixel's centre in window pixels, and the window pixel's corner it
            # falls in (at scale 1 exactly the pixel's own x and y).
            cx, cy = (dx + 0.5) / SCALE, (dy + 0.5) / SCALE
            x, y = cx - 0.5, cy - 0.5
            d = sd(cx, cy)
            g = gradient(sd, cx, cy)
            if d > -1:  # a dark edge line
                c = (16, 10, 2)
            elif d > -4.5:
                lean = -0.75 if pressed else 0.75
                c = material(x, y, lit(g[0] * lean, g[1] * lean) - FLAT, lift)
            elif d > -5.5:
                c = material(x, y, -0.12, lift)  # the plate's edge, in shadow
            else:
                # The plate bulges a little: lighter above, darker below its middle.
                v = (y + 0.5) / h - (0.05 if pressed else 0.0)
                bulge = 0.10 * math.cos((v - 0.25) * math.pi * 1.3)
                c = material(x + (1 if pressed else 0), y, 0.0, lift + bulge)
            pic.put(dx, dy, c)
    return pic


def gold_face(x, y, shade, lift):
    # The plate is a softer, lighter gold than the rims, so black captions read well.
    return gold(x, y, shade, lift + 0.1)


def stone_texture(w, h, seed):
    pic = Picture(w, h)
    # Periodic noise: the lattice wraps at the picture's size, so tiles join without seams.
    s = 1.0 / 38

    def fn(x, y):
        pu, pv = max(1, round(w * s)), max(1, round(h * s))
        u, v = x / w * pu, y / h * pv
        cloud = fbm(u, v, seed, 4, pu, pv)
        fine = fbm(u * 4, v * 4, seed + 3, 2, pu * 4, pv * 4)
        grain = _hash(int(x * SCALE), int(y * SCALE), seed + 77)
        val = 22 + 7 * (cloud - 0.5) + 9 * (fine - 0.5) + 6 * (grain - 0.5)
        return (val * 0.95, val * 0.98, val * 1.08)
    pic.fill(fn)
    return pic


# --- wood -------------------------------------------------------------------------------------

def wood_background():
    pic = Picture(PIC_W, PIC_H)
    border = 11

    def boards(x, y):
        wy = y + PIC_TOP
        # Boards 44 pixels high with a dark seam, each cut from a different log.
        board = int((wy - border) // 44)
        within = (wy - border) - board * 44
        c = wood(x + board * 137, wy, seed=20 + board, tone=0.95 + 0.05 * (board % 2))
        if within < 1.2:
            c = tuple(v * 0.45 for v in c)
        elif within < 2.5:
            c = tuple(v * 1.08 for v in c)
        return c
    pic.fill(boards)

    # The outer frame: a walnut moulding with mitred corners, grain along each side.
    def walnut(x, y, shade):
        side_grain = min(x, PIC_W - x) < min(y + PIC_TOP, PIC_H + PIC_TOP - y) - 0
        c = wood(x, y, seed=60, tone=0.52, along_y=side_grain)
        return tuple(v * (1 + 1.4 * shade) for v in c)
    outer = (0, PIC_TOP, PIC_W, PIC_H + PIC_TOP)
    frame(pic, outer, 0, [(-border, -border + 2.5, sunken(shaded(
        lambda x, y: wood(x, y, seed=61, tone=0.5)))), (-border + 2.5, 0, raised(walnut))])

    carved = shaded(lambda x, y: wood(x, y, seed=33, tone=0.55))
    moulding = lambda x, y, s: tuple(v * (1 + 1.4 * s) for v in wood(x, y, seed=44, tone=0.6))
    frame(pic, CANVAS_AREA, 1, [(-3, 0, flat(lambda x, y, s: (20, 10, 4))),
                                (0, 1.5, sunken(carved)),
                                (1.5, 7.5, raised(moulding))])
    bar = (CANVAS_AREA[0] - 2, CANVAS_GAP[0], CANVAS_AREA[2] + 2, CANVAS_GAP[1])
    frame(pic, bar, 0, [(-3, 0, raised(moulding))])
    for bx, by in BUTTONS:
        well = (bx, by, bx + BUTTON_W, by + BUTTON_H)
        frame(pic, well, 3, [(-2, 0, flat(lambda x, y, s: (24, 12, 4))),
                             (0, 3, sunken(carved))])
    for area in (DURATION_AREA, STATUS_AREA):  # maple boards the maple-backed labels sit on
        frame(pic, area, 3, [(-3, 0, raised(lambda x, y, s: maple(x, y, s))),
                             (0, 2, sunken(carved))])
        inside = (area[0] + 3, area[1] + 3, area[2] - 3, area[3] - 3)
        fill_box(pic, inside, lambda x, y: wood(x * 1.6, y * 1.2, seed=91, light=True))
    return pic


def maple(x, y, shade, lift=0.0):
    c = wood(x * 1.6, y * 1.2, seed=90, light=True)
    return tuple(v * (1 + 1.2 * lift) * (1 + 0.9 * shade) for v in c)


def maple_strip(w, h):
    pic = Picture(w, h)
    pic.fill(lambda x, y: wood(x * 1.6, y * 1.2, seed=91, light=True))
    return pic


# ---------------------------------------------------------------------------------------------

def mask_value(x, y):
    """The window mask of the black-gold skin: black inside, white outside, grey on the edge."""
    d = min(sd_outline(x + 0.5 + dx, y + 0.5 + dy) for dx, dy in ((0, 0),))
    return 255 * clamp(d + 0.5)


def outline_alpha(x, y):
    """The black-gold skin's pic1 seen through its outline: 255 inside, 0 outside, the share of
    the device pixel covered on the edge. Drawn at the picture's scale, so at 2x the edge is as
    fine as the screen's pixels."""
    d = sd_outline((x + 0.5) / SCALE, (y + 0.5) / SCALE + PIC_TOP) * SCALE
    return 255 * clamp(0.5 - d)


def main():
    global SCALE
    args = sys.argv[1:]
    if args and args[0].startswith("--scale="):
        SCALE = int(args.pop(0).split("=", 1)[1])
    out = args[0] if args else "."
    os.makedirs(out, exist_ok=True)
    jobs = {
        "hj-pic1.ppm": black_gold_background,
        "hj-pic21.ppm": lambda: face(BUTTON_W, BUTTON_H, gold_face, False),
        "hj-pic22.ppm": lambda: face(BUTTON_W, BUTTON_H, gold_face, True),
        "mc-pic1.ppm": wood_background,
        "mc-pic21.ppm": lambda: face(BUTTON_W, BUTTON_H, maple, False),
        "mc-pic22.ppm": lambda: face(BUTTON_W, BUTTON_H, maple, True),
        "mc-pic3.ppm": lambda: maple_strip(64, 24),
        "display-texture.ppm": lambda: stone_texture(82, 132, 41),
        "typed-texture.ppm": lambda: stone_texture(82, 122, 43),
    }
    only = args[1:]
    for name, make in jobs.items():
        if only and name not in only:
            continue
        make().write(os.path.join(out, name))
    if not only or "skin-mask.pgm" in only:
        write_pgm(os.path.join(out, "skin-mask.pgm"), 471, 408, mask_value)
    if not only or "hj-pic1-alpha.pgm" in only:
        write_pgm(os.path.join(out, "hj-pic1-alpha.pgm"), PIC_W * SCALE, PIC_H * SCALE,
                  outline_alpha)


if __name__ == "__main__":
    main()
