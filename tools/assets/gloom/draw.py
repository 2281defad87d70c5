"""Drawing toolkit: a supersampled RGBA canvas with outlined cartoon shapes.

Coordinates are given in output pixels, origin top-left, y down.  Every shape
is drawn on a small layer and alpha-composited, so translucent colours blend.
"""
import math
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 2  # supersampling factor

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_COND = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"

# palette
INK = (44, 20, 60, 255)
NIGHT_TOP = (22, 10, 52, 255)
NIGHT_MID = (62, 30, 110, 255)
NIGHT_LOW = (118, 62, 168, 255)
PURPLE = (130, 76, 200, 255)
PURPLE_D = (82, 44, 140, 255)
LILAC = (196, 160, 240, 255)
ORANGE = (255, 146, 30, 255)
ORANGE_D = (222, 96, 12, 255)
ORANGE_L = (255, 196, 90, 255)
YELLOW = (255, 222, 80, 255)
GREEN = (120, 204, 70, 255)
GREEN_D = (60, 140, 50, 255)
LIME = (184, 236, 70, 255)
TEAL = (54, 190, 196, 255)
TEAL_D = (28, 120, 140, 255)
BLUE = (80, 130, 230, 255)
PINK = (255, 128, 178, 255)
RED = (232, 64, 72, 255)
WHITE = (255, 255, 255, 255)
GHOST = (244, 240, 255, 255)
GREY = (150, 150, 176, 255)
BROWN = (140, 86, 50, 255)
BROWN_D = (92, 54, 34, 255)
SKIN = (255, 214, 176, 255)
BLACK = (30, 20, 40, 255)

NAMED = dict(orange=ORANGE, teal=TEAL, green=GREEN, red=RED, purple=PURPLE, blue=BLUE, pink=PINK,
             yellow=YELLOW, lime=LIME)


def rgba(c, a=None):
    c = tuple(c)
    if len(c) == 3:
        c = c + (255,)
    if a is not None:
        c = c[:3] + (int(a),)
    return c


def mix(c1, c2, t):
    c1, c2 = rgba(c1), rgba(c2)
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(4))


def shade(c, f):
    """f < 1 darkens, f > 1 lightens."""
    c = rgba(c)
    if f < 1:
        return tuple(int(c[i] * f) for i in range(3)) + (c[3],)
    return mix(c, WHITE, min(1.0, f - 1))[:3] + (c[3],)


def font(size, path=FONT_BOLD):
    return ImageFont.truetype(path, max(1, int(size * SS)))


