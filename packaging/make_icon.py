#!/usr/bin/python3
"""Draws the desktop icon (gloomberry.png, 256 x 256) with the asset pack's own
drawing kit: a smiling pumpkin under a moon on a rounded night-sky tile.

    /usr/bin/python3 packaging/make_icon.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "assets"))

from gloom import chars, draw  # noqa: E402

SIZE = 256


def main():
    cv = draw.Canvas(SIZE, SIZE)
    cv.rrect(8, 8, SIZE - 8, SIZE - 8, 48, None, draw.INK, 6, grad=(draw.NIGHT_TOP, draw.NIGHT_LOW))
    chars.moon(cv, 186, 70, 28)
    for x, y, r in ((58, 52, 7), (96, 34, 5), (140, 60, 4)):
        cv.star(x, y, r, draw.YELLOW, None, 0)
    chars.pumpkin(cv, 124, 158, 74, mouth=0.7)
    cv.final().save(os.path.join(HERE, "gloomberry.png"), optimize=True)


if __name__ == "__main__":
    main()
