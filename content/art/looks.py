# The picture kinds the manifest can ask for: each look turns a few parameters into one RGBA picture.
#
# Every look is registered under a kind name with @look("name"); manifest entries name the kind and
# give its parameters as keywords. Looks never read files other than the fonts, so the same manifest
# always draws the same pictures.
import inspect
import math

from PIL import Image, ImageDraw, ImageFilter

import paint as p

LOOKS = {}


def look(name):
    def register(fn):
        LOOKS[name] = fn
        return fn
    return register


def _extent(fn, params):
    """The largest of a look's size, width and height, given or by default."""
    known = inspect.signature(fn).parameters
    extent = 0
    for key in ("size", "width", "height"):
        value = params.get(key, known[key].default if key in known else None)
        if isinstance(value, (int, float)):
            extent = max(extent, value)
    return extent


def render(kind, params):
    if kind not in LOOKS:
        raise KeyError("unknown picture kind %r (known: %s)" % (kind, ", ".join(sorted(LOOKS))))
    fn = LOOKS[kind]
    # Big pictures are mostly flat cards: half the supersampling is just as smooth there and far quicker.
    p.SS = 2 if _extent(fn, params) >= 256 else 4
    img = fn(**params)
    if img.mode != "RGBA":
        img = img.convert("RGBA")
    return img


# ---------------------------------------------------------------- colour symbols
# Each star colour has its own silhouette, so players who cannot tell the hues apart still can tell
# the pieces apart: red heart, yellow star, blue drop, green clover, purple moon, no colour a round pebble.

SYMBOL_OF = {"none": "circle", "red": "heart", "yellow": "star", "blue": "drop", "green": "clover", "purple": "moon"}


def symbol_mask(shape, w, h, cx, cy, size):
    if shape == "heart":
        return p.heart_mask(w, h, cx, cy, size)
    if shape == "star":
        return p.rounded_star_mask(w, h, cx, cy + size * 0.04, size * 0.52, size * 0.25, round_px=size * 0.04)
    if shape == "drop":
        return p.drop_mask(w, h, cx, cy, size)
    if shape == "clover":
        return p.clover_mask(w, h, cx, cy - size * 0.04, size)
    if shape == "gem":
        return p.gem_mask(w, h, cx, cy, size)
    if shape == "moon":
        r = size * 0.49
        x = cx + r * 0.08
        disc = p.ellipse_mask(w, h, (x - r, cy - r, x + r, cy + r))
        br, bx, by = r * 0.74, x + r * 0.52, cy - r * 0.3
        bite = p.ellipse_mask(w, h, (bx - br, by - br, bx + br, by + br))
        return disc.minus(bite).shrunk(size * 0.015).grown(size * 0.015)
    if shape == "circle":
        r = size * 0.44
        return p.ellipse_mask(w, h, (cx - r, cy - r, cx + r, cy + r))
    raise KeyError("unknown symbol %r" % shape)


def colour_symbol(img, colour, cx, cy, size, outline=1.5, white=False):
    """Draws the colour's silhouette (glossy in the colour, or plain white) into img."""
    w, h = img.size
    m = symbol_mask(SYMBOL_OF[colour], w, h, cx, cy, size)
    if white:
        p.fill(img, m.grown(outline), p.colour(colour)[2])
        p.fill(img, m, (255, 255, 255))
    else:
        p.glossy(img, m, colour, outline=outline)
    return img


# ---------------------------------------------------------------- board pieces (52 × 52: one cell of 54 minus the gap)

@look("star")
def star(colour, size=52, light=False):
    img = p.new(size, size)
    c = size / 2
    body = size * (0.82 if light else 0.92)
    m = symbol_mask(SYMBOL_OF[colour], size, size, c, c, body)
    if light:
        # highlighted: a white rim and a warm glow around a brighter body
        base, lt, dark = p.colour(colour)
        p.fill(img, m.grown(size * 0.04), (255, 255, 255))
        p.fill(img, m, p.vertical_gradient(size, size, (255, 255, 255), lt))
        p.fill(img, m.shrunk(size * 0.08), p.vertical_gradient(size, size, lt, base))
        p.add_shine(img, m, 200)
        img = p.glow(img, m.grown(size * 0.04), (255, 250, 200), size * 0.06, 255)
    else:
        p.glossy(img, m, colour, outline=max(1.2, size * 0.035))
    if colour == "none":
        p.draw_text(img, "?", (c, c + 1), int(size * 0.42), (255, 255, 255), 2, p.colour("none")[2])
    else:
        p.sparkle(img, c + size * 0.16, c - size * 0.14, size * 0.09, 220)
    return img


@look("ball")
def ball(colour, size=52):
    """A bounce ball: a round ball in the colour with a white band, and the colour's symbol on it."""
    img = p.new(size, size)
    c = size / 2
    r = size * 0.43
    m = p.ellipse_mask(size, size, (c - r, c - r, c + r, c + r))
    p.glossy(img, m, colour, outline=max(1.2, size * 0.035), gloss=False)
    band = p.Mask(size, size)
    d = band.draw()
    k = p.SS
    d.chord(((c - r * 1.6) * k, (c - r * 0.55) * k, (c + r * 1.6) * k, (c + r * 1.25) * k), 200, 340, fill=255)
    d.chord(((c - r * 1.6) * k, (c - r * 0.05) * k, (c + r * 1.6) * k, (c + r * 1.7) * k), 200, 340, fill=0)
    p.fill(img, band.intersect(m), (255, 255, 255, 150))
    p.add_shine(img, m, 170)
    if colour != "none":
        colour_symbol(img, colour, c, c + size * 0.04, size * 0.36, outline=1.2, white=True)
    return img


@look("fly")
def fly(colour, size=30):
    return star(colour, size=size)


def _wavy_path(x0, y0, x1, y1, amp, waves, steps=40):
    pts = []
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    for i in range(steps + 1):
        t = i / steps
        off = amp * math.sin(t * math.pi * 2 * waves)
        pts.append((x0 + dx * t + nx * off, y0 + dy * t + ny * off))
    return pts


def _stroke_path(w, h, path, width):
    m = p.Mask(w, h)
    d = m.draw()
    sp = p.pts(path)
    d.line(sp, fill=255, width=int(width * p.SS), joint="curve")
    r = width * p.SS / 2
    for x, y in (sp[0], sp[-1]):
        d.ellipse((x - r, y - r, x + r, y + r), fill=255)
    return m


def _leaf_mask(w, h, cx, cy, length, angle):
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    vx, vy = -uy, ux
    pts = []
    for i in range(24):
        t = i / 23
        half = math.sin(t * math.pi) * length * 0.28
        pts.append((cx + ux * length * t + vx * half, cy + uy * length * t + vy * half))
    for i in range(24):
        t = 1 - i / 23
        half = math.sin(t * math.pi) * length * 0.28
        pts.append((cx + ux * length * t - vx * half, cy + uy * length * t - vy * half))
    return p.polygon_mask(w, h, pts)


