# Drawing helpers shared by every look: smooth shapes, gradients, glossy fills, outlined text and colour emoji.
#
# Shapes are drawn on a canvas four times the final size and scaled down, which gives clean
# anti-aliased edges with Pillow's plain polygon and ellipse drawing. Text and emoji are placed on
# the final-size picture (FreeType already smooths them).
import math
from functools import lru_cache

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor of shape masks

FONT_BOLD = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
FONT_REGULAR = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
FONT_EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_NATIVE_SIZE = 109  # the only size the colour bitmaps exist in

# Colour ids as the tables use them: 0 none, 1 red, 2 yellow, 3 blue, 4 green, 5 purple.
COLOUR_NAMES = ["none", "red", "yellow", "blue", "green", "purple"]

# name -> (base, light, dark)
PALETTE = {
    "none": ((176, 180, 196), (232, 234, 242), (92, 96, 112)),
    "red": ((236, 62, 76), (255, 150, 140), (136, 18, 40)),
    "yellow": ((255, 198, 36), (255, 242, 150), (168, 104, 0)),
    "blue": ((46, 138, 240), (140, 210, 255), (16, 58, 148)),
    "green": ((66, 190, 72), (170, 244, 128), (16, 100, 34)),
    "purple": ((158, 78, 222), (214, 166, 255), (76, 26, 128)),
    "orange": ((255, 140, 40), (255, 210, 140), (160, 70, 0)),
    "pink": ((255, 110, 170), (255, 190, 220), (160, 30, 90)),
    "teal": ((30, 190, 180), (150, 240, 230), (0, 100, 100)),
    "brown": ((160, 104, 56), (214, 168, 112), (84, 48, 20)),
    "grey": ((150, 156, 170), (214, 218, 228), (70, 74, 88)),
    "gold": ((250, 196, 40), (255, 240, 160), (156, 96, 0)),
    "white": ((250, 250, 252), (255, 255, 255), (150, 156, 170)),
    "dark": ((52, 58, 92), (96, 104, 150), (20, 22, 40)),
}


def colour(name):
    """(base, light, dark) of a palette name, or of an (r, g, b) tuple."""
    if isinstance(name, tuple):
        base = name
        light = tuple(min(255, int(c + (255 - c) * 0.55)) for c in base)
        dark = tuple(int(c * 0.5) for c in base)
        return base, light, dark
    return PALETTE[name]


def rgba(rgb, a=255):
    return (rgb[0], rgb[1], rgb[2], a)


# ---------------------------------------------------------------- masks (drawn at SS × size)

class Mask:
    """A shape mask at SS times the final size, with the helpers to grow, shrink and combine it."""

    def __init__(self, w, h, image=None):
        self.w, self.h = w, h
        self.image = image if image is not None else Image.new("L", (w * SS, h * SS), 0)

    def draw(self):
        return ImageDraw.Draw(self.image)

    def copy(self):
        return Mask(self.w, self.h, self.image.copy())

    # Growing and shrinking use a box blur and a threshold: as exact as a true dilation for these
    # smooth shapes, and its cost does not depend on the distance (min/max filters were far too slow).
    def grown(self, px):
        if px <= 0:
            return self.copy()
        blurred = self.image.filter(ImageFilter.BoxBlur(px * SS * 1.06))
        return Mask(self.w, self.h, blurred.point(lambda v: 255 if v > 6 else 0))

    def shrunk(self, px):
        if px <= 0:
            return self.copy()
        blurred = self.image.filter(ImageFilter.BoxBlur(px * SS * 1.06))
        return Mask(self.w, self.h, blurred.point(lambda v: 255 if v > 249 else 0))

    def minus(self, other):
        return Mask(self.w, self.h, ImageChops.subtract(self.image, other.image))

    def intersect(self, other):
        return Mask(self.w, self.h, ImageChops.multiply(self.image, other.image))

    def union(self, other):
        return Mask(self.w, self.h, ImageChops.lighter(self.image, other.image))

    def final(self):
        """The mask at the final size."""
        return self.image.resize((self.w, self.h), Image.LANCZOS)