class Canvas:
    def __init__(self, w, h, bg=None):
        self.w, self.h = int(w), int(h)
        self.img = Image.new("RGBA", (self.w * SS, self.h * SS), rgba(bg) if bg else (0, 0, 0, 0))

    # --- low level -------------------------------------------------------
    def _layer(self, box, margin=4):
        x0, y0, x1, y1 = box
        X0 = max(0, int(math.floor(min(x0, x1) * SS)) - margin)
        Y0 = max(0, int(math.floor(min(y0, y1) * SS)) - margin)
        X1 = min(self.img.width, int(math.ceil(max(x0, x1) * SS)) + margin)
        Y1 = min(self.img.height, int(math.ceil(max(y0, y1) * SS)) + margin)
        if X1 <= X0 or Y1 <= Y0:
            return None, 0, 0
        return Image.new("RGBA", (X1 - X0, Y1 - Y0), (0, 0, 0, 0)), X0, Y0

    def _put(self, layer, X0, Y0):
        if layer is not None:
            self.img.alpha_composite(layer, (X0, Y0))

    def paste(self, other, x, y):
        """Composite another canvas (same SS) with its top-left at (x, y)."""
        self.img.alpha_composite(other.img, (int(round(x * SS)), int(round(y * SS))))

    def paste_centered(self, other, cx, cy):
        ox = int(round(cx * SS - other.img.width / 2))
        oy = int(round(cy * SS - other.img.height / 2))
        src = other.img
        # clip to canvas
        sx0 = max(0, -ox); sy0 = max(0, -oy)
        dx0 = max(0, ox); dy0 = max(0, oy)
        w = min(src.width - sx0, self.img.width - dx0)
        h = min(src.height - sy0, self.img.height - dy0)
        if w > 0 and h > 0:
            self.img.alpha_composite(src.crop((sx0, sy0, sx0 + w, sy0 + h)), (dx0, dy0))

    # --- shapes ----------------------------------------------------------
    def ellipse(self, cx, cy, rx, ry, fill=None, outline=INK, ow=3.0, grad=None):
        box = (cx - rx - ow, cy - ry - ow, cx + rx + ow, cy + ry + ow)
        layer, X0, Y0 = self._layer(box)
        if layer is None:
            return
        d = ImageDraw.Draw(layer)
        b = [(cx - rx) * SS - X0, (cy - ry) * SS - Y0, (cx + rx) * SS - X0, (cy + ry) * SS - Y0]
        if b[2] <= b[0] or b[3] <= b[1]:
            return
        if outline is not None and ow > 0:
            o = ow * SS
            d.ellipse([b[0] - o / 2, b[1] - o / 2, b[2] + o / 2, b[3] + o / 2], fill=rgba(outline))
        if grad is not None:
            mask = Image.new("L", layer.size, 0)
            ImageDraw.Draw(mask).ellipse([b[0] + (ow * SS / 2 if outline else 0), b[1] + (ow * SS / 2 if outline else 0),
                                          b[2] - (ow * SS / 2 if outline else 0), b[3] - (ow * SS / 2 if outline else 0)], fill=255)
            g = vgradient(layer.size, grad[0], grad[1], b[1], b[3])
            layer.paste(g, (0, 0), mask)
        elif fill is not None:
            i = ow * SS / 2 if (outline is not None and ow > 0) else 0
            d.ellipse([b[0] + i, b[1] + i, b[2] - i, b[3] - i], fill=rgba(fill))
        self._put(layer, X0, Y0)

    def circle(self, cx, cy, r, fill=None, outline=INK, ow=3.0, grad=None):
        self.ellipse(cx, cy, r, r, fill, outline, ow, grad)

    def ring(self, cx, cy, r, color, width):
        """A circle's line alone, centred on radius r: what lies inside stays visible
        (circle() with no fill paints its outline colour across the whole disc)."""
        layer, X0, Y0 = self._layer((cx - r - width, cy - r - width, cx + r + width, cy + r + width))
        if layer is None:
            return
        o, i = (r + width / 2) * SS, (r - width / 2) * SS
        X, Y = cx * SS - X0, cy * SS - Y0
        mask = Image.new("L", layer.size, 0)
        d = ImageDraw.Draw(mask)
        d.ellipse([X - o, Y - o, X + o, Y + o], fill=255)
        d.ellipse([X - i, Y - i, X + i, Y + i], fill=0)
        layer.paste(Image.new("RGBA", layer.size, rgba(color)), (0, 0), mask)
        self._put(layer, X0, Y0)

    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=INK, ow=3.0, grad=None):
        box = (x0 - ow, y0 - ow, x1 + ow, y1 + ow)
        layer, X0, Y0 = self._layer(box)
        if layer is None:
            return
        d = ImageDraw.Draw(layer)
        b = [x0 * SS - X0, y0 * SS - Y0, x1 * SS - X0, y1 * SS - Y0]
        r = max(0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
        o = ow * SS if (outline is not None and ow > 0) else 0
        if o:
            d.rounded_rectangle([b[0] - o / 2, b[1] - o / 2, b[2] + o / 2, b[3] + o / 2], radius=r * SS + o / 2,
                                fill=rgba(outline))
        inner = [b[0] + o / 2, b[1] + o / 2, b[2] - o / 2, b[3] - o / 2]
        if inner[2] > inner[0] and inner[3] > inner[1]:
            rad = max(0, r * SS - o / 2)
            if grad is not None:
                mask = Image.new("L", layer.size, 0)
                ImageDraw.Draw(mask).rounded_rectangle(inner, radius=rad, fill=255)
                layer.paste(vgradient(layer.size, grad[0], grad[1], b[1], b[3]), (0, 0), mask)
            elif fill is not None:
                d.rounded_rectangle(inner, radius=rad, fill=rgba(fill))
        self._put(layer, X0, Y0)

    def poly(self, pts, fill=None, outline=INK, ow=3.0, grad=None):
        xs = [p[0] for p in pts]; ys = [p[1] for p in pts]
        box = (min(xs) - ow * 2, min(ys) - ow * 2, max(xs) + ow * 2, max(ys) + ow * 2)
        layer, X0, Y0 = self._layer(box)
        if layer is None:
            return
        d = ImageDraw.Draw(layer)
        P = [(x * SS - X0, y * SS - Y0) for x, y in pts]
        if outline is not None and ow > 0:
            d.polygon(P, fill=rgba(outline))
            d.line(P + [P[0]], fill=rgba(outline), width=int(ow * SS * 2), joint="curve")
            for p in P:
                rr = ow * SS
                d.ellipse([p[0] - rr, p[1] - rr, p[0] + rr, p[1] + rr], fill=rgba(outline))
        if grad is not None:
            mask = Image.new("L", layer.size, 0)
            ImageDraw.Draw(mask).polygon(P, fill=255)
            layer.paste(vgradient(layer.size, grad[0], grad[1], min(p[1] for p in P), max(p[1] for p in P)), (0, 0), mask)
        elif fill is not None:
            d.polygon(P, fill=rgba(fill))
        self._put(layer, X0, Y0)

    def line(self, pts, color=INK, width=3.0, round_caps=True):
        xs = [p[0] for p in pts]; ys = [p[1] for p in pts]
        box = (min(xs) - width, min(ys) - width, max(xs) + width, max(ys) + width)
        layer, X0, Y0 = self._layer(box)
        if layer is None:
            return
        d = ImageDraw.Draw(layer)
        P = [(x * SS - X0, y * SS - Y0) for x, y in pts]
        d.line(P, fill=rgba(color), width=max(1, int(round(width * SS))), joint="curve")
        if round_caps:
            r = width * SS / 2
            for p in (P[0], P[-1]):
                d.ellipse([p[0] - r, p[1] - r, p[0] + r, p[1] + r], fill=rgba(color))
        self._put(layer, X0, Y0)

    def arc(self, cx, cy, rx, ry, a0, a1, color=INK, width=3.0, steps=24):
        """Polyline arc; angles in degrees, 0 = right, 90 = down (screen)."""
        pts = []
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
        self.line(pts, color, width)

    def text(self, x, y, s, size, fill=WHITE, outline=INK, ow=3, anchor="mm", path=FONT_BOLD):
        f = font(size, path)
        tmp = ImageDraw.Draw(self.img)
        bb = tmp.textbbox((x * SS, y * SS), s, font=f, anchor=anchor, stroke_width=int(ow * SS))
        layer, X0, Y0 = self._layer((bb[0] / SS, bb[1] / SS, bb[2] / SS, bb[3] / SS), margin=6)
        if layer is None:
            return
        d = ImageDraw.Draw(layer)
        d.text((x * SS - X0, y * SS - Y0), s, font=f, anchor=anchor, fill=rgba(fill),
               stroke_width=int(ow * SS) if outline else 0, stroke_fill=rgba(outline) if outline else None)
        self._put(layer, X0, Y0)

    def text_width(self, s, size, path=FONT_BOLD):
        f = font(size, path)
        bb = ImageDraw.Draw(self.img).textbbox((0, 0), s, font=f)
        return (bb[2] - bb[0]) / SS

    # --- effects ---------------------------------------------------------
    def glow(self, cx, cy, r, color, strength=1.0):
        """Soft radial glow."""
        layer, X0, Y0 = self._layer((cx - r, cy - r, cx + r, cy + r), margin=0)
        if layer is None:
            return
        import numpy as np
        h, w = layer.size[1], layer.size[0]
        ys, xs = np.mgrid[0:h, 0:w].astype("float32")
        dx = (xs + X0) / SS - cx; dy = (ys + Y0) / SS - cy
        t = np.clip(1 - np.sqrt(dx * dx + dy * dy) / r, 0, 1)
        a = (t * t * strength * rgba(color)[3]).clip(0, 255).astype("uint8")
        arr = np.zeros((h, w, 4), dtype="uint8")
        c = rgba(color)
        arr[..., 0] = c[0]; arr[..., 1] = c[1]; arr[..., 2] = c[2]; arr[..., 3] = a
        self._put(Image.fromarray(arr, "RGBA"), X0, Y0)

    def vgrad_rect(self, x0, y0, x1, y1, c0, c1):
        layer, X0, Y0 = self._layer((x0, y0, x1, y1), margin=0)
        if layer is None:
            return
        g = vgradient(layer.size, c0, c1, y0 * SS - Y0, y1 * SS - Y0)
        self._put(g, X0, Y0)

    def star(self, cx, cy, r, fill=YELLOW, outline=INK, ow=2.5, points=5, inner=0.45, rot=-90):
        pts = []
        for i in range(points * 2):
            a = math.radians(rot + i * 180.0 / points)
            rr = r if i % 2 == 0 else r * inner
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.poly(pts, fill, outline, ow)

    def twinkle(self, cx, cy, r, color=(255, 250, 220, 255)):
        self.glow(cx, cy, r * 2.2, rgba(color, 120))
        self.poly([(cx, cy - r), (cx + r * 0.25, cy - r * 0.25), (cx + r, cy), (cx + r * 0.25, cy + r * 0.25),
                   (cx, cy + r), (cx - r * 0.25, cy + r * 0.25), (cx - r, cy), (cx - r * 0.25, cy - r * 0.25)],
                  color, None, 0)

    def shadow(self, cx, cy, rx, ry, alpha=70):
        self.ellipse(cx, cy, rx, ry, (20, 6, 40, alpha), None, 0)

    def final(self):
        img = self.img.resize((self.w, self.h), Image.LANCZOS)
        # Resampling leaves 252-254 in places that were drawn solid; snapping
        # them back keeps solid backgrounds wholly opaque, which the renderer
        # draws several times faster than a picture with any transparency.
        r, g, b, a = img.split()
        a = a.point(lambda v: 255 if v >= 252 else v)
        return Image.merge("RGBA", (r, g, b, a))

    def blurred(self, radius):
        self.img = self.img.filter(ImageFilter.GaussianBlur(radius * SS))


def vgradient(size, c0, c1, y0, y1):
    import numpy as np
    w, h = size
    c0 = np.array(rgba(c0), dtype="float32"); c1 = np.array(rgba(c1), dtype="float32")
    ys = np.arange(h, dtype="float32")
    t = np.clip((ys - y0) / max(1.0, (y1 - y0)), 0, 1)[:, None]
    col = c0[None, :] * (1 - t) + c1[None, :] * t
    arr = np.repeat(col[:, None, :], w, axis=1)
    return Image.fromarray(arr.round().astype("uint8"), "RGBA")


# ---------------------------------------------------------------------------
# faces
def eye(cv, x, y, r, look=(0.0, 0.15), blink=0.0, white=WHITE, ow=2.5):
    """A round cartoon eye; blink 0 open .. 1 shut."""
    if blink >= 0.85:
        cv.arc(x, y - r * 0.1, r * 0.9, r * 0.55, 10, 170, INK, max(2, r * 0.28))
        return
    ry = r * (1 - blink * 0.9)
    cv.ellipse(x, y, r * 0.9, ry, white, INK, ow)
    pr = r * 0.5
    px = x + look[0] * r * 0.35; py = y + look[1] * r * 0.35
    cv.ellipse(px, py, pr, min(pr, ry * 0.8), BLACK, None, 0)
    cv.circle(px - pr * 0.35, py - pr * 0.4, pr * 0.32, WHITE, None, 0)


def smile(cv, x, y, w, open_=0.0, width=3.0, tongue=True):
    """A smile centred at (x, y); open_ 0 = line, 1 = wide open mouth."""
    if open_ <= 0.05:
        cv.arc(x, y - w * 0.25, w * 0.5, w * 0.45, 25, 155, INK, width)
        return
    h = w * 0.45 * open_
    pts = []
    for i in range(21):
        a = math.radians(180 * i / 20)
        pts.append((x + w * 0.5 * math.cos(a), y + h * math.sin(a)))
    pts = [(x - w * 0.5, y)] + pts[::-1][1:-1] + [(x + w * 0.5, y)]
    cv.poly([(x - w * 0.5, y)] + [(x - w * 0.5 + w * i / 20, y + h * math.sin(math.pi * i / 20)) for i in range(21)],
            (120, 30, 50, 255), INK, width * 0.8)
    if tongue and h > 5:
        cv.ellipse(x, y + h * 0.68, w * 0.2, h * 0.26, (255, 110, 130, 255), None, 0)


def cheeks(cv, x, y, dx, r, color=(255, 120, 150, 110)):
    cv.ellipse(x - dx, y, r, r * 0.65, color, None, 0)
    cv.ellipse(x + dx, y, r, r * 0.65, color, None, 0)


def face(cv, x, y, s, blink=0.0, mouth=0.0, look=(0, 0.15), eye_gap=0.34, cheek=True, white=WHITE):
    """A friendly face of size s (about the face width) centred at (x, y)."""
    er = s * 0.13
    eye(cv, x - s * eye_gap, y - s * 0.05, er, look, blink, white)
    eye(cv, x + s * eye_gap, y - s * 0.05, er, look, blink, white)
    if cheek:
        cheeks(cv, x, y + s * 0.14, s * 0.42, s * 0.08)
    smile(cv, x, y + s * 0.16, s * 0.36, mouth, max(2, s * 0.035))


def rot(pts, cx, cy, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in pts]