@look("vine")
def vine(live, size=52):
    """The vine drawn over a covered star: dry brown stems, or green stems with leaves that grow."""
    img = p.new(size, size)
    s = size
    stem_w = s * (0.085 if live else 0.075)
    paths = [_wavy_path(s * 0.06, s * 0.2, s * 0.94, s * 0.84, s * 0.06, 1.5),
             _wavy_path(s * 0.08, s * 0.86, s * 0.92, s * 0.16, s * 0.05, 1.25),
             _wavy_path(s * 0.5, s * 0.03, s * 0.52, s * 0.97, s * 0.07, 1.0)]
    stems = p.Mask(s, s)
    for path in paths:
        stems = stems.union(_stroke_path(s, s, path, stem_w))
    colour = "green" if live else "brown"
    base, light, dark = p.colour(colour)
    p.fill(img, stems.grown(s * 0.03), dark)
    p.fill(img, stems, p.vertical_gradient(s, s, light, base))
    if live:
        for cx, cy, length, angle in ((0.24, 0.28, 0.26, -150), (0.7, 0.62, 0.26, 20), (0.32, 0.72, 0.24, 140),
                                      (0.74, 0.24, 0.24, -40), (0.52, 0.46, 0.2, -100)):
            leaf = _leaf_mask(s, s, cx * s, cy * s, length * s, angle)
            p.fill(img, leaf.grown(s * 0.02), p.colour("green")[2])
            p.fill(img, leaf, p.vertical_gradient(s, s, (180, 250, 120), (60, 180, 60)))
        bud = p.ellipse_mask(s, s, (s * 0.78, s * 0.78, s * 0.94, s * 0.94))
        p.fill(img, bud.grown(1), (150, 30, 80))
        p.fill(img, bud, (255, 120, 170))
    else:
        # thorns along the dry stems
        for path in paths:
            for i in range(6, len(path) - 4, 9):
                (x0, y0), (x1, y1) = path[i], path[i + 1]
                ang = math.atan2(y1 - y0, x1 - x0) + math.pi / 2
                tip = (x0 + math.cos(ang) * s * 0.09, y0 + math.sin(ang) * s * 0.09)
                thorn = p.polygon_mask(s, s, [(x0 - 1.2, y0 - 1.2), (x0 + 1.2, y0 + 1.2), tip])
                p.fill(img, thorn, dark)
    return p.drop_shadow(img, (0, 1), 1.0, 80)


@look("stump")
def stump(size=52):
    img = p.new(size, size)
    s = size
    body = p.rounded_rect_mask(s, s, (s * 0.14, s * 0.32, s * 0.86, s * 0.9), s * 0.12)
    top = p.ellipse_mask(s, s, (s * 0.14, s * 0.18, s * 0.86, s * 0.46))
    base, light, dark = p.colour("brown")
    p.fill(img, body.union(top).grown(s * 0.035), dark)
    p.fill(img, body, p.vertical_gradient(s, s, (190, 124, 70), (120, 74, 36)))
    # bark lines
    d = ImageDraw.Draw(img)
    for x in (0.3, 0.5, 0.7):
        d.line(((s * x, s * 0.48), (s * (x + 0.02), s * 0.84)), fill=(96, 56, 24, 200), width=max(1, int(s * 0.035)))
    p.fill(img, top, p.vertical_gradient(s, s, (246, 212, 150), (214, 168, 104)))
    for k in (0.26, 0.16, 0.07):
        ring = p.ellipse_mask(s, s, (s * (0.5 - k * 1.3), s * (0.32 - k * 0.5), s * (0.5 + k * 1.3), s * (0.32 + k * 0.5)))
        p.fill(img, ring.minus(ring.shrunk(s * 0.025)), (170, 110, 60, 220))
    leaf = _leaf_mask(s, s, s * 0.72, s * 0.22, s * 0.22, -50)
    p.fill(img, leaf.grown(1), p.colour("green")[2])
    p.fill(img, leaf, (110, 210, 90))
    return img


@look("bomb")
def bomb(size=52):
    img = p.new(size, size)
    s = size
    r = s * 0.34
    cx, cy = s * 0.46, s * 0.58
    body = p.ellipse_mask(s, s, (cx - r, cy - r, cx + r, cy + r))
    cap = p.rounded_rect_mask(s, s, (s * 0.52, s * 0.2, s * 0.72, s * 0.36), s * 0.04)
    p.fill(img, body.union(cap).grown(s * 0.035), (10, 10, 20))
    p.fill(img, body, p.radial_gradient(s, s, (110, 116, 140), (24, 26, 40), cx - r * 0.35, cy - r * 0.4, r * 1.5))
    p.fill(img, cap, p.vertical_gradient(s, s, (170, 170, 190), (90, 90, 110)))
    fuse = _stroke_path(s, s, [(s * 0.62, s * 0.22), (s * 0.7, s * 0.1), (s * 0.8, s * 0.12)], s * 0.05)
    p.fill(img, fuse, (200, 150, 90))
    spark = p.polygon_mask(s, s, p.star_points(s * 0.84, s * 0.11, s * 0.13, s * 0.05, n=6))
    img = p.glow(img, spark, (255, 200, 60), s * 0.05, 230)
    p.fill(img, spark, (255, 210, 60))
    p.sparkle(img, s * 0.84, s * 0.11, s * 0.06)
    shine = p.ellipse_mask(s, s, (cx - r * 0.6, cy - r * 0.72, cx - r * 0.05, cy - r * 0.3))
    p.fill(img, shine, (255, 255, 255, 130))
    return img


@look("iron")
def iron(size=52):
    img = p.new(size, size)
    s = size
    m = p.rounded_rect_mask(s, s, (s * 0.07, s * 0.07, s * 0.93, s * 0.93), s * 0.12)
    p.fill(img, m.grown(s * 0.03), (50, 56, 70))
    p.fill(img, m, p.vertical_gradient(s, s, (222, 228, 238), (120, 128, 146)))
    inner = p.rounded_rect_mask(s, s, (s * 0.2, s * 0.2, s * 0.8, s * 0.8), s * 0.06)
    p.fill(img, inner.grown(s * 0.02), (90, 96, 114, 200))
    p.fill(img, inner, p.vertical_gradient(s, s, (150, 158, 176), (200, 206, 220)))
    for x, y in ((0.16, 0.16), (0.84, 0.16), (0.16, 0.84), (0.84, 0.84)):
        rv = s * 0.05
        rivet = p.ellipse_mask(s, s, (s * x - rv, s * y - rv, s * x + rv, s * y + rv))
        p.fill(img, rivet.grown(1), (60, 64, 80))
        p.fill(img, rivet, (236, 240, 248))
    # diagonal cross bars say "cannot be broken"
    bars = _stroke_path(s, s, [(s * 0.3, s * 0.3), (s * 0.7, s * 0.7)], s * 0.07).union(
        _stroke_path(s, s, [(s * 0.7, s * 0.3), (s * 0.3, s * 0.7)], s * 0.07))
    p.fill(img, bars.grown(1), (70, 76, 94))
    p.fill(img, bars, (176, 184, 200))
    p.add_shine(img, m, 90)
    return img


