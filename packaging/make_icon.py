#!/usr/bin/python3
"""Draws the desktop icon with the asset pack's own drawing kit: a smiling
pumpkin under a moon on a rounded night-sky tile. It is drawn once at 512 x 512
and scaled down for the other sizes the menu and the window use:

    /usr/bin/python3 packaging/make_icon.py   # packaging/icons/gloomberry-SIZE.png
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "assets"))

from PIL import Image  # noqa: E402
from gloom import chars, draw  # noqa: E402

# The drawing is laid out on a 256 grid and drawn at K times that.
GRID = 256
SIZES = (48, 64, 128, 256, 512)


def main():
    k = max(SIZES) / GRID
    cv = draw.Canvas(GRID * k, GRID * k)
    cv.rrect(8 * k, 8 * k, (GRID - 8) * k, (GRID - 8) * k, 48 * k, None, draw.INK, 6 * k,
             grad=(draw.NIGHT_TOP, draw.NIGHT_LOW))
    chars.moon(cv, 186 * k, 70 * k, 28 * k)
    for x, y, r in ((58, 52, 7), (96, 34, 5), (140, 60, 4)):
        cv.star(x * k, y * k, r * k, draw.YELLOW, None, 0)
    chars.pumpkin(cv, 124 * k, 158 * k, 74 * k, mouth=0.7)
    big = cv.final()
    out = os.path.join(HERE, "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        img = big if size == big.width else big.resize((size, size), Image.LANCZOS)
        img.save(os.path.join(out, "gloomberry-%d.png" % size), optimize=True)


if __name__ == "__main__":
    main()
