#!/usr/bin/env python3
"""A real window resized on a virtual X display: the runner starts at
1280 x 720 on the main menu; the window is then made 1600 x 600 (xdotool), as
a person dragging its border would. The picture keeps its start-up shape: the
play button, found by its green in the window's screenshots, has the same
width-to-height ratio before and after (within 2 %), black bars fill the
window beside the picture, and a click on the button as drawn now presses it.
Run it under xvfb-run (with either renderer):

    xvfb-run -a python3 tests/e2e/window_resize.py RUNNER WORK_DIR [--renderer NAME]
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import zlib

from e2e_support import fail, find, start_runner


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA PNG as (width, height, rows of (r, g, b))."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is not a PNG")
    at, idat, width, height, kind = 8, b"", 0, 0, 0
    while at < len(data):
        size, tag = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                fail("%s: only 8-bit RGB(A) without interlacing is read here" % path)
        elif tag == b"IDAT":
            idat += body
        at += 12 + size
    channels = 4 if kind == 6 else 3
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        how, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if how == 1:
                row[i] = (row[i] + left) & 255
            elif how == 2:
                row[i] = (row[i] + up) & 255
            elif how == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif how == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(row[x * channels:x * channels + 3]) for x in range(width)])
        previous = row
    return width, height, rows


def green_box(rows, within):
    """The bounding box (left, top, right, bottom) of the play button's bright green inside `within`."""
    left, top, right, bottom = within
    xs, ys = [], []
    for y in range(max(0, top), min(len(rows), bottom)):
        for x in range(max(0, left), min(len(rows[0]), right)):
            r, g, b = rows[y][x]
            if g > 150 and g > r + 50 and g > b + 50:
                xs.append(x)
                ys.append(y)
    if not xs:
        fail("no green of the play button inside %s" % (within,))
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def main():
    runner, work = sys.argv[1], sys.argv[2]
    extra = sys.argv[3:]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    game, cmd = start_runner(runner, extra, work, env)

    def xdotool(*args):
        return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout.strip()

    if cmd("wait 2.5") != "ok" or cmd("expect-scene MainMenuScene") != "ok":
        fail("the runner did not reach the main menu in a window")
    window = xdotool("search", "--sync", "--name", "^Gloomberry$").split()[0]
    dump = json.loads(cmd("dump -"))
    x, y, w, h = find(dump["root"], "play")["bbox"]
    dw, dh = dump["design"]

    # Before: 1280 x 720 shows the whole design; the button is where the design puts it.
    cmd("shot before.png")
    width, height, rows = read_png(os.path.join(work, "before.png"))
    if (width, height) != (1280, 720):
        fail("the first shot is %dx%d" % (width, height))
    sx, sy = width / dw, height / dh
    margin = 20
    before = green_box(rows, (int(x * sx) - margin, int(height - (y + h) * sy) - margin,
                              int((x + w) * sx) + margin, int(height - y * sy) + margin))

    xdotool("windowsize", "--sync", window, "1600", "600")
    cmd("wait 0.5")
    cmd("shot after.png")
    width, height, rows = read_png(os.path.join(work, "after.png"))
    if (width, height) != (1600, 600):
        fail("the resized window's shot is %dx%d" % (width, height))
    # Bars of the background's black beside a picture of the start's shape.
    picture = round(1280 * 600 / 720)
    bar = (width - picture) // 2
    for column in (0, bar - 2, width - bar + 1, width - 1):
        if any(rows[r][column] != (0, 0, 0) for r in range(0, height, 7)):
            fail("column %d is not a black bar" % column)
    if all(rows[r][bar + 3] == (0, 0, 0) for r in range(0, height, 7)):
        fail("the picture does not start at column %d" % (bar + 3))
    k = height / 720
    after = green_box(rows, (bar + int(before[0] * k) - margin, int(before[1] * k) - margin,
                             bar + int(before[2] * k) + margin, int(before[3] * k) + margin))
    ratio = lambda b: (b[2] - b[0]) / (b[3] - b[1])
    if abs(ratio(after) / ratio(before) - 1) > 0.02:
        fail("the play button's width-to-height ratio went from %.3f (%s) to %.3f (%s)"
             % (ratio(before), before, ratio(after), after))

    # A click on the button as drawn: a quarter in from its right edge, where a stretched
    # mapping would miss it.
    cx, cy = int(after[2] - (after[2] - after[0]) / 4), (after[1] + after[3]) // 2
    xdotool("mousemove", "--window", window, str(cx), str(cy))
    xdotool("click", "--window", window, "1")
    cmd("wait 2")
    if cmd("expect-scene SelectionScene") != "ok":
        fail("a click on the drawn play button at %d,%d did not press it" % (cx, cy))
    cmd("quit")
    try:
        status = game.wait(timeout=10)
    except subprocess.TimeoutExpired:
        game.kill()
        fail("the runner did not quit")
    if status != 0:
        fail("the runner exited with %d" % status)
    print("resized from 1280x720 to 1600x600: the play button kept its ratio (%.3f, %.3f), black bars beside "
          "the picture, and a click on it pressed it" % (ratio(before), ratio(after)))


if __name__ == "__main__":
    main()