def _gem(img, cx, cy, size, top=(210, 250, 255), mid=(80, 210, 240), low=(20, 120, 200), rim=(10, 60, 130)):
    w, h = img.size
    s = size
    outline = [(cx - s * 0.28, cy - s * 0.36), (cx + s * 0.28, cy - s * 0.36), (cx + s * 0.48, cy - s * 0.1),
               (cx, cy + s * 0.46), (cx - s * 0.48, cy - s * 0.1)]
    m = p.polygon_mask(w, h, outline)
    p.fill(img, m.grown(max(1.0, s * 0.035)), rim)
    p.fill(img, m, p.vertical_gradient(w, h, top, low))
    facets = [
        ([(cx - s * 0.28, cy - s * 0.36), (cx - s * 0.1, cy - s * 0.1), (cx - s * 0.48, cy - s * 0.1)], top),
        ([(cx - s * 0.1, cy - s * 0.1), (cx + s * 0.1, cy - s * 0.1), (cx, cy + s * 0.46)], mid),
        ([(cx + s * 0.28, cy - s * 0.36), (cx + s * 0.48, cy - s * 0.1), (cx + s * 0.1, cy - s * 0.1)], mid),
        ([(cx - s * 0.48, cy - s * 0.1), (cx - s * 0.1, cy - s * 0.1), (cx, cy + s * 0.46)], low),
    ]
    for poly, col in facets:
        p.fill(img, p.polygon_mask(w, h, poly), p.rgba(col, 150))
    top_band = p.polygon_mask(w, h, [(cx - s * 0.28, cy - s * 0.36), (cx + s * 0.28, cy - s * 0.36),
                                     (cx + s * 0.1, cy - s * 0.1), (cx - s * 0.1, cy - s * 0.1)])
    p.fill(img, top_band, (255, 255, 255, 110))
    p.sparkle(img, cx - s * 0.18, cy - s * 0.24, s * 0.12)
    return img


@look("diamond")
def diamond(size=52):
    img = p.new(size, size)
    _gem(img, size / 2, size / 2 + size * 0.02, size * 0.9)
    return p.drop_shadow(img, (0, 1), 1.2, 90)


def _key(img, cx, cy, size, angle=-35.0):
    """A golden key, ring at the upper left."""
    w, h = img.size
    k = p.new(w, h)
    s = size
    ring_r = s * 0.2
    rx, ry = cx - s * 0.22, cy
    ring = p.ellipse_mask(w, h, (rx - ring_r, ry - ring_r, rx + ring_r, ry + ring_r))
    hole = p.ellipse_mask(w, h, (rx - ring_r * 0.45, ry - ring_r * 0.45, rx + ring_r * 0.45, ry + ring_r * 0.45))
    shaft = p.rounded_rect_mask(w, h, (rx + ring_r * 0.7, cy - s * 0.06, cx + s * 0.44, cy + s * 0.06), s * 0.03)
    teeth = p.Mask(w, h)
    for x0 in (0.22, 0.34):
        teeth = teeth.union(p.rounded_rect_mask(w, h, (cx + s * x0, cy, cx + s * (x0 + 0.08), cy + s * 0.2), s * 0.02))
    body = ring.union(shaft).union(teeth).minus(hole)
    p.fill(k, body.grown(max(1.0, s * 0.035)), p.colour("gold")[2])
    p.fill(k, body, p.vertical_gradient(w, h, (255, 246, 170), (236, 160, 20)))
    p.add_shine(k, ring, 120)
    k = k.rotate(-angle, resample=Image.BICUBIC, center=(cx, cy))
    img.alpha_composite(k)
    return img


@look("key")
def key(size=52):
    img = p.new(size, size)
    _key(img, size / 2, size / 2, size * 0.92)
    p.sparkle(img, size * 0.78, size * 0.22, size * 0.08)
    return p.drop_shadow(img, (0, 1), 1.2, 90)


@look("stone")
def stone(level, size=52):
    """Stones of three strengths: level 1 is whole (three hits to go), level 3 is badly cracked (one)."""
    img = p.new(size, size)
    s = size
    outline = [(0.28, 0.08), (0.7, 0.06), (0.92, 0.3), (0.94, 0.66), (0.76, 0.92), (0.3, 0.94), (0.07, 0.72), (0.08, 0.3)]
    m = p.polygon_mask(s, s, [(x * s, y * s) for x, y in outline]).shrunk(s * 0.02).grown(s * 0.02)
    if level >= 3:
        # a chip has broken off the upper right corner
        m = m.minus(p.polygon_mask(s, s, [(0.7 * s, 0.0), (s, 0.0), (s, 0.4 * s), (0.78 * s, 0.3 * s)]))
    tone = {1: ((214, 214, 222), (132, 134, 150)), 2: ((200, 196, 204), (118, 116, 130)), 3: ((186, 180, 186), (104, 98, 108))}[level]
    p.fill(img, m.grown(s * 0.035), (56, 56, 68))
    p.fill(img, m, p.vertical_gradient(s, s, tone[0], tone[1]))
    # speckles
    d = ImageDraw.Draw(img)
    for x, y in ((0.3, 0.6), (0.62, 0.34), (0.7, 0.72), (0.4, 0.3), (0.22, 0.44)):
        d.ellipse((x * s - 1.5, y * s - 1.5, x * s + 1.5, y * s + 1.5), fill=(96, 96, 110, 160))
    cracks = {
        1: [],
        2: [[(0.5, 0.1), (0.46, 0.3), (0.56, 0.44), (0.48, 0.62)]],
        3: [[(0.5, 0.1), (0.44, 0.3), (0.56, 0.46), (0.46, 0.66), (0.54, 0.9)],
            [(0.1, 0.42), (0.28, 0.48), (0.44, 0.42), (0.56, 0.46)],
            [(0.56, 0.46), (0.72, 0.56), (0.9, 0.52)]],
    }[level]
    for path in cracks:
        line = _stroke_path(s, s, [(x * s, y * s) for x, y in path], s * 0.06)
        p.fill(img, line.intersect(m), (40, 38, 48))
        light = _stroke_path(s, s, [(x * s + 1.2, y * s + 1.2) for x, y in path], s * 0.025)
        p.fill(img, light.intersect(m), (236, 236, 240, 160))
    p.add_shine(img, m, 110)
    # strength pips along the bottom: how many hits are left
    left = 4 - level
    for i in range(left):
        x = s * 0.5 + (i - (left - 1) / 2) * s * 0.14
        pip = p.ellipse_mask(s, s, (x - s * 0.045, s * 0.76, x + s * 0.045, s * 0.85))
        p.fill(img, pip.grown(1), (50, 50, 62))
        p.fill(img, pip, (255, 255, 255))
    return img


@look("tile")
def tile(size=52, alpha=50):
    img = p.new(size, size)
    m = p.rounded_rect_mask(size, size, (0.5, 0.5, size - 0.5, size - 0.5), size * 0.16)
    p.fill(img, m, (255, 255, 255, alpha + 40))
    p.fill(img, m.shrunk(2), p.vertical_gradient(size, size, (255, 255, 255, alpha), (210, 226, 255, alpha - 20)))
    return img


