#!/usr/bin/python3
"""Draws the desktop icon with the asset pack's own drawing kit: a smiling
pumpkin under a moon on a rounded night-sky tile. The one drawing is painted
at 512 x 512 and scaled down for the menu's and the window's sizes (16 px up),
and written once more as SVG, shape for shape, for the scalable icon:

    /usr/bin/python3 packaging/make_icon.py   # packaging/icons/gloomberry-SIZE.png, gloomberry.svg
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "assets"))

from PIL import Image  # noqa: E402
from gloom import chars, draw  # noqa: E402

# The drawing is laid out on a 256 grid and drawn at K times that.
GRID = 256
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def paint(cv, k):
    """The icon on any canvas with the drawing kit's shapes, at k times the grid."""
    cv.rrect(8 * k, 8 * k, (GRID - 8) * k, (GRID - 8) * k, 48 * k, None, draw.INK, 6 * k,
             grad=(draw.NIGHT_TOP, draw.NIGHT_LOW))
    chars.moon(cv, 186 * k, 70 * k, 28 * k)
    for x, y, r in ((58, 52, 7), (96, 34, 5), (140, 60, 4)):
        cv.star(x * k, y * k, r * k, draw.YELLOW, None, 0)
    chars.pumpkin(cv, 124 * k, 158 * k, 74 * k, mouth=0.7)


class SvgCanvas:
    """The drawing kit's shapes (those the icon uses) as SVG elements, painted
    as the kit paints them: an outline is a band of its width centred on the
    edge, a shape with neither fill nor gradient is filled with its outline's
    colour, gradients run from the shape's top to its bottom."""

    # Shapes the kit builds from others come along as they are.
    circle = draw.Canvas.circle
    star = draw.Canvas.star
    arc = draw.Canvas.arc

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs, self.body = [], []

    @staticmethod
    def _colour(c):
        c = draw.rgba(c)
        s = "#%02x%02x%02x" % c[:3]
        return s if c[3] == 255 else '%s" fill-opacity="%.3f' % (s, c[3] / 255)

    def _gradient(self, grad, y0, y1):
        gid = "g%d" % len(self.defs)
        c0, c1 = draw.rgba(grad[0]), draw.rgba(grad[1])
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%.2f" x2="0" y2="%.2f">'
                         '<stop offset="0" stop-color="#%02x%02x%02x"/><stop offset="1" stop-color="#%02x%02x%02x"/>'
                         '</linearGradient>' % ((gid, y0, y1) + c0[:3] + c1[:3]))
        return "url(#%s)" % gid

    def _paint(self, fill, outline, ow, grad, y0, y1):
        if grad is not None:
            f = '"%s"' % self._gradient(grad, y0, y1)
        elif fill is not None:
            f = '"%s"' % self._colour(fill)
        elif outline is not None:
            f = '"%s"' % self._colour(outline)
        else:
            f = '"none"'
        s = ""
        if outline is not None and ow > 0:
            s = ' stroke="%s" stroke-width="%.2f"' % (self._colour(outline).replace("fill-opacity", "stroke-opacity"), ow)
        return "fill=" + f + s

    def ellipse(self, cx, cy, rx, ry, fill=None, outline=draw.INK, ow=3.0, grad=None):
        if rx <= 0 or ry <= 0:
            return
        self.body.append('<ellipse cx="%.2f" cy="%.2f" rx="%.2f" ry="%.2f" %s/>'
                         % (cx, cy, rx, ry, self._paint(fill, outline, ow, grad, cy - ry, cy + ry)))

    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=draw.INK, ow=3.0, grad=None):
        r = max(0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
        self.body.append('<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" %s/>'
                         % (x0, y0, x1 - x0, y1 - y0, r, self._paint(fill, outline, ow, grad, y0, y1)))

    def poly(self, pts, fill=None, outline=draw.INK, ow=3.0, grad=None):
        p = " ".join("%.2f,%.2f" % q for q in pts)
        ys = [q[1] for q in pts]
        if outline is not None and ow > 0:
            # The kit's outline reaches a whole width outside the polygon, with round corners.
            self.body.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="%.2f" stroke-linejoin="round"/>'
                             % (p, self._colour(outline), self._colour(outline), 2 * ow))
        self.body.append('<polygon points="%s" %s/>' % (p, self._paint(fill, None, 0, grad, min(ys), max(ys))))

    def line(self, pts, color=draw.INK, width=3.0, round_caps=True):
        p = " ".join("%.2f,%.2f" % q for q in pts)
        self.body.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%.2f" stroke-linejoin="round"%s/>'
                         % (p, self._colour(color), width, ' stroke-linecap="round"' if round_caps else ""))

    def glow(self, cx, cy, r, color, strength=1.0):
        # The kit's alpha falls as (1 - d / r) squared; five stops follow it.
        gid = "g%d" % len(self.defs)
        c = draw.rgba(color)
        stops = "".join('<stop offset="%.2f" stop-color="#%02x%02x%02x" stop-opacity="%.3f"/>'
                        % ((t,) + c[:3] + (min(1.0, (1 - t) ** 2 * strength * c[3] / 255),))
                        for t in (0, 0.25, 0.5, 0.75, 1))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%.2f" cy="%.2f" r="%.2f">%s'
                         '</radialGradient>' % (gid, cx, cy, r, stops))
        self.body.append('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="url(#%s)"/>' % (cx, cy, r, gid))

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n' % (self.w, self.h, self.w, self.h, "".join(self.defs), "\n".join(self.body)))


def main():
    out = os.path.join(HERE, "icons")
    os.makedirs(out, exist_ok=True)
    k = max(SIZES) / GRID
    cv = draw.Canvas(GRID * k, GRID * k)
    paint(cv, k)
    big = cv.final()
    for size in SIZES:
        img = big if size == big.width else big.resize((size, size), Image.LANCZOS)
        img.save(os.path.join(out, "gloomberry-%d.png" % size), optimize=True)
    svg = SvgCanvas(GRID, GRID)
    paint(svg, 1)
    with open(os.path.join(out, "gloomberry.svg"), "w") as f:
        f.write(svg.svg())


if __name__ == "__main__":
    main()