def _s(v):
    return v * SS


def pts(points):
    return [(_s(x), _s(y)) for x, y in points]


def ellipse_mask(w, h, box):
    m = Mask(w, h)
    x0, y0, x1, y1 = box
    m.draw().ellipse((_s(x0), _s(y0), _s(x1), _s(y1)), fill=255)
    return m


def polygon_mask(w, h, points):
    m = Mask(w, h)
    m.draw().polygon(pts(points), fill=255)
    return m


def rounded_rect_mask(w, h, box, radius):
    m = Mask(w, h)
    x0, y0, x1, y1 = box
    m.draw().rounded_rectangle((_s(x0), _s(y0), _s(x1), _s(y1)), radius=_s(radius), fill=255)
    return m


def star_points(cx, cy, r_out, r_in, n=5, rotation=-90.0):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def rounded_star_mask(w, h, cx, cy, r_out, r_in, n=5, round_px=2.0, rotation=-90.0):
    """A star whose tips are softened by shrinking then growing the mask."""
    m = polygon_mask(w, h, star_points(cx, cy, r_out + round_px, r_in + round_px, n, rotation))
    return m.shrunk(round_px).grown(round_px * 0.6)


def heart_mask(w, h, cx, cy, size):
    pts_ = []
    for i in range(120):
        t = 2 * math.pi * i / 120
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts_.append((cx + x * size / 34.0, cy - y * size / 34.0 - size * 0.03))
    return polygon_mask(w, h, pts_)


def drop_mask(w, h, cx, cy, size):
    """A water drop: a circle with a pointed top."""
    r = size * 0.34
    ccy = cy + size * 0.14
    m = ellipse_mask(w, h, (cx - r, ccy - r, cx + r, ccy + r))
    tip = (cx, cy - size * 0.47)
    a = math.asin(r / (ccy - tip[1]))
    # tangent points of the lines from the tip to the circle
    left = (cx - r * math.cos(a), ccy - r * math.sin(a))
    right = (cx + r * math.cos(a), ccy - r * math.sin(a))
    return m.union(polygon_mask(w, h, [tip, right, (cx, ccy), left]))


def clover_mask(w, h, cx, cy, size):
    """Four round leaves around the centre and a short stem."""
    r = size * 0.205
    d = size * 0.2
    m = Mask(w, h)
    dr = m.draw()
    for ox, oy in ((0, -d), (d, 0), (0, d), (-d, 0)):
        dr.ellipse((_s(cx + ox - r), _s(cy + oy - r), _s(cx + ox + r), _s(cy + oy + r)), fill=255)
    dr.ellipse((_s(cx - r), _s(cy - r), _s(cx + r), _s(cy + r)), fill=255)
    dr.line((_s(cx), _s(cy), _s(cx + size * 0.2), _s(cy + size * 0.46)), fill=255, width=int(_s(size * 0.09)))
    return m


def gem_mask(w, h, cx, cy, size):
    """A cut gem seen from the front: flat top, pointed bottom."""
    s = size
    return polygon_mask(w, h, [(cx - s * 0.28, cy - s * 0.36), (cx + s * 0.28, cy - s * 0.36), (cx + s * 0.48, cy - s * 0.1),
                               (cx, cy + s * 0.46), (cx - s * 0.48, cy - s * 0.1)])


# ---------------------------------------------------------------- filling