@look("spark")
def spark(name, size=24):
    """Particle textures for erased pieces."""
    img = p.new(size, size)
    s = size
    c = s / 2
    if name == "star":
        m = p.polygon_mask(s, s, p.star_points(c, c, s * 0.46, s * 0.14, n=4, rotation=0))
        img = p.glow(img, m, (255, 240, 160), s * 0.1, 200)
        p.fill(img, m, (255, 255, 230))
    elif name == "leaf":
        m = _leaf_mask(s, s, s * 0.12, s * 0.82, s * 0.9, -45)
        p.fill(img, m.grown(1), (30, 110, 30))
        p.fill(img, m, p.vertical_gradient(s, s, (170, 250, 110), (60, 170, 50)))
    elif name == "wood":
        m = p.polygon_mask(s, s, [(s * 0.1, s * 0.4), (s * 0.6, s * 0.1), (s * 0.92, s * 0.5), (s * 0.4, s * 0.9)])
        p.fill(img, m.grown(1), (80, 44, 16))
        p.fill(img, m, p.vertical_gradient(s, s, (220, 160, 96), (150, 92, 44)))
    elif name == "fire":
        m = p.drop_mask(s, s, c, c, s * 0.9)
        img = p.glow(img, m, (255, 120, 0), s * 0.1, 220)
        p.fill(img, m, p.vertical_gradient(s, s, (255, 240, 120), (255, 90, 20)))
    elif name == "diamond":
        _gem(img, c, c, s * 0.9)
    elif name == "gold":
        r = s * 0.42
        m = p.ellipse_mask(s, s, (c - r, c - r, c + r, c + r))
        p.glossy(img, m, "gold", outline=1)
        p.sparkle(img, c + r * 0.3, c - r * 0.3, s * 0.16)
    elif name == "stone":
        m = p.polygon_mask(s, s, [(s * 0.2, s * 0.2), (s * 0.7, s * 0.12), (s * 0.9, s * 0.6), (s * 0.5, s * 0.9), (s * 0.12, s * 0.66)])
        p.fill(img, m.grown(1), (60, 60, 72))
        p.fill(img, m, p.vertical_gradient(s, s, (210, 210, 220), (130, 130, 146)))
    else:
        raise KeyError("unknown spark %r" % name)
    return img


# ---------------------------------------------------------------- icons, buttons, panels, text

@look("icon")
def icon(emoji, size=64, disc=None, ring="white", count=1, caption=None, scale=0.68, angle=0.0):
    """A colour emoji (or a few of them) on an optional glossy disc, with an optional caption."""
    img = p.new(size, size)
    c = size / 2
    if disc:
        r = size * 0.46
        m = p.ellipse_mask(size, size, (c - r, c - r, c + r, c + r))
        if ring:
            p.fill(img, m, p.colour(ring)[0] if ring != "white" else (255, 255, 255))
            m = m.shrunk(size * 0.05)
        p.glossy(img, m, disc, outline=0)
    e = p.emoji(emoji, int(size * (scale if count == 1 else scale * 0.78)))
    if count == 1:
        p.paste_center(img, e, (c, c), angle)
    else:
        spread = size * 0.16
        for i in range(count):
            t = i - (count - 1) / 2
            p.paste_center(img, e, (c + t * spread, c - abs(t) * size * 0.05 + size * 0.04), -t * 12)
    if caption:
        p.draw_text(img, caption, (c, size * 0.84), int(size * 0.24), (255, 255, 255), max(2, size // 24), (60, 40, 20))
    return p.drop_shadow(img, (0, max(1, size // 40)), size / 40, 80)


@look("button")
def button(text="", width=160, height=64, colour="green", emoji=None, font_size=None):
    img = p.new(width, height)
    m = p.rounded_rect_mask(width, height, (2, 2, width - 2, height - 4), min(height * 0.4, 22))
    p.glossy(img, m, colour, outline=2.2)
    label = text
    if emoji:
        e = p.emoji(emoji, int(height * 0.56))
        ex = width * 0.5 if not label else height * 0.48 + 4
        p.paste_center(img, e, (ex, height * 0.47))
    if label:
        x0 = height * 0.9 if emoji else 10
        size = font_size or p.fit_font_size(label, width - x0 - 10, height * 0.5, int(height * 0.44), stroke=2)
        p.draw_text(img, label, ((x0 + width - 10) / 2, height * 0.46), size, (255, 255, 255), 2, p.colour(colour)[2])
    return img


@look("panel")
def panel(width=400, height=300, colour="white", title=None, text=None, border="dark", radius=None, alpha=245,
          font_size=None):
    """A dialog or board background: a rounded card with an optional title ribbon and centred text."""
    img = p.new(width, height)
    r = radius if radius is not None else min(28, min(width, height) * 0.2)
    m = p.rounded_rect_mask(width, height, (1.5, 1.5, width - 1.5, height - 1.5), r)
    base, light, dark = p.colour(colour)
    p.fill(img, m, p.rgba(p.colour(border)[0] if border else dark, alpha))
    inner = m.shrunk(3)
    top = (255, 255, 255) if colour == "white" else light
    bottom = (226, 232, 246) if colour == "white" else base
    p.fill(img, inner, p.vertical_gradient(width, height, p.rgba(top, alpha), p.rgba(bottom, alpha)))
    ink = p.colour("dark")[0] if colour in ("white", "yellow", "gold") else (255, 255, 255)
    y_text0 = 8
    if title:
        th = min(48, max(22, height * 0.2))
        ribbon = p.rounded_rect_mask(width, height, (width * 0.12, 6, width * 0.88, 6 + th), th * 0.45)
        p.glossy(img, ribbon, "orange" if colour != "orange" else "red", outline=1.5)
        size = p.fit_font_size(title, width * 0.7, th * 0.7, int(th * 0.62), stroke=2)
        p.draw_text(img, title, (width / 2, 6 + th / 2), size, (255, 255, 255), 2, (150, 60, 0))
        y_text0 = 12 + th
    if text:
        p.draw_paragraph(img, text, (14, y_text0, width - 14, height - 10), font_size or int(min(30, max(12, height * 0.22))), ink)
    return img


@look("nine_slice")
def nine_slice(width=60, height=50, colour="white", border="blue"):
    """A box meant to be stretched by its middle third (edit boxes)."""
    img = p.new(width, height)
    m = p.rounded_rect_mask(width, height, (1, 1, width - 1, height - 1), min(width, height) / 3.2)
    p.fill(img, m, p.colour(border)[0])
    p.fill(img, m.shrunk(3), p.vertical_gradient(width, height, (236, 240, 250), (255, 255, 255)))
    return img


@look("frame")
def frame(colour, size=110, thickness=7):
    """A coloured frame with a clear middle, marked with the colour's symbol at the bottom."""
    img = p.new(size, size)
    outer = p.rounded_rect_mask(size, size, (2, 2, size - 2, size - 2), size * 0.2)
    inner = outer.shrunk(thickness)
    p.glossy(img, outer.minus(inner), colour, outline=1.5, shade=False)
    colour_symbol(img, colour, size / 2, size - 11, 18, outline=1.2)
    return img


@look("slot_bg")
def slot_bg(colour, size=110):
    img = p.new(size, size)
    base, light, dark = p.colour(colour)
    m = p.rounded_rect_mask(size, size, (2, 2, size - 2, size - 2), size * 0.2)
    p.fill(img, m, p.radial_gradient(size, size, light, base, size / 2, size * 0.42, size * 0.7))
    p.fill(img, m.minus(m.shrunk(3)), p.rgba(dark, 150))
    # faint symbols in the corners
    for x, y in ((0.2, 0.2), (0.8, 0.2), (0.2, 0.8), (0.8, 0.8)):
        sm = symbol_mask(SYMBOL_OF[colour], size, size, x * size, y * size, size * 0.14)
        p.fill(img, sm, (255, 255, 255, 70))
    return img


@look("colour_badge")
def colour_badge(colour, size=48):
    img = p.new(size, size)
    c = size / 2
    r = size * 0.47
    m = p.ellipse_mask(size, size, (c - r, c - r, c + r, c + r))
    p.fill(img, m, p.colour(colour)[2])
    p.fill(img, m.shrunk(2), p.vertical_gradient(size, size, (255, 255, 255), (226, 230, 240)))
    colour_symbol(img, colour, c, c, size * 0.66, outline=1.2)
    return img


def _glyph_layers(ch, size, cell_w, cell_h, stroke):
    """The mask of a glyph and of its outline, centred in one cell."""
    body = Image.new("L", (cell_w, cell_h), 0)
    rim = Image.new("L", (cell_w, cell_h), 0)
    f = p.font(size)
    ref_w, ref_h, ref_box = p.text_size("0", size)
    tw, th, box = p.text_size(ch, size)
    x = round(cell_w / 2 - tw / 2 - box[0])
    y = round(cell_h / 2 - ref_h / 2 - ref_box[1])  # all glyphs share the digits' baseline
    ImageDraw.Draw(body).text((x, y), ch, font=f, fill=255)
    ImageDraw.Draw(rim).text((x, y), ch, font=f, fill=255, stroke_width=stroke, stroke_fill=255)
    return body, rim


@look("digits")
def digits(glyph_w=20, glyph_h=28, chars="0123456789", shown=None, top=(255, 255, 255), bottom=(255, 214, 90),
           stroke_colour=(90, 40, 0), stroke=2):
    """A digit atlas: glyphs of equal width side by side in one row, the first being chars[0].

    `shown` draws other characters in the cells (':' shown as '/', say) while keeping the order of `chars`."""
    shown = shown or chars
    if len(shown) != len(chars):
        raise ValueError("shown and chars differ in length")
    img = p.new(glyph_w * len(chars), glyph_h)
    gradient = p.vertical_gradient(glyph_w, glyph_h, top, bottom)
    # one size for every glyph, leaving each outline a clear column on both sides of its cell
    size = min(p.fit_font_size(ch, glyph_w - 2 * stroke - 4, glyph_h - 2 * stroke - 2, int(glyph_h * 1.1))
               for ch in shown if ch.strip())
    for i, ch in enumerate(shown):
        body, rim = _glyph_layers(ch, size, glyph_w, glyph_h, stroke)
        cell = p.new(glyph_w, glyph_h)
        outline = Image.new("RGBA", (glyph_w, glyph_h), p.rgba(stroke_colour))
        outline.putalpha(rim)
        cell.alpha_composite(outline)
        face = gradient.copy()
        face.putalpha(body)
        cell.alpha_composite(face)
        img.paste(cell, (i * glyph_w, 0))
    return img


@look("text")
def text_line(text, width=None, height=None, font_size=32, top=(255, 255, 255), bottom=None, stroke=3,
         stroke_colour=(60, 30, 90), emoji=None, shadow=True):
    """One line of outlined text (with an optional emoji before it); sized to fit unless a size is given."""
    bottom = bottom or top
    tw, th, box = p.text_size(text, font_size, stroke=stroke)
    e = p.emoji(emoji, int(font_size * 1.2)) if emoji else None
    ew = e.size[0] + 8 if e else 0
    w = width or int(tw + ew + 12)
    h = height or int(max(th, e.size[1] if e else 0) + 12)
    if width or height:
        font_size = p.fit_font_size(text, w - ew - 12, h - 10, font_size, stroke=stroke)
        tw, th, box = p.text_size(text, font_size, stroke=stroke)
    img = p.new(w, h)
    x0 = (w - tw - ew) / 2
    if e:
        p.paste_center(img, e, (x0 + e.size[0] / 2, h / 2))
    mask = Image.new("L", (w, h), 0)
    rim = Image.new("L", (w, h), 0)
    pos = (x0 + ew - box[0], h / 2 - th / 2 - box[1])
    ImageDraw.Draw(mask).text(pos, text, font=p.font(font_size), fill=255)
    ImageDraw.Draw(rim).text(pos, text, font=p.font(font_size), fill=255, stroke_width=stroke, stroke_fill=255)
    outline = Image.new("RGBA", (w, h), p.rgba(stroke_colour))
    outline.putalpha(rim)
    img.alpha_composite(outline)
    face = p.vertical_gradient(w, h, top, bottom)
    face.putalpha(mask)
    img.alpha_composite(face)
    return p.drop_shadow(img, (0, 2), 1.5, 100) if shadow else img


@look("logo")
def logo(text, width=300, height=120, emoji=None, colour="gold"):
    """A title for big moments: glowing outlined letters over a burst of light."""
    img = p.new(width, height)
    burst = p.polygon_mask(width, height, p.star_points(width / 2, height / 2, height * 0.62, height * 0.36, n=12))
    p.fill(img, burst, p.radial_gradient(width, height, (255, 250, 200, 230), (255, 200, 80, 0), radius=height * 0.62))
    words = text_line(text, width=int(width * 0.96), height=int(height * 0.62), font_size=int(height * 0.5),
                 top=(255, 255, 210), bottom=p.colour(colour)[0], stroke=4, stroke_colour=(120, 40, 10))
    p.paste_center(img, words, (width / 2, height / 2 + 4))
    for x, y, r in ((0.1, 0.22, 0.1), (0.88, 0.2, 0.08), (0.9, 0.8, 0.07), (0.12, 0.78, 0.06)):
        p.sparkle(img, width * x, height * y, height * r)
    if emoji:
        p.paste_center(img, p.emoji(emoji, int(height * 0.34)), (width / 2, height * 0.14))
    return img


@look("banner")
def banner(width=480, height=44, colour="dark", alpha=170):
    """A wide translucent strip that announcements scroll across."""
    img = p.new(width, height)
    base, light, dark = p.colour(colour)
    img.alpha_composite(p.vertical_gradient(width, height, p.rgba(light, alpha), p.rgba(dark, alpha)))
    d = ImageDraw.Draw(img)
    d.line(((0, 0), (width, 0)), fill=(255, 230, 140, 220), width=2)
    d.line(((0, height - 2), (width, height - 2)), fill=(255, 230, 140, 220), width=2)
    return img


@look("bar")
def bar(width=240, height=16, colour="green", track=False):
    """A progress bar's fill (or its empty track): a rounded glossy strip."""
    img = p.new(width, height)
    m = p.rounded_rect_mask(width, height, (0.5, 0.5, width - 0.5, height - 0.5), height / 2)
    if track:
        p.fill(img, m, (30, 30, 50, 160))
        p.fill(img, m.shrunk(2), (80, 80, 110, 140))
    else:
        p.glossy(img, m, colour, outline=1.2, shade=False)
    return img


@look("ring")
def ring(size=56, colour="white", thickness=4, dashed=True):
    img = p.new(size, size)
    c = size / 2
    r = size / 2 - 2
    m = p.ellipse_mask(size, size, (c - r, c - r, c + r, c + r))
    band = m.minus(m.shrunk(thickness))
    if dashed:
        gaps = p.Mask(size, size)
        d = gaps.draw()
        k = p.SS
        for i in range(12):
            d.pieslice((0, 0, size * k, size * k), i * 30 + 20, i * 30 + 30, fill=255)
        band = band.minus(gaps)
    p.fill(img, band.grown(1), (60, 60, 90, 140))
    p.fill(img, band, p.rgba(p.colour(colour)[0]))
    p.fill(img, m.shrunk(thickness + 1), (255, 255, 255, 40))
    return img


@look("dot")
def dot(size=28, colour="red", mark="!"):
    img = p.new(size, size)
    c = size / 2
    r = size / 2 - 1.5
    m = p.ellipse_mask(size, size, (c - r, c - r, c + r, c + r))
    p.fill(img, m, (255, 255, 255))
    p.glossy(img, m.shrunk(2), colour, outline=0)
    if mark:
        p.draw_text(img, mark, (c, c), int(size * 0.62), (255, 255, 255))
    return img


@look("bubble")
def bubble(text, width=340, height=110, tail="left"):
    """A speech bubble for the tutorial."""
    img = p.new(width, height)
    body_h = height - 16
    m = p.rounded_rect_mask(width, height, (2, 2, width - 2, body_h), 22)
    tx = width * (0.2 if tail == "left" else 0.8)
    m = m.union(p.polygon_mask(width, height, [(tx - 12, body_h - 4), (tx + 12, body_h - 4), (tx - 4 if tail == "left" else tx + 4, height - 1)]))
    p.fill(img, m.grown(2), (60, 90, 160))
    p.fill(img, m, p.vertical_gradient(width, height, (255, 255, 255), (232, 240, 255)))
    p.draw_paragraph(img, text, (16, 8, width - 16, body_h - 6), 24, (40, 50, 90))
    return p.drop_shadow(img, (0, 2), 2, 90)


# ---------------------------------------------------------------- pets

@look("pet")
def pet(emoji, colour, style="portrait", size=None):
    """A zodiac pet: `portrait` on a disc of its colour, `slot` on its own, `body` for its armature."""
    if style == "portrait":
        size = size or 140
        img = p.new(size, size)
        c = size / 2
        r = size * 0.46
        m = p.ellipse_mask(size, size, (c - r, c - r, c + r, c + r))
        p.fill(img, m, (255, 255, 255))
        inner = m.shrunk(size * 0.04)
        base, light, dark = p.colour(colour)
        p.fill(img, inner, p.radial_gradient(size, size, light, base, c, c * 0.8, r * 1.1))
        animal = p.drop_shadow(p.emoji(emoji, int(size * 0.66)), (0, 3), 2.5, 90)
        p.paste_center(img, animal, (c, c + size * 0.02))
        colour_symbol(img, colour, size * 0.82, size * 0.82, size * 0.2, outline=1.5)
        return img
    size = size or 96
    img = p.new(size, size)
    animal = p.emoji(emoji, int(size * 0.9))
    p.paste_center(img, animal, (size / 2, size / 2))
    img = p.drop_shadow(img, (0, 2), 2, 90)
    if style == "happy":
        for x, y, r in ((0.12, 0.18, 0.09), (0.88, 0.14, 0.07), (0.9, 0.7, 0.06)):
            p.sparkle(img, size * x, size * y, size * r, 255, (255, 240, 120))
    elif style == "skill":
        base = p.colour(colour)[1]
        a = img.getchannel("A")
        m = p.Mask(size, size, a.resize((size * p.SS, size * p.SS)))
        img = p.glow(img, m, base, size * 0.06, 255)
    return img


@look("silhouette")
def silhouette(emoji="🐾", size=96):
    """The shape shown in an empty pet slot."""
    img = p.new(size, size)
    shape = p.emoji(emoji, int(size * 0.7))
    dark = Image.new("RGBA", shape.size, (40, 44, 70, 0))
    dark.putalpha(shape.getchannel("A").point(lambda v: v * 110 // 255))
    p.paste_center(img, dark, (size / 2, size / 2))
    p.draw_text(img, "?", (size / 2, size / 2 + 2), int(size * 0.4), (255, 255, 255), 3, (60, 64, 100))
    return img


@look("skill")
def skill(symbol, colour, size=56):
    """A pet's skill icon: a disc of the pet's colour with the skill's sign on it."""
    img = p.new(size, size)
    c = size / 2
    r = size * 0.47
    m = p.ellipse_mask(size, size, (c - r, c - r, c + r, c + r))
    p.fill(img, m, (255, 255, 255))
    p.glossy(img, m.shrunk(size * 0.06), colour, outline=0)
    w = size
    if symbol in ("row", "column", "square"):
        if symbol == "square":
            sq = p.rounded_rect_mask(w, w, (c - r * 0.5, c - r * 0.5, c + r * 0.5, c + r * 0.5), 3)
            shape = sq.minus(sq.shrunk(size * 0.07))
            shape = shape.union(p.ellipse_mask(w, w, (c - 3, c - 3, c + 3, c + 3)))
        else:
            L, t, hw = r * 0.72, size * 0.055, size * 0.14
            arrow = [(c - L, c), (c - L + hw, c - hw), (c - L + hw, c - t), (c + L - hw, c - t), (c + L - hw, c - hw),
                     (c + L, c), (c + L - hw, c + hw), (c + L - hw, c + t), (c - L + hw, c + t), (c - L + hw, c + hw)]
            if symbol == "column":
                arrow = [(c + (y - c), c + (x - c)) for x, y in arrow]
            shape = p.polygon_mask(w, w, arrow)
        p.fill(img, shape.grown(1.2), p.colour(colour)[2])
        p.fill(img, shape, (255, 255, 255))
    else:
        p.paste_center(img, p.emoji(symbol, int(size * 0.56)), (c, c))
    return img


# ---------------------------------------------------------------- props of the meta game

@look("chest")
def chest(open=False, size=110):
    img = p.new(size, size)
    s = size
    box = p.rounded_rect_mask(s, s, (s * 0.12, s * 0.46, s * 0.88, s * 0.88), s * 0.06)
    if open:
        lid = p.polygon_mask(s, s, [(s * 0.14, s * 0.44), (s * 0.22, s * 0.12), (s * 0.86, s * 0.18), (s * 0.86, s * 0.44)])
        inside = p.rounded_rect_mask(s, s, (s * 0.16, s * 0.38, s * 0.84, s * 0.52), s * 0.04)
        glow_m = p.ellipse_mask(s, s, (s * 0.1, s * 0.12, s * 0.9, s * 0.62))
        img = p.glow(img, glow_m, (255, 230, 120), s * 0.1, 220)
        p.fill(img, lid.grown(2), (80, 40, 10))
        p.fill(img, lid, p.vertical_gradient(s, s, (170, 100, 40), (120, 66, 24)))
        p.fill(img, inside, (255, 226, 110))
        for x in (0.34, 0.5, 0.66):
            coin = p.ellipse_mask(s, s, (s * (x - 0.08), s * 0.34, s * (x + 0.08), s * 0.46))
            p.glossy(img, coin, "gold", outline=1)
    else:
        lid = p.rounded_rect_mask(s, s, (s * 0.1, s * 0.22, s * 0.9, s * 0.5), s * 0.16)
        p.fill(img, lid.grown(2), (80, 40, 10))
        p.fill(img, lid, p.vertical_gradient(s, s, (200, 126, 56), (140, 80, 30)))
    p.fill(img, box.grown(2), (80, 40, 10))
    p.fill(img, box, p.vertical_gradient(s, s, (190, 116, 50), (120, 66, 24)))
    for x0 in (0.24, 0.68):
        band = p.rounded_rect_mask(s, s, (s * x0, s * 0.46, s * (x0 + 0.08), s * 0.88), 1)
        p.fill(img, band, p.vertical_gradient(s, s, (255, 236, 140), (220, 150, 20)))
    lock = p.rounded_rect_mask(s, s, (s * 0.43, s * 0.48, s * 0.57, s * 0.64), s * 0.03)
    p.fill(img, lock.grown(1.5), (120, 70, 0))
    p.fill(img, lock, (255, 216, 80))
    if open:
        for x, y, r in ((0.3, 0.12, 0.07), (0.7, 0.08, 0.06), (0.52, 0.02 + 0.05, 0.05)):
            p.sparkle(img, s * x, s * y, s * r)
    return img


@look("red_package")
def red_package(open=False, size=72):
    img = p.new(size, size)
    s = size
    body = p.rounded_rect_mask(s, s, (s * 0.2, s * 0.14, s * 0.8, s * 0.92), s * 0.08)
    p.fill(img, body.grown(1.5), (120, 0, 10))
    p.fill(img, body, p.vertical_gradient(s, s, (250, 70, 60), (196, 20, 30)))
    flap = p.ellipse_mask(s, s, (s * 0.1, -s * 0.2, s * 0.9, s * 0.42)).intersect(body)
    if open:
        flap_open = p.ellipse_mask(s, s, (s * 0.1, -s * 0.02, s * 0.9, s * 0.3))
        img = p.glow(img, p.ellipse_mask(s, s, (s * 0.3, 0, s * 0.7, s * 0.3)), (255, 230, 120), s * 0.08, 255)
        p.fill(img, flap_open.minus(body.shrunk(0)), (226, 40, 40))
        coin = p.ellipse_mask(s, s, (s * 0.36, s * 0.04, s * 0.64, s * 0.32))
        p.glossy(img, coin, "gold", outline=1)
        p.draw_text(img, "$", (s * 0.5, s * 0.18), int(s * 0.2), (200, 120, 0))
    else:
        p.fill(img, flap.grown(1.2).minus(flap), (255, 210, 90))
        p.fill(img, flap, p.vertical_gradient(s, s, (200, 30, 36), (170, 16, 26)))
        for x, y in ((0.32, 0.7), (0.68, 0.7), (0.5, 0.82)):
            p.sparkle(img, s * x, s * y, s * 0.05, 200, (255, 220, 110))
    seal = p.ellipse_mask(s, s, (s * 0.4, s * 0.32, s * 0.6, s * 0.52))
    p.glossy(img, seal, "gold", outline=1)
    return img


@look("finger")
def finger(pressed=False, size=80):
    """The tutorial's pointing hand; its tip sits at the top left of the picture."""
    img = p.new(size, size)
    hand = p.emoji("👆", int(size * (0.74 if pressed else 0.8)))
    hand = hand.rotate(35, resample=Image.BICUBIC, expand=True)
    off = size * (0.06 if pressed else 0.1)
    p.paste_center(img, hand, (size / 2 + off, size / 2 + off))
    if pressed:
        ring_m = p.ellipse_mask(size, size, (0, 0, size * 0.34, size * 0.34))
        p.fill(img, ring_m.minus(ring_m.shrunk(2.5)), (255, 255, 255, 220))
    return img


@look("thief")
def thief(caught=False, size=480):
    """The thief who sneaks across the panels (drawn big: screens show it scaled down)."""
    img = p.new(size, size)
    c = size / 2
    r = size * 0.46
    glow_m = p.ellipse_mask(size, size, (c - r, c - r, c + r, c + r))
    p.fill(img, glow_m, p.radial_gradient(size, size, (255, 255, 255, 150), (255, 255, 255, 0), radius=r))
    p.paste_center(img, p.emoji("😵" if caught else "🥷", int(size * 0.62)), (c - size * 0.06, c - size * 0.04))
    p.paste_center(img, p.emoji("💰", int(size * 0.36)), (c + size * 0.26, c + size * 0.26), -12 if not caught else 20)
    if caught:
        for i in range(5):
            a = math.radians(-90 + i * 72)
            p.sparkle(img, c - size * 0.06 + math.cos(a) * size * 0.34, c - size * 0.3 + math.sin(a) * size * 0.08,
                      size * 0.05, 255, (255, 230, 80))
    return img


@look("scenery")
def scenery(shape, width=200, height=120):
    """Soft background pieces that drift behind the main menu."""
    img = p.new(width, height)
    if shape == "cloud":
        m = p.Mask(width, height)
        for x, y, r in ((0.3, 0.6, 0.25), (0.5, 0.42, 0.3), (0.72, 0.58, 0.24), (0.5, 0.66, 0.26)):
            m = m.union(p.ellipse_mask(width, height, (width * x - height * r * 1.3, height * y - height * r,
                                                        width * x + height * r * 1.3, height * y + height * r)))
        p.fill(img, m.grown(2), (190, 210, 255, 160))
        p.fill(img, m, p.vertical_gradient(width, height, (255, 255, 255, 235), (220, 232, 255, 235)))
    elif shape == "moon":
        r = min(width, height) * 0.45
        c = (width / 2, height / 2)
        disc = p.ellipse_mask(width, height, (c[0] - r, c[1] - r, c[0] + r, c[1] + r))
        bite = p.ellipse_mask(width, height, (c[0] - r * 0.45, c[1] - r * 1.1, c[0] + r * 1.45, c[1] + r * 0.8))
        m = disc.minus(bite)
        img = p.glow(img, m, (255, 240, 170), r * 0.15, 180)
        p.fill(img, m, p.vertical_gradient(width, height, (255, 250, 200), (255, 210, 90)))
    elif shape == "star":
        r = min(width, height) * 0.46
        m = p.rounded_star_mask(width, height, width / 2, height / 2 + r * 0.06, r, r * 0.48, round_px=r * 0.08)
        img = p.glow(img, m, (255, 230, 120), r * 0.12, 200)
        p.glossy(img, m, "yellow", outline=2)
    elif shape == "planet":
        r = min(width, height) * 0.34
        c = (width / 2, height / 2)
        disc = p.ellipse_mask(width, height, (c[0] - r, c[1] - r, c[0] + r, c[1] + r))
        p.glossy(img, disc, "pink", outline=2)
        ring_outer = p.ellipse_mask(width, height, (c[0] - r * 1.7, c[1] - r * 0.45, c[0] + r * 1.7, c[1] + r * 0.45))
        ring_inner = p.ellipse_mask(width, height, (c[0] - r * 1.35, c[1] - r * 0.28, c[0] + r * 1.35, c[1] + r * 0.28))
        front = p.rounded_rect_mask(width, height, (0, c[1], width, height), 0)
        band = ring_outer.minus(ring_inner)
        p.fill(img, band.minus(front).minus(disc), (255, 220, 140, 220))
        p.fill(img, band.intersect(front), (255, 220, 140, 240))
    else:
        raise KeyError("unknown scenery %r" % shape)
    return img


@look("burst")
def burst(frame, frames=6, size=96):
    """One frame of the board's explosion: a white-hot flash that grows into a ring of fire and fades."""
    img = p.new(size, size)
    t = frame / max(1, frames - 1)
    c = size / 2
    r = size * (0.16 + 0.3 * t)
    alpha = int(255 * (1 - t * 0.7))
    flame = p.polygon_mask(size, size, p.star_points(c, c, r * 1.3, r * 0.9, n=10, rotation=frame * 9))
    flame = flame.union(p.ellipse_mask(size, size, (c - r, c - r, c + r, c + r)))
    if t > 0.2:
        # the middle burns out, leaving a ring
        hole_r = r * 0.75 * (t - 0.2) / 0.8
        flame = flame.minus(p.ellipse_mask(size, size, (c - hole_r, c - hole_r, c + hole_r, c + hole_r)))
    img = p.glow(img, flame, (255, 150, 30), size * 0.05, alpha)
    p.fill(img, flame, p.radial_gradient(size, size, (255, 255, 230, alpha), (255, 120, 20, alpha), radius=r * 1.3))
    for i in range(8):
        ang = math.radians(i * 45 + frame * 11)
        d = r * (1.2 + 0.2 * (i % 2))
        p.sparkle(img, c + math.cos(ang) * d, c + math.sin(ang) * d, size * 0.05 * (1 - t * 0.4), alpha, (255, 240, 160))
    return img


@look("flash")
def flash(colour="white", size=64, shape="ring"):
    """Frames of the birth animations: a soft ring, a glint or a puff of leaves."""
    img = p.new(size, size)
    c = size / 2
    rgb = p.colour(colour)[1] if colour != "white" else (255, 255, 255)
    if shape == "ring":
        r = size * 0.44
        m = p.ellipse_mask(size, size, (c - r, c - r, c + r, c + r))
        band = m.minus(m.shrunk(size * 0.08))
        img = p.glow(img, band, rgb, size * 0.04, 220)
        p.fill(img, band, p.rgba(rgb, 230))
    elif shape == "glint":
        m = p.polygon_mask(size, size, p.star_points(c, c, size * 0.48, size * 0.07, n=4, rotation=0))
        img = p.glow(img, m, rgb, size * 0.06, 230)
        p.fill(img, m, p.rgba(rgb, 255))
        p.sparkle(img, c, c, size * 0.2)
    elif shape == "leaves":
        for i in range(5):
            ang = i * 72 - 90
            a = math.radians(ang)
            leaf = _leaf_mask(size, size, c + math.cos(a) * size * 0.08, c + math.sin(a) * size * 0.08, size * 0.34, ang)
            p.fill(img, leaf.grown(1), (30, 110, 30))
            p.fill(img, leaf, (120, 220, 90))
    elif shape == "smoke":
        for x, y, r in ((0.35, 0.55, 0.2), (0.6, 0.45, 0.24), (0.5, 0.65, 0.18)):
            m = p.ellipse_mask(size, size, (size * (x - r), size * (y - r), size * (x + r), size * (y + r)))
            p.fill(img, m, (230, 230, 236, 200))
        img = img.filter(ImageFilter.GaussianBlur(1.2))
    else:
        raise KeyError("unknown flash %r" % shape)
    return img


@look("generic")
def generic(caption, width=120, height=60, colour="teal"):
    """The stand-in for a picture nobody has described yet: a clean rounded card with its name."""
    img = p.new(width, height)
    r = min(width, height) * 0.22
    m = p.rounded_rect_mask(width, height, (1.5, 1.5, width - 1.5, height - 1.5), r)
    p.glossy(img, m, colour, outline=1.5, gloss=min(width, height) >= 24)
    if caption and min(width, height) >= 14:
        size = p.fit_font_size(caption, width - 12, height * 0.6, max(10, int(min(height * 0.42, 40))), stroke=2)
        p.draw_text(img, caption, (width / 2, height / 2), size, (255, 255, 255), 2 if size > 12 else 1, p.colour(colour)[2])
    return img


@look("package")
def package(title, emoji, colour="orange", width=260, height=160, count=1):
    """A gift package's picture: its goods over a burst of light, and its name on a ribbon."""
    img = p.new(width, height)
    base, light, dark = p.colour(colour)
    m = p.rounded_rect_mask(width, height, (2, 2, width - 2, height - 2), 22)
    p.fill(img, m, dark)
    p.fill(img, m.shrunk(3), p.radial_gradient(width, height, light, base, width / 2, height * 0.4, width * 0.6))
    rays = p.polygon_mask(width, height, p.star_points(width / 2, height * 0.42, height * 0.6, height * 0.2, n=10))
    p.fill(img, rays.intersect(m.shrunk(3)), (255, 255, 255, 60))
    e = p.emoji(emoji, int(height * (0.56 if count == 1 else 0.44)))
    if count == 1:
        p.paste_center(img, p.drop_shadow(e, (0, 3), 2, 90), (width / 2, height * 0.4))
    else:
        for i in range(count):
            t = i - (count - 1) / 2
            p.paste_center(img, p.drop_shadow(e, (0, 3), 2, 90), (width / 2 + t * height * 0.34, height * 0.42 - abs(t) * 6), -t * 10)
    rh = height * 0.26
    ribbon = p.rounded_rect_mask(width, height, (width * 0.08, height - rh - 8, width * 0.92, height - 8), rh * 0.45)
    p.glossy(img, ribbon, "red" if colour != "red" else "orange", outline=1.5)
    size = p.fit_font_size(title, width * 0.78, rh * 0.74, int(rh * 0.66), stroke=2)
    p.draw_text(img, title, (width / 2, height - 8 - rh / 2), size, (255, 255, 255), 2, (110, 10, 20))
    return img


@look("board")
def board(size=448, rim=8):
    """The board's frame: a translucent well with a soft rim, the cell tiles sit on it."""
    img = p.new(size, size)
    outer = p.rounded_rect_mask(size, size, (1, 1, size - 1, size - 1), rim * 2.5)
    inner = p.rounded_rect_mask(size, size, (rim, rim, size - rim, size - rim), rim * 1.2)
    p.fill(img, outer, p.vertical_gradient(size, size, (255, 255, 255, 200), (200, 214, 255, 200)))
    p.fill(img, outer.shrunk(2), p.vertical_gradient(size, size, (120, 150, 230, 220), (80, 100, 190, 220)))
    p.fill(img, inner, p.vertical_gradient(size, size, (24, 30, 80, 170), (40, 50, 110, 170)))
    return img