def vertical_gradient(w, h, top, bottom):
    """An RGBA picture w × h fading from `top` to `bottom` (RGB or RGBA tuples)."""
    top = rgba(top) if len(top) == 3 else top
    bottom = rgba(bottom) if len(bottom) == 3 else bottom
    column = Image.new("RGBA", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        column.putpixel((0, y), tuple(int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(4)))
    return column.resize((w, h), Image.NEAREST)


def radial_gradient(w, h, inner, outer, cx=None, cy=None, radius=None):
    cx = w / 2 if cx is None else cx
    cy = h / 2 if cy is None else cy
    radius = radius or max(w, h) / 2
    inner = rgba(inner) if len(inner) == 3 else inner
    outer = rgba(outer) if len(outer) == 3 else outer
    # a small radial ramp scaled up keeps this fast
    n = 64
    small = Image.new("RGBA", (n, n))
    px = small.load()
    for y in range(n):
        for x in range(n):
            dx = (x + 0.5) / n * w - cx
            dy = (y + 0.5) / n * h - cy
            t = min(1.0, math.hypot(dx, dy) / radius)
            px[x, y] = tuple(int(round(inner[i] + (outer[i] - inner[i]) * t)) for i in range(4))
    return small.resize((w, h), Image.BILINEAR)


def fill(img, mask, paint):
    """Paints `paint` (a colour tuple or an RGBA picture of img's size) into img through `mask`."""
    m = mask.final() if isinstance(mask, Mask) else mask
    if isinstance(paint, tuple):
        paint = Image.new("RGBA", img.size, rgba(paint) if len(paint) == 3 else paint)
    layer = paint.copy()
    # keep the paint's own alpha inside the mask
    layer.putalpha(ImageChops.multiply(paint.getchannel("A"), m))
    img.alpha_composite(layer)
    return img


def glossy(img, mask, name, outline=2.0, gloss=True, shade=True):
    """The house style of a solid object: dark rim, top-lit gradient body, soft shine at the top."""
    base, light, dark = colour(name)
    w, h = img.size
    if outline > 0:
        fill(img, mask.grown(outline), dark)
    fill(img, mask, vertical_gradient(w, h, light, base))
    if shade:
        # a darker band along the lower edge gives the body some volume
        inner = mask.shrunk(max(1.5, min(w, h) * 0.06))
        lower = mask.minus(_shifted(inner, 0, -min(w, h) * 0.05))
        fill(img, lower, rgba(dark, 90))
    if gloss:
        add_shine(img, mask)
    return img


def _shifted(mask, dx, dy):
    moved = Image.new("L", mask.image.size, 0)
    moved.paste(mask.image, (int(_s(dx)), int(_s(dy))))
    return Mask(mask.w, mask.h, moved)


def add_shine(img, mask, strength=150):
    """A white highlight across the upper part of the shape."""
    w, h = img.size
    bbox = mask.image.getbbox()
    if not bbox:
        return img
    x0, y0, x1, y1 = [v / SS for v in bbox]
    bw, bh = x1 - x0, y1 - y0
    shine = ellipse_mask(w, h, (x0 + bw * 0.16, y0 + bh * 0.06, x1 - bw * 0.16, y0 + bh * 0.5))
    shine = shine.intersect(mask.shrunk(max(1.0, min(bw, bh) * 0.07)))
    fill(img, shine, vertical_gradient(w, h, (255, 255, 255, strength), (255, 255, 255, 0)))
    return img


def sparkle(img, cx, cy, r, alpha=230, colour_=(255, 255, 255)):
    """A four-point twinkle."""
    w, h = img.size
    m = polygon_mask(w, h, star_points(cx, cy, r, r * 0.28, n=4, rotation=0))
    fill(img, m, rgba(colour_, alpha))
    return img


def glow(img, mask, rgb, radius, alpha=200):
    """A soft halo around the mask, under what is already drawn."""
    m = mask.final().filter(ImageFilter.GaussianBlur(radius))
    m = m.point(lambda v: min(255, int(v * 1.6)))
    layer = Image.new("RGBA", img.size, rgba(rgb, 0))
    layer.putalpha(m.point(lambda v: v * alpha // 255))
    return Image.alpha_composite(layer, img)


def drop_shadow(img, offset=(0, 2), radius=2.0, alpha=90):
    """The picture over a soft shadow of itself (stays inside the same size)."""
    a = img.getchannel("A")
    shadow = Image.new("RGBA", img.size, (0, 0, 0, 0))
    sh_alpha = Image.new("L", img.size, 0)
    sh_alpha.paste(a, offset)
    sh_alpha = sh_alpha.filter(ImageFilter.GaussianBlur(radius)).point(lambda v: v * alpha // 255)
    shadow.putalpha(sh_alpha)
    return Image.alpha_composite(shadow, img)


# ---------------------------------------------------------------- text and emoji

@lru_cache(maxsize=64)
def font(size, bold=True):
    return ImageFont.truetype(FONT_BOLD if bold else FONT_REGULAR, size)


def text_size(text, size, bold=True, stroke=0):
    box = ImageDraw.Draw(Image.new("RGBA", (1, 1))).textbbox((0, 0), text, font=font(size, bold), stroke_width=stroke)
    return box[2] - box[0], box[3] - box[1], box


def fit_font_size(text, max_w, max_h, start, bold=True, stroke=0):
    size = start
    while size > 8:
        tw, th, _ = text_size(text, size, bold, stroke)
        if tw <= max_w and th <= max_h:
            break
        size -= 1
    return size


def draw_text(img, text, center, size, fill_=(255, 255, 255), stroke=0, stroke_fill=(0, 0, 0), bold=True):
    """Draws one line of text centred on `center`."""
    d = ImageDraw.Draw(img)
    tw, th, box = text_size(text, size, bold, stroke)
    x = center[0] - tw / 2 - box[0]
    y = center[1] - th / 2 - box[1]
    d.text((x, y), text, font=font(size, bold), fill=rgba(fill_) if len(fill_) == 3 else fill_,
           stroke_width=stroke, stroke_fill=rgba(stroke_fill) if len(stroke_fill) == 3 else stroke_fill)
    return img


def wrap_lines(text, max_w, size, bold=True):
    words = text.split()
    lines, line = [], ""
    for word in words:
        candidate = (line + " " + word).strip()
        if text_size(candidate, size, bold)[0] <= max_w or not line:
            line = candidate
        else:
            lines.append(line)
            line = word
    if line:
        lines.append(line)
    return lines


def draw_paragraph(img, text, box, size, fill_=(40, 40, 60), bold=True, stroke=0, stroke_fill=(0, 0, 0)):
    """Wraps `text` into `box` (x0, y0, x1, y1), shrinking the font until it fits, centred both ways."""
    x0, y0, x1, y1 = box
    while True:
        lines = wrap_lines(text, x1 - x0, size, bold)
        line_h = int(size * 1.18)
        if (line_h * len(lines) <= y1 - y0 and all(text_size(l, size, bold)[0] <= x1 - x0 for l in lines)) or size <= 9:
            break
        size -= 1
    total = line_h * len(lines)
    y = (y0 + y1) / 2 - total / 2 + line_h / 2
    for line in lines:
        draw_text(img, line, ((x0 + x1) / 2, y), size, fill_, stroke, stroke_fill, bold)
        y += line_h
    return img


@lru_cache(maxsize=256)
def _emoji_native(ch):
    f = ImageFont.truetype(FONT_EMOJI, EMOJI_NATIVE_SIZE, layout_engine=ImageFont.Layout.BASIC)
    canvas = Image.new("RGBA", (EMOJI_NATIVE_SIZE * 2 * max(1, len(ch)), EMOJI_NATIVE_SIZE * 2), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((8, 8), ch, font=f, embedded_color=True)
    box = canvas.getbbox()
    if not box:
        raise ValueError("the emoji font has no picture for %r" % ch)
    return canvas.crop(box)


def emoji(ch, size):
    """The colour emoji `ch` scaled to fit a size × size box (aspect kept), as an RGBA picture."""
    native = _emoji_native(ch)
    w, h = native.size
    k = size / max(w, h)
    return native.resize((max(1, round(w * k)), max(1, round(h * k))), Image.LANCZOS)


def paste_center(img, piece, center, angle=0.0):
    if angle:
        piece = piece.rotate(angle, resample=Image.BICUBIC, expand=True)
    x = int(round(center[0] - piece.size[0] / 2))
    y = int(round(center[1] - piece.size[1] / 2))
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    layer.paste(piece, (x, y), piece)
    img.alpha_composite(layer)
    return img


def new(w, h, bg=(0, 0, 0, 0)):
    return Image.new("RGBA", (w, h), bg)
