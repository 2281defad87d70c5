"""Picture and frame recipes, keyed by the manifest's recipe column.

Backgrounds are 1080 x 768: they fill a 1080 x 640 screen (cropping 64 px top
and bottom) and a 1024 x 768 screen (cropping 28 px left and right).  Places
that the scenes compute from the background's size are recomputed here, so the
scenery (bushes, covers, windows, the door hole) lies where the scenes put
their nodes.
"""
import math
import random

from .draw import *  # noqa: F401,F403
from . import chars as C
from .words import N_, tr

BW, BH = 1080, 768


def img_xy(fx, fy):
    """Scene factors (fx * background width, fy * background height from the centre) -> picture pixels."""
    return BW / 2 + fx * BW, BH / 2 - fy * BH


# ------------------------------------------------------------ backgrounds
def night_sky(cv, seed, moon_at=(860, 150), stars=70, top=NIGHT_TOP, low=NIGHT_LOW):
    cv.vgrad_rect(0, 0, cv.w, cv.h, top, low)
    rnd = random.Random(seed)
    for _ in range(stars):
        x = rnd.uniform(0, cv.w); y = rnd.uniform(0, cv.h * 0.6)
        r = rnd.choice((1.2, 1.6, 2.2, 3.0))
        if r > 2.5:
            cv.twinkle(x, y, r * 2.2)
        else:
            cv.circle(x, y, r, (255, 250, 220, rnd.randint(150, 255)), None, 0)
    if moon_at:
        C.moon(cv, moon_at[0], moon_at[1], 62)


def hills(cv, base, amp, color, seed, waves=3, tile=False):
    rnd = random.Random(seed)
    ph = [rnd.uniform(0, 6.28) for _ in range(waves)]
    pts = [(0, cv.h)]
    for i in range(0, cv.w + 1, 8):
        y = base
        for k in range(waves):
            n = (k + 1) if tile else (k + 1.3)
            y += amp / (k + 1) * math.sin(i / cv.w * 2 * math.pi * n + ph[k])
        pts.append((i, y))
    pts.append((cv.w, cv.h))
    cv.poly(pts, color, None, 0)
    return lambda x: base + sum(amp / (k + 1) * math.sin(x / cv.w * 2 * math.pi * ((k + 1) if tile else (k + 1.3)) + ph[k]) for k in range(waves))


def tree(cv, x, by, h, color=(40, 22, 64, 255)):
    cv.line([(x, by), (x, by - h * 0.55)], color, h * 0.08)
    for side, k in ((-1, 0.35), (1, 0.45), (-1, 0.55), (1, 0.25)):
        cv.line([(x, by - h * k), (x + side * h * 0.22, by - h * (k + 0.18)), (x + side * h * 0.3, by - h * (k + 0.16))], color, h * 0.035)
    cv.line([(x, by - h * 0.55), (x - h * 0.08, by - h * 0.8)], color, h * 0.04)
    cv.line([(x, by - h * 0.55), (x + h * 0.1, by - h * 0.75)], color, h * 0.04)


def grave(cv, x, by, s, color=(120, 110, 160, 255)):
    cv.rrect(x - s * 0.3, by - s, x + s * 0.3, by, s * 0.28, None, INK, 2.5, grad=(shade(color, 1.15), shade(color, 0.8)))
    cv.line([(x - s * 0.12, by - s * 0.6), (x + s * 0.12, by - s * 0.6)], shade(color, 0.6), s * 0.05)
    cv.line([(x, by - s * 0.75), (x, by - s * 0.4)], shade(color, 0.6), s * 0.05)


def fence(cv, y0, y1, x0, x1, step=34, color=(60, 36, 90, 255)):
    cv.rrect(x0, y0 + (y1 - y0) * 0.3, x1, y0 + (y1 - y0) * 0.42, 2, color, INK, 2)
    cv.rrect(x0, y0 + (y1 - y0) * 0.7, x1, y0 + (y1 - y0) * 0.82, 2, color, INK, 2)
    x = x0
    while x < x1:
        cv.poly([(x, y1), (x, y0 + 10), (x + 8, y0), (x + 16, y0 + 10), (x + 16, y1)], color, INK, 2)
        x += step


def bushes(cv, cx, top_y, w, h, color=(60, 150, 80, 255), seed=0):
    """A row of round bush blobs whose top edge is near top_y."""
    rnd = random.Random(seed)
    n = max(3, int(w / (h * 0.9)))
    for k in range(n):
        x = cx - w / 2 + (k + 0.5) * w / n
        r = h * rnd.uniform(0.55, 0.7)
        cv.circle(x, top_y + r * 0.95, r, None, INK, 3, grad=(shade(color, 1.25), shade(color, 0.8)))
    cv.rrect(cx - w / 2 + h * 0.2, top_y + h * 0.5, cx + w / 2 - h * 0.2, top_y + h * 1.1, h * 0.3, shade(color, 0.85), None, 0)


def bats_sky(cv, seed, n=4, area=(60, 60, 1020, 260)):
    rnd = random.Random(seed)
    for _ in range(n):
        C.bat(cv, rnd.uniform(area[0], area[2]), rnd.uniform(area[1], area[3]), rnd.uniform(14, 24), rnd.uniform(-0.6, 0.8),
              (70, 40, 110, 255))


def ground(cv, y, color=(56, 120, 90, 255), seed=1):
    f = hills(cv, y, 14, shade(color, 0.9), seed, 2)
    cv.vgrad_rect(0, y + 20, cv.w, cv.h, shade(color, 0.95), shade(color, 0.6))
    return f


def fitted(cv, text, size, width, path=FONT_BOLD):
    """The font size at which text is at most width wide: size itself when it
    fits (every English word does), smaller for a longer translation."""
    tw = cv.text_width(text, size, path)
    return size if tw <= width else size * width / tw


def two_lines(text):
    """A title on two lines: split at the space nearest its middle, else after
    a hyphen ("Kürbis-" / "Freunde"); one word stays one line."""
    spaces = [i for i, c in enumerate(text) if c == " "]
    if not spaces:
        hyphens = [i for i, c in enumerate(text) if c == "-"]
        if not hyphens:
            return text, ""
        i = min(hyphens, key=lambda k: abs(k - len(text) / 2))
        return text[:i + 1], text[i + 1:]
    i = min(spaces, key=lambda k: abs(k - len(text) / 2))
    return text[:i], text[i + 1:]


def splash(w, h, a):
    cv = Canvas(w, h)
    night_sky(cv, 11, (540, 250), 90)
    hills(cv, 560, 26, (50, 30, 90, 255), 3)
    hills(cv, 610, 20, (36, 20, 66, 255), 4)
    for x, r in ((250, 70), (830, 80), (420, 44), (680, 50)):
        C.pumpkin(cv, x, 640 - r * 0.4, r, carved=False, mouth=0.6)
    C.ghost(cv, 150, 300, 110, 0, 0.5, 0.5)
    C.ghost(cv, 930, 330, 90, 0, 0.3, 0.0)
    bats_sky(cv, 5, 5)
    cv.text(540, 430, "Gloomberry", 110, ORANGE, INK, 9)
    cv.text(540, 520, tr("spooky party games"), fitted(cv, tr("spooky party games"), 34, 900), LILAC, INK, 4)
    return cv.final()


def menu_sky(w, h, a):
    cv = Canvas(w, h)
    night_sky(cv, 21, (870, 170), 110)
    bats_sky(cv, 8, 3, (80, 240, 700, 330))
    return cv.final()


def _tile_repeat(draw_fn, cv, xs):
    for x in xs:
        for dx in (-cv.w, 0, cv.w):
            draw_fn(x + dx)


def menu_far(w, h, a):
    cv = Canvas(w, h)
    f = hills(cv, 520, 40, (70, 40, 120, 255), 31, 3, tile=True)
    def castle(x):
        y = f(x % w) if 0 <= x < w else f(x % w)
        cv.rrect(x - 60, y - 150, x + 60, y + 20, 4, (50, 28, 90, 255), None, 0)
        for k in (-1, 1):
            cv.rrect(x + k * 60 - 22, y - 210, x + k * 60 + 22, y + 20, 3, (50, 28, 90, 255), None, 0)
            cv.poly([(x + k * 60 - 30, y - 208), (x + k * 60, y - 270), (x + k * 60 + 30, y - 208)], (44, 24, 80, 255), None, 0)
        for k in (-30, 0, 30):
            cv.rrect(x + k - 7, y - 120, x + k + 7, y - 96, 6, (255, 210, 90, 255), None, 0)
    _tile_repeat(castle, cv, [300])
    def tree_at(x):
        tree(cv, x, f(x % w) + 10, 150, (44, 24, 80, 255))
    _tile_repeat(tree_at, cv, [90, 620, 880])
    return cv.final()


def menu_near(w, h, a):
    cv = Canvas(w, h)
    # road and verge, tiling horizontally
    cv.vgrad_rect(0, 600, w, 768, (54, 40, 80, 255), (30, 20, 50, 255))
    cv.rrect(-10, 588, w + 10, 606, 0, (90, 70, 120, 255), None, 0)
    for k in range(6):
        cv.rrect(k * 180 + 40, 676, k * 180 + 130, 688, 6, (255, 210, 90, 255), None, 0)
    cv.vgrad_rect(0, 540, w, 592, (60, 140, 90, 255), (40, 100, 70, 255))
    def deco(x):
        fence(cv, 500, 560, x - 70, x + 70, 30)
    _tile_repeat(deco, cv, [120, 680])
    def pk(x):
        C.pumpkin(cv, x, 560, 26, mouth=0.4)
    _tile_repeat(pk, cv, [320, 470, 900])
    def gv(x):
        grave(cv, x, 570, 60)
    _tile_repeat(gv, cv, [1000, 560])
    return cv.final()


def menu_front(w, h, a):
    cv = Canvas(w, h)
    # title, framing branches and candy corner
    cv.text(540, 170, "Gloomberry", 96, ORANGE, INK, 8)
    cv.text(540, 240, tr("spooky party games"), fitted(cv, tr("spooky party games"), 30, 640), LILAC, INK, 4)
    for side in (-1, 1):
        x0 = 0 if side < 0 else w
        cv.line([(x0, 60), (x0 - side * 160, 110), (x0 - side * 240, 90)], (36, 18, 60, 255), 18)
        cv.line([(x0 - side * 120, 100), (x0 - side * 170, 150)], (36, 18, 60, 255), 10)
        C.spider(cv, x0 - side * 190, 210, 60)
        cv.line([(x0 - side * 190, 100), (x0 - side * 190, 182)], (230, 230, 250, 255), 2)
    for x, r in ((980, 26), (1040, 34)):
        C.pumpkin(cv, x, 700 - r * 0.3, r, carved=True)
    C.candy(cv, 900, 708, 56, YELLOW)
    return cv.final()


# Where the picker's door and game signs sit, in factors of the background
# from its centre: the same numbers as menus/SelectionScene.cpp (and the lamb,
# fizzo and focus-area places below as their scenes'), which
# tools/assets/check_shared_layout.py compares.
DOOR_POS = (-0.013, -0.226)


def picker_bg(w, h, a):
    cv = Canvas(w, h)
    night_sky(cv, 41, (930, 116), 80)  # the moon clear of the back button (top left)
    hills(cv, 560, 30, (60, 34, 104, 255), 9)
    # warm room glow seen through the doorway
    dx, dy = img_xy(*DOOR_POS)
    cv.rrect(dx - 70, dy - 95, dx + 70, dy + 95, 40, (255, 190, 90, 255), None, 0)
    cv.glow(dx, dy + 20, 100, (255, 240, 160, 200))
    ground(cv, 650, (64, 110, 90, 255), 7)
    cv.vgrad_rect(0, 660, w, 768, (70, 56, 96, 255), (44, 32, 66, 255))
    return cv.final()


SIGN_POS = [(-0.179, -0.024), (-0.19, -0.123), (-0.007, 0.211), (-0.008, 0.107), (-0.006, -0.009), (0.167, -0.024), (0.175, -0.123)]
SIGN_COLUMNS = [(0, 1), (2, 3, 4), (5, 6)]  # left wing, tower, right wing


def picker_front(w, h, a):
    cv = Canvas(w, h)
    wall = ((150, 100, 200, 255), (100, 60, 150, 255))
    # side wings
    for side in (-1, 1):
        x0, x1 = (240, 430) if side < 0 else (650, 840)
        cv.rrect(x0, 330, x1, 660, 10, None, INK, 4, grad=wall)
        cv.poly([(x0 - 30, 336), ((x0 + x1) / 2, 250), (x1 + 30, 336)], (70, 40, 110, 255), INK, 4)
    # central tower
    cv.rrect(420, 150, 660, 660, 12, None, INK, 4, grad=((170, 116, 220, 255), (110, 66, 160, 255)))
    cv.poly([(396, 158), (540, 30), (684, 158)], (70, 40, 110, 255), INK, 4)
    C.pumpkin(cv, 540, 110, 30, carved=True)
    # bricks
    rnd = random.Random(3)
    for _ in range(40):
        x = rnd.uniform(260, 820); y = rnd.uniform(360, 640)
        cv.rrect(x, y, x + 26, y + 10, 3, (255, 255, 255, 30), None, 0)
    # window frames behind the game buttons (124 x 74): the buttons of a column lie
    # only 2 to 15 px apart, so each column shares one tall window with one sill
    for group in SIGN_COLUMNS:
        boxes = [img_xy(*SIGN_POS[i]) for i in group]
        x0 = min(x for x, _ in boxes) - 62 - 9; x1 = max(x for x, _ in boxes) + 62 + 9
        y0 = min(y for _, y in boxes) - 37 - 9; y1 = max(y for _, y in boxes) + 37 + 9
        cv.rrect(x0, y0, x1, y1, 16, (60, 30, 80, 255), INK, 3)
        cv.rrect(x0 - 6, y1 - 6, x1 + 6, y1 + 6, 4, (90, 60, 120, 255), INK, 3)
    # doorway: cut a hole where the door sits so it can slide up behind the wall
    dx, dy = img_xy(*DOOR_POS)
    cv.rrect(dx - 74, dy - 96, dx + 74, dy + 88, 40, (70, 40, 100, 255), INK, 4)
    import numpy as np
    arr = np.array(cv.img)
    yy, xx = np.mgrid[0:arr.shape[0], 0:arr.shape[1]]
    X = xx / SS; Y = yy / SS
    r = 58
    hole = ((abs(X - dx) <= 62) & (Y >= dy - 85 + r) & (Y <= dy + 88)) | (((X - dx) ** 2 + (Y - (dy - 85 + r)) ** 2) <= 62 ** 2)
    arr[hole] = 0
    cv.img = Image.fromarray(arr, "RGBA")
    # steps and bushes in front
    cv.rrect(dx - 90, dy + 86, dx + 90, dy + 100, 4, (120, 100, 150, 255), INK, 3)
    bushes(cv, 160, 612, 200, 60, seed=2)
    bushes(cv, 930, 612, 220, 60, seed=3)
    C.pumpkin(cv, 330, 650, 22, mouth=0.5)
    C.pumpkin(cv, 760, 650, 26, carved=True)
    return cv.final()


def picker_door(w, h, a):
    cv = Canvas(w, h)
    cv.rrect(3, 3, w - 3, h - 3, 56, None, INK, 4, grad=((190, 110, 60, 255), (130, 70, 40, 255)))
    for x in (w * 0.33, w * 0.66):
        cv.line([(x, 24), (x, h - 8)], (110, 60, 34, 255), 3)
    cv.circle(w - 26, h * 0.58, 7, YELLOW, INK, 2.5)
    C.pumpkin(cv, w / 2, 52, 20, carved=True)
    return cv.final()


GAME_ICON = {1: "maze", 2: "deco", 3: "lamb", 4: "hat", 5: "shapes", 6: "fizzo", 7: "sticker"}


def game_icon(cv, g, cx, cy, s):
    k = GAME_ICON[g]
    if k == "maze":
        for i in range(3):
            cv.rrect(cx - s * 0.5 + i * s * 0.36, cy - s * 0.4, cx - s * 0.38 + i * s * 0.36, cy + s * 0.4, 3, (255, 210, 110, 255), INK, 2)
        C.rufo(cv, cx - s * 0.1, cy + s * 0.48, s * 0.95, arm=0.6)
    elif k == "deco":
        C.pumpkin(cv, cx, cy + s * 0.05, s * 0.4, mouth=0.6)
        C.witch_hat(cv, cx, cy - s * 0.38, s * 0.5)
    elif k == "lamb":
        C.lamb(cv, cx, cy + s * 0.45, s * 0.9)
    elif k == "hat":
        C.witch_hat(cv, cx - s * 0.35, cy, s * 0.6)
        C.witch_hat(cv, cx + s * 0.35, cy, s * 0.6, (90, 150, 230, 255))
        C.candy(cv, cx, cy + s * 0.25, s * 0.4)
    elif k == "shapes":
        C.star_prop(cv, cx - s * 0.28, cy - s * 0.05, s * 0.55)
        C.moon_prop(cv, cx + s * 0.3, cy, s * 0.55)
    elif k == "fizzo":
        C.fizzo(cv, cx, cy + s * 0.1, s * 0.6, 0.5)
    elif k == "sticker":
        C.ghost(cv, cx - s * 0.25, cy, s * 0.55)
        C.star_prop(cv, cx + s * 0.3, cy - s * 0.1, s * 0.45)


def game_sign(w, h, a):
    g = int(a["game"]); p = a.get("pressed") == "1"
    cv = Canvas(w, h)
    top = (255, 214, 110, 255) if not p else (255, 170, 60, 255)
    bot = (250, 150, 40, 255) if not p else (200, 100, 20, 255)
    off = 4 if p else 0
    if not p:
        cv.rrect(4, 8, w - 4, h - 2, 18, (60, 24, 60, 255), None, 0)
    cv.rrect(4, 3 + off, w - 4, h - 7 + off, 18, None, INK, 3.5, grad=(top, bot))
    cv.rrect(12, 8 + off, w - 12, 20 + off, 6, (255, 255, 255, 70 if not p else 30), None, 0)
    game_icon(cv, g, w / 2, h / 2 + off - 4, h * 0.62)
    if p:
        cv.glow(w / 2, h / 2, w * 0.45, (255, 255, 200, 90))
    return cv.final()


# ----------------------------------------------------------------- buttons
def _icon(cv, icon, cx, cy, s):
    col = WHITE
    if icon == "back":
        cv.poly([(cx - s * 0.42, cy), (cx, cy - s * 0.38), (cx, cy - s * 0.16), (cx + s * 0.38, cy - s * 0.16), (cx + s * 0.38, cy + s * 0.16),
                 (cx, cy + s * 0.16), (cx, cy + s * 0.38)], col, INK, max(2, s * 0.06))
    elif icon == "tick":
        cv.line([(cx - s * 0.36, cy), (cx - s * 0.1, cy + s * 0.28), (cx + s * 0.38, cy - s * 0.3)], INK, s * 0.26)
        cv.line([(cx - s * 0.36, cy), (cx - s * 0.1, cy + s * 0.28), (cx + s * 0.38, cy - s * 0.3)], col, s * 0.15)
    elif icon == "close":
        for d in (1, -1):
            cv.line([(cx - s * 0.3, cy - d * s * 0.3), (cx + s * 0.3, cy + d * s * 0.3)], INK, s * 0.24)
        for d in (1, -1):
            cv.line([(cx - s * 0.3, cy - d * s * 0.3), (cx + s * 0.3, cy + d * s * 0.3)], col, s * 0.13)
    elif icon == "info":
        cv.text(cx, cy + s * 0.04, "i", s * 0.85, col, INK, max(2, s * 0.06))
    elif icon == "play":
        cv.poly([(cx - s * 0.26, cy - s * 0.38), (cx + s * 0.42, cy), (cx - s * 0.26, cy + s * 0.38)], col, INK, max(2, s * 0.05))
    elif icon == "lock":
        cv.arc(cx, cy - s * 0.12, s * 0.2, s * 0.22, 180, 360, INK, s * 0.14)
        cv.arc(cx, cy - s * 0.12, s * 0.2, s * 0.22, 180, 360, col, s * 0.07)
        cv.rrect(cx - s * 0.3, cy - s * 0.12, cx + s * 0.3, cy + s * 0.34, s * 0.06, col, INK, max(2, s * 0.05))
        cv.circle(cx, cy + s * 0.1, s * 0.06, INK, None, 0)
    elif icon == "more":
        for k in (-1, 0, 1):
            cv.circle(cx + k * s * 0.28, cy, s * 0.11, col, INK, max(2, s * 0.04))
    elif icon in ("minus", "plus"):
        bars = [((cx - s * 0.3, cy), (cx + s * 0.3, cy))]
        if icon == "plus":
            bars.append(((cx, cy - s * 0.3), (cx, cy + s * 0.3)))
        for bar in bars:
            cv.line(list(bar), INK, s * 0.24)
        for bar in bars:
            cv.line(list(bar), col, s * 0.13)
    elif icon == "speaker":
        # A loudspeaker with three sound waves: "hear it again".
        cv.poly([(cx - s * 0.42, cy - s * 0.13), (cx - s * 0.24, cy - s * 0.13), (cx - s * 0.02, cy - s * 0.34),
                 (cx - s * 0.02, cy + s * 0.34), (cx - s * 0.24, cy + s * 0.13), (cx - s * 0.42, cy + s * 0.13)],
                col, INK, max(2, s * 0.05))
        for k, rr in enumerate((0.14, 0.26, 0.38)):
            cv.arc(cx + s * 0.04, cy, s * rr, s * rr, -50, 50, INK, s * 0.11)
            cv.arc(cx + s * 0.04, cy, s * rr, s * rr, -50, 50, col, s * 0.055)
    elif icon == "chart":
        # Three bars rising on a base line: what was played, day by day.
        base = cy + s * 0.3
        for k, top in enumerate((0.05, -0.14, -0.34)):
            x = cx + (k - 1) * s * 0.26
            cv.rrect(x - s * 0.09, cy + top * s, x + s * 0.09, base, s * 0.03, col, INK, max(2, s * 0.045))
        cv.line([(cx - s * 0.4, base + s * 0.06), (cx + s * 0.4, base + s * 0.06)], INK, s * 0.08)
    elif icon == "gear":
        teeth = []
        for k in range(16):
            ang = k * math.pi / 8
            rr = s * (0.4 if k % 2 == 0 else 0.3)
            for da in (-0.12, 0.12):
                teeth.append((cx + math.cos(ang + da) * rr, cy + math.sin(ang + da) * rr))
        cv.poly(teeth, col, INK, max(2, s * 0.05))
        cv.circle(cx, cy, s * 0.12, INK, None, 0)


def button_round(w, h, a):
    cv = Canvas(w, h)
    col = NAMED[a.get("color", "orange")]
    p = a.get("pressed") == "1"
    r = min(w, h) / 2 - 4
    cx, cy = w / 2, h / 2
    if not p:
        cv.circle(cx, cy + 3, r, (40, 16, 50, 200), None, 0)
        cv.circle(cx, cy - 1, r - 1, None, INK, 4, grad=(shade(col, 1.3), shade(col, 0.85)))
        cv.ellipse(cx, cy - r * 0.45, r * 0.6, r * 0.28, (255, 255, 255, 90), None, 0)
        _icon(cv, a["icon"], cx, cy - 1, r * 1.25)
    else:
        cv.circle(cx, cy + 2, r - 1, None, INK, 4, grad=(shade(col, 0.7), shade(col, 0.95)))
        _icon(cv, a["icon"], cx, cy + 2, r * 1.15)
    return cv.final()


def _ring_band(w):
    # The highlight ring's band: where it lies across the picture's width
    # (its centre line, its half width with the outline), shared by the
    # corner and the edge so the two meet without a step.
    half = 13
    return half + 1, half


def ring_corner(w, h, a):
    # The ring's top-left corner: a quarter circle of a bold sunny band with
    # the pack's ink outline and a thin light line along its middle.
    cv = Canvas(w, h)
    x, half = _ring_band(w)
    r = w - x
    for color, width in ((INK, 2 * half), (YELLOW, 2 * half - 6), ((255, 250, 210, 255), 3)):
        # A whole ring centred on the corner's far end: its top-left quarter
        # fills the picture, and the band runs out of both edges unbroken.
        cv.ring(w, h, r, color, width)
    return cv.final()


def ring_edge(w, h, a):
    # A short piece of the ring's left side, stretched along every side.
    cv = Canvas(w, h)
    x, half = _ring_band(w)
    for color, width in ((INK, 2 * half), (YELLOW, 2 * half - 6), ((255, 250, 210, 255), 3)):
        cv.line([(x, -4), (x, h + 4)], color, width, round_caps=False)
    return cv.final()


def button_play(w, h, a):
    cv = Canvas(w, h)
    cx, cy, r = w / 2, h / 2, w / 2 - 8
    cv.glow(cx, cy, r + 8, (255, 220, 120, 160))
    cv.circle(cx, cy + 5, r - 4, (40, 16, 50, 220), None, 0)
    cv.circle(cx, cy, r - 6, None, INK, 6, grad=((130, 230, 90, 255), (50, 160, 60, 255)))
    cv.ellipse(cx, cy - r * 0.45, r * 0.6, r * 0.26, (255, 255, 255, 90), None, 0)
    _icon(cv, "play", cx + 6, cy, r * 1.2)
    for k in range(8):
        ang = k * math.pi / 4 + 0.3
        cv.star(cx + math.cos(ang) * (r - 4), cy + math.sin(ang) * (r - 4), 7, YELLOW, INK, 1.5)
    return cv.final()


def showcase(w, h, a):
    n = int(a["n"])
    cv = Canvas(w, h)
    themes = {1: (N_("Ghost Train"), "ghost", BLUE), 2: (N_("Pumpkin Pals"), "pumpkin", ORANGE),
              3: (N_("Candy Cats"), "cat", PINK), 5: (N_("Owl Nights"), "owl", TEAL), 6: (N_("Bat Band"), "bat", PURPLE),
              8: (N_("Witchy ABC"), "witch_hat", GREEN), 10: (N_("Moon Puzzles"), "moon", YELLOW)}
    title, kind, col = themes[n]
    cv.rrect(4, 4, w - 4, h - 4, 20, None, INK, 4, grad=(shade(col, 1.3), shade(col, 0.7)))
    cv.circle(w * 0.28, h * 0.5, h * 0.36, (255, 255, 255, 80), None, 0)
    C.item(cv, kind, w * 0.28, h * 0.5, h * 0.6)
    top, low = two_lines(tr(title))
    size = min(fitted(cv, top, 26, w * 0.6), fitted(cv, low, 26, w * 0.6))
    if low:
        cv.text(w * 0.66, h * 0.38, top, size, WHITE, INK, 3)
        cv.text(w * 0.66, h * 0.62, low, size, WHITE, INK, 3)
    else:  # a title of one word ("Geisterbahn")
        cv.text(w * 0.66, h * 0.5, top, size, WHITE, INK, 3)
    for k in range(3):
        cv.star(w * 0.56 + k * 24, h * 0.84, 8, YELLOW, INK, 1.5)
    return cv.final()


def showcase_holder(w, h, a):
    cv = Canvas(w, h)
    cv.rrect(4, 4, w - 4, h - 4, 26, None, INK, 4, grad=((255, 190, 80, 255), (220, 110, 30, 255)))
    cv.rrect(14, 14, w - 14, h - 14, 18, (60, 30, 80, 255), None, 0)
    for x, y in ((16, 16), (w - 16, 16), (16, h - 16), (w - 16, h - 16)):
        cv.circle(x, y, 6, YELLOW, INK, 2)
    return cv.final()


# ------------------------------------------------------------------- common
def smoke_screen(w, h, a):
    cv = Canvas(w, h)
    cv.vgrad_rect(0, 0, w, h, (30, 12, 60, 190), (70, 30, 110, 200))
    cv.glow(w / 2, h / 2, 520, (255, 200, 255, 90))
    rnd = random.Random(77)
    for _ in range(40):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        if abs(x - w / 2) < 330 and abs(y - h / 2) < 240:
            continue
        cv.twinkle(x, y, rnd.uniform(5, 12))
    for k in range(14):
        ang = k / 14 * 2 * math.pi
        cv.circle(w / 2 + math.cos(ang) * 430, h / 2 + math.sin(ang) * 300, rnd.uniform(6, 12),
                  rgba((YELLOW, PINK, LIME, ORANGE)[k % 4], 220), None, 0)
    return cv.final()


def reward_cloud(w, h, a):
    cv = Canvas(w, h)
    # Every lobe's outline stays inside the picture (the lowest ends about 20 px above its edge).
    blobs = [(0.5, 0.55, 0.32), (0.28, 0.6, 0.2), (0.72, 0.6, 0.21), (0.38, 0.38, 0.2), (0.62, 0.36, 0.22), (0.16, 0.72, 0.13),
             (0.84, 0.72, 0.13), (0.5, 0.7, 0.19)]
    for fx, fy, fr in blobs:
        cv.circle(w * fx, h * fy, w * fr * 0.9 + 5, INK, None, 0)
    for fx, fy, fr in blobs:
        cv.circle(w * fx, h * fy, w * fr * 0.9, None, None, 0, grad=((255, 255, 255, 255), (220, 210, 250, 255)))
    for k, (x, y) in enumerate(((0.12, 0.3), (0.88, 0.28), (0.2, 0.9), (0.8, 0.9), (0.5, 0.12))):
        cv.star(w * x, h * y, 18, (YELLOW, PINK, LIME, ORANGE, YELLOW)[k], INK, 2.5)
    return cv.final()


def particle_star(w, h, a):
    cv = Canvas(w, h)
    cv.glow(w / 2, h / 2, w / 2, (255, 250, 200, 200))
    cv.star(w / 2, h / 2, w * 0.36, (255, 240, 140, 255), None, 0, inner=0.45)
    cv.circle(w / 2, h / 2, w * 0.1, WHITE, None, 0)
    return cv.final()


def count_base(w, h, a):
    cv = Canvas(w, h)
    cv.rrect(4, 7, w - 4, h - 1, h / 2 - 4, (40, 16, 50, 180), None, 0)
    cv.rrect(4, 3, w - 4, h - 6, h / 2 - 4, None, INK, 4, grad=((255, 236, 180, 255), (250, 196, 110, 255)))
    cv.rrect(w * 0.42, 14, w - 14, h - 18, (h - 32) / 2, (255, 255, 245, 255), INK, 2.5)
    return cv.final()


def count_icon(w, h, a):
    cv = Canvas(w, h)
    icon = a["icon"]
    cx, cy = w * 0.22, h / 2
    if icon == "lamb":
        C.lamb(cv, cx, cy + 34, 74)
    elif icon == "fizzo":
        C.fizzo(cv, cx, cy + 4, 48, 0.4)
    else:
        hat_item(None, None, {"n": icon[-1]}, cv=cv, at=(cx, cy, 70))
    return cv.final()


def lightning(w, h, a):
    i, n = int(a["i"]), int(a["n"])
    cv = Canvas(w, h)
    bolt = a.get("bolt") == "1"
    life = [0.3, 1.0, 0.7, 1.0, 0.5, 0.2][i - 1] if n == 6 else [0.4, 1.0, 0.6, 0.9, 0.25][i - 1]
    grow = min(1.0, i / 2.0)
    rnd = random.Random(100 + n)
    pts = [(w / 2, 0)]
    y = 0
    while y < h * 0.92 * grow:
        y += rnd.uniform(30, 55)
        pts.append((w / 2 + rnd.uniform(-w * 0.3, w * 0.3), min(y, h * 0.92 * grow)))
    cv.glow(w / 2, h * 0.35, w * 0.6, (220, 200, 255, int(150 * life)))
    cv.line(pts, (200, 170, 255, int(200 * life)), 16)
    cv.line(pts, (255, 255, 230, int(255 * life)), 6)
    if len(pts) > 3:
        b = pts[len(pts) // 2]
        cv.line([b, (b[0] + (30 if bolt else -30), b[1] + 50), (b[0] + (10 if bolt else -50), b[1] + 90)], (255, 255, 230, int(220 * life)), 3)
    return cv.final()


def taxi_frame(w, h, i, n, a):
    cv = Canvas(w, h)
    t = (i - 1) / n
    # 330 wide with the wheels' bottom 18 px above the frame's: the roof sign and
    # the exhaust pipe fit inside the frame (at 400 they were cut off)
    C.taxi(cv, w / 2, h - 18 - 5.9 * 16.5, 330, wheel=t * 2 * math.pi * 2 / 3 * 3 / 2, bob=2.5 * math.sin(t * 4 * math.pi),
           light=(i // 3), driver_blink=1.0 if i in (7, 8) else 0.0)
    return cv.final()


def smoke_frame(w, h, i, n, a):
    """Exhaust puffs: they leave the taxi's pipe (at -42, +53 from the centre, y up) and drift back and up,
    fading out before they reach the frame's left and top edges (the pipe sits near that corner)."""
    cv = Canvas(w, h)
    ox, oy = w / 2 - 42, h / 2 - 53
    for k in range(5):
        t = ((i - 1) / n + k / 5.0) % 1.0
        x = ox - 8 - t * 50
        y = oy - t * 18 - math.sin(t * 6 + k) * 4
        r = 10 + t * 18
        fade = (1 - t) ** 1.2
        cv.circle(x, y, r, (240, 232, 255, int(250 * fade)), (110, 90, 150, int(230 * fade)), 3)
        cv.circle(x - r * 0.3, y - r * 0.3, r * 0.35, (255, 255, 255, int(200 * (1 - t))), None, 0)
    return cv.final()


# ------------------------------------------------------------- parent lock
def dim(w, h, a):
    cv = Canvas(w, h, (0, 0, 0, 170))
    return cv.final()


def lock_panel(w, h, a):
    cv = Canvas(w, h)
    cv.rrect(6, 12, w - 6, h - 2, 40, (20, 10, 40, 160), None, 0)
    cv.rrect(6, 6, w - 6, h - 8, 40, None, INK, 5, grad=((120, 180, 255, 255), (70, 110, 220, 255)))
    # One white card holds the title, the question (the scene sets it at 0.74 of
    # the height from the bottom, 146 px down) and the three answer boxes (172 to
    # 244 px down); the keypad starts at 260.
    cv.rrect(28, 20, w - 28, 252, 24, (255, 255, 255, 240), INK, 3)
    cv.text(w / 2, 62, tr("For grown-ups"), fitted(cv, tr("For grown-ups"), 22, w - 100), (102, 102, 102, 255), None, 0)
    cv.line([(w / 2 - 110, 96), (w / 2 + 110, 96)], (200, 206, 235, 255), 2)
    for x in (40, w - 40):
        cv.star(x, h - 26, 8, YELLOW, INK, 1.5)
    C.ghost(cv, 48, 26, 44)
    return cv.final()


def key(w, h, a):
    d = a["digit"]; p = a.get("pressed") == "1"
    cv = Canvas(w, h)
    off = 3 if p else 0
    if not p:
        cv.rrect(4, 8, w - 4, h - 2, 18, (30, 30, 80, 200), None, 0)
    g = ((255, 255, 255, 255), (200, 220, 255, 255)) if not p else ((160, 190, 250, 255), (120, 150, 230, 255))
    cv.rrect(4, 4 + off, w - 4, h - 8 + off, 18, None, INK, 3.5, grad=g)
    cv.text(w / 2, h / 2 + off - 2, d, h * 0.5, (70, 110, 220, 255) if not p else WHITE, INK, 2.5)
    return cv.final()


def key_box(w, h, a):
    cv = Canvas(w, h)
    cv.rrect(4, 4, w - 4, h - 4, 16, (255, 255, 255, 255), INK, 3.5)
    cv.rrect(10, 10, w - 10, h - 10, 12, None, (190, 200, 230, 255), 2)
    return cv.final()


# ------------------------------------------------------------ parents' pages
# Each area's words: its title and a text of three lines (a translation keeps its own line breaks).
FOCUS = {1: (N_("Fun and engagement"), "pumpkin", ORANGE, N_("Bright, friendly games\nthat children love\nto come back to.")),
         2: (N_("Language skills"), "ghost", BLUE, N_("Every question is spoken,\nand every shape is named\nout loud.")),
         3: (N_("Cognitive skills"), "star", YELLOW, N_("Matching, hiding and\nfinding train memory\nand attention.")),
         4: (N_("Hand-eye coordination"), "candy", PINK, N_("Dragging and tapping\nbuild careful, steady\nlittle hands.")),
         5: (N_("Concentration"), "owl", TEAL, N_("Watch the hats and the\nlambs: focus pays off\nwith a reward.")),
         6: (N_("Active learners"), "bat", GREEN, N_("Free play and creative\ndecorating let children\nexplore on their own."))}
FOCUS_POS = [(-0.18, 0.322), (0.18, 0.322), (0.306, 0), (0.18, -0.322), (-0.18, -0.322), (-0.306, 0)]


def focus_bg(w, h, a):
    n = int(a["area"])
    title, kind, col, lines = FOCUS[n]
    cv = Canvas(w, h)
    cv.vgrad_rect(0, 0, w, h, (160, 120, 255, 255), (100, 70, 200, 255))
    rnd = random.Random(n)
    for _ in range(30):
        cv.circle(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(4, 14), (255, 255, 255, 40), None, 0)
    cv.rrect(300, 230, 780, 540, 40, (255, 255, 255, 245), INK, 5)
    cv.circle(540, 300, 54, shade(col, 1.3), INK, 4)
    C.item(cv, kind, 540, 300, 80)
    cv.text(540, 384, tr(title), fitted(cv, tr(title), 34, 460), shade(col, 0.7), INK, 0, path=FONT_BOLD)
    lines = tr(lines).split("\n")
    size = min(fitted(cv, line, 24, 460) for line in lines)
    for k, line in enumerate(lines):
        cv.text(540, 432 + k * 34, line, size, (90, 80, 110, 255), None, 0)
    # Between the two top area buttons (their centres 194 px either side of the
    # middle, 247 px above it) and low enough to show on a 640-high screen.
    cv.text(540, 140, tr("Focus areas"), fitted(cv, tr("Focus areas"), 34, 240), WHITE, INK, 5)
    return cv.final()


def focus_button(w, h, a):
    n = int(a["area"]); p = a.get("pressed") == "1"
    title, kind, col, _ = FOCUS[n]
    cv = Canvas(w, h)
    r = w / 2 - 6
    if not p:
        cv.circle(w / 2, h / 2 + 4, r - 4, (40, 16, 50, 160), None, 0)
    # The pressed picture is also the selected area's highlight, drawn exactly over
    # its button: the same face (so the icon and number show through the press as
    # well), ringed by a glowing ring and a star.
    cv.circle(w / 2, h / 2, r - 4, None, INK, 4, grad=(shade(col, 1.3), shade(col, 0.85)))
    C.item(cv, kind, w / 2, h / 2 - 4, r * 1.1)
    cv.text(w / 2, h - 20, str(n), 20, WHITE, INK, 3)
    if p:
        halo = Canvas(w, h)
        halo.ring(w / 2, h / 2, r - 4, (255, 236, 110, 255), 11)
        halo.blurred(3)
        cv.paste(halo, 0, 0)
        cv.ring(w / 2, h / 2, r - 4, INK, 10)
        cv.ring(w / 2, h / 2, r - 4, (255, 240, 120, 255), 6)
        cv.star(w - 24, 22, 14, YELLOW, INK, 2)
    return cv.final()


def more_bg(w, h, a):
    return _bat_sky(w, h, tr("More apps"), (40, 190, 255, 255), (0, 130, 220, 255))


def settings_bg(w, h, a):
    # A pale panel behind the rows of settings, which stand within 288 px of the centre.
    return _bat_sky(w, h, tr("Settings"), (70, 200, 170, 255), (20, 120, 140, 255),
                    panel=(170, 118, 910, 690))


def _bat_sky(w, h, text, top, low, panel=None):
    cv = Canvas(w, h)
    cv.vgrad_rect(0, 0, w, h, top, low)
    # The title sits above the list, which starts one corner button (100 px) below
    # the top of a 768-high screen, and inside what a 640-high screen shows (from
    # 64 px down); no bat flies behind it.
    title = (540, 80, text, fitted(cv, text, 28, 600))
    half = cv.text_width(title[2], title[3]) / 2 + 30
    rnd = random.Random(9)
    for _ in range(24):
        x, y, s, t = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(10, 18), rnd.uniform(-0.5, 0.8)
        if abs(x - title[0]) < half and abs(y - title[1]) < 40:
            continue
        C.bat(cv, x, y, s, t, (255, 255, 255, 60))
    if panel:
        cv.rrect(*panel, 36, (255, 255, 255, 235), INK, 4)
    cv.text(*title, WHITE, INK, 4)
    return cv.final()


def store_button(w, h, a):
    cv = Canvas(w, h)
    play = a["store"] == "play"
    cv.rrect(3, 3, w - 3, h - 3, 12, (30, 30, 40, 255) if play else (250, 170, 40, 255), INK, 3)
    if play:
        cv.poly([(12, 12), (35, h / 2), (12, h - 12)], (80, 220, 120, 255), None, 0)
        cv.poly([(12, 12), (23, h / 2), (12, h - 12)], (60, 160, 250, 255), None, 0)
        cv.text(43, h / 2 - 7, tr("GET IT ON"), fitted(cv, tr("GET IT ON"), 9, w - 50), WHITE, None, 0, anchor="lm")
        cv.text(43, h / 2 + 7, "Google Play", 14, WHITE, None, 0, anchor="lm")
    else:
        cv.text(w / 2, h / 2 - 5, tr("available at"), fitted(cv, tr("available at"), 9, w - 12), INK, None, 0)
        cv.text(w / 2, h / 2 + 9, "Amazon", 17, INK, None, 0)
    return cv.final()


def coming_soon(w, h, a):
    cv = Canvas(w, h)
    cv.rrect(3, 3, w - 3, h - 3, 18, None, INK, 3, grad=((255, 120, 180, 255), (220, 60, 130, 255)))
    cv.text(w / 2, h / 2, tr("Coming soon!"), fitted(cv, tr("Coming soon!"), 18, w - 16), WHITE, INK, 2)
    return cv.final()


# The catalogue's games ("Gloomberry", a name, stays as it is).
APPS = [N_("Ghost Train"), N_("Pumpkin Pals"), N_("Candy Cats"), N_("Moon Maze"), N_("Owl Nights"), N_("Bat Band"),
        N_("Spider Sums"), N_("Witchy ABC"), "Gloomberry", N_("Monster Music")]
APP_KIND = ["ghost", "pumpkin", "cat", "moon", "owl", "bat", "spider", "witch_hat", "lantern", "cauldron"]
APP_COL = [BLUE, ORANGE, PINK, YELLOW, TEAL, PURPLE, GREEN, LIME, ORANGE, RED]


def app_card(w, h, a):
    n = int(a["n"])
    cv = Canvas(w, h)
    col = APP_COL[n - 1]
    cv.rrect(4, 4, w - 4, h - 4, 26, (255, 255, 255, 250), INK, 4)
    cv.rrect(16, 16, 16 + h - 32, h - 16, 24, None, INK, 3, grad=(shade(col, 1.3), shade(col, 0.8)))
    C.item(cv, APP_KIND[n - 1], 16 + (h - 32) / 2, h / 2, h * 0.62)
    # The list lays store buttons over the lower right of the card (Amazon from
    # x 290, Google Play from 455, both from y 92) and "coming soon" over the
    # right from x 433, y 40: the words and stars keep to the left of them.
    name, line = tr(APPS[n - 1]), tr("A spooky-party game for kids")
    cv.text(h, 36, name, fitted(cv, name, 28, 270), shade(col, 0.6), None, 0, anchor="lm")
    cv.text(h, 70, line, fitted(cv, line, 17, 270, FONT_COND), (110, 100, 130, 255), None, 0, anchor="lm", path=FONT_COND)
    for k in range(5):
        cv.star(h + 10 + k * 24, 106, 9.5, YELLOW, INK, 1.5)
    return cv.final()


# ----------------------------------------------------------------- door room
def room_bg(w, h, a):
    cv = Canvas(w, h)
    cv.vgrad_rect(0, 0, w, h, (110, 60, 150, 255), (70, 36, 110, 255))
    for x in range(0, w, 90):  # wallpaper stripes
        cv.rrect(x, 0, x + 45, 560, 0, (255, 255, 255, 14), None, 0)
    # windows with the night sky
    for x0 in (120, 800):
        cv.rrect(x0, 80, x0 + 170, 300, 80, None, INK, 5, grad=(NIGHT_TOP, NIGHT_LOW))
        C.moon(cv, x0 + 110, 150, 26, glow=False)
        cv.line([(x0 + 85, 82), (x0 + 85, 298)], INK, 5)
        cv.line([(x0 + 2, 200), (x0 + 168, 200)], INK, 5)
    # bunting
    for k in range(16):
        x = 40 + k * 64
        cv.poly([(x, 40), (x + 56, 40), (x + 28, 90)], (ORANGE, PURPLE, LIME, PINK)[k % 4], INK, 3)
    cv.line([(20, 40), (1060, 40)], INK, 4)
    # floor
    cv.vgrad_rect(0, 560, w, h, (170, 110, 70, 255), (110, 66, 40, 255))
    for y in range(580, h, 40):
        cv.line([(0, y), (w, y)], (90, 50, 30, 255), 2)
    cv.ellipse(540, 650, 470, 70, (200, 80, 120, 255), INK, 4)
    cv.ellipse(540, 650, 420, 52, (240, 130, 160, 255), None, 0)
    # shelf with pumpkins and candy
    cv.rrect(400, 250, 680, 266, 4, BROWN, INK, 3)
    for x in (440, 520, 600, 650):
        C.pumpkin(cv, x, 232, 16, carved=(x % 3 == 0))
    # party table on the left and a cake on the right wall
    cv.text(540, 180, tr("Party room"), fitted(cv, tr("Party room"), 40, 560), YELLOW, INK, 5)
    return cv.final()


def hit_area(w, h, a):
    # Shown at full opacity over the scenery where a creature hides: only a
    # breath of light, so it marks the place without looking like a pane of glass.
    cv = Canvas(w, h)
    cv.rrect(2, 2, w - 2, h - 2, min(w, h) * 0.3, (255, 255, 255, 8), (255, 255, 255, 22), 2)
    return cv.final()


# ------------------------------------------------------------------ the maze
def maze_bg(w, h, a):
    cv = Canvas(w, h)
    night_sky(cv, 51, (980, 110), 40)
    ground(cv, 200, (70, 140, 90, 255), 3)
    rnd = random.Random(4)
    for _ in range(60):
        x, y = rnd.uniform(0, w), rnd.uniform(240, h)
        cv.ellipse(x, y, rnd.uniform(6, 14), 4, (90, 170, 100, 255), None, 0)
    for x, y in ((60, 700), (1020, 300), (980, 720), (60, 320)):
        C.pumpkin(cv, x, y, 26, mouth=0.4)
    # The maze bed frames the lattice with a margin of about 24 px, as the maze
    # scene places it on this picture: its corridors, heads, gate and exit span
    # x 153..712 and y 162..660 (from the top) on a 1080 x 640 screen.
    cv.rrect(128, 138, 736, 684, 30, (40, 80, 60, 120), None, 0)
    return cv.final()


def maze_path(w, h, a):
    cv = Canvas(w, h)
    col = ((250, 220, 150, 255), (220, 170, 100, 255))
    if a["dir"] == "h":
        cv.rrect(1, 1, w - 1, h - 1, h / 2 - 1, None, (120, 70, 40, 255), 3, grad=col)
        for x in range(int(h * 0.8), int(w - h * 0.6), 34):
            cv.ellipse(x, h / 2 + 4, 6, 3, (200, 150, 90, 255), None, 0)
    else:
        # the top half-width is left clear: the vertical piece starts at the row's top edge
        t = w / 2
        cv.rrect(1, t + 1, w - 1, h - 1, w / 2 - 1, None, (120, 70, 40, 255), 3, grad=col)
        for y in range(int(t + w * 0.8), int(h - w * 0.6), 34):
            cv.ellipse(w / 2 + 3, y, 3, 6, (200, 150, 90, 255), None, 0)
    return cv.final()


def maze_gate(w, h, a):
    cv = Canvas(w, h)
    cv.rrect(4, 8, w - 4, h - 4, 10, None, INK, 3, grad=((190, 120, 70, 255), (130, 76, 40, 255)))
    for x in (w * 0.3, w * 0.5, w * 0.7):
        cv.line([(x, 12), (x, h - 8)], (90, 50, 30, 255), 3)
    cv.circle(w / 2, 12, 10, YELLOW, INK, 2.5)
    cv.rrect(w / 2 - 10, h / 2 - 8, w / 2 + 10, h / 2 + 10, 3, YELLOW, INK, 2)
    cv.circle(w / 2, h / 2, 3, INK, None, 0)
    return cv.final()


def head(w, h, a):
    cv = Canvas(w, h)
    if a["who"] == "rufo":
        # the face and hood only: draw the whole boy big and keep the head
        big = Canvas(w, h * 2)
        C.rufo(big, w / 2, h * 2 * 0.98 + h * 0.95 * 1.0, h * 2.6 * 1.05)
        cv.paste(big, 0, -h * 0.02 - 0)
        cv = Canvas(w, h)
        u = h * 2.6 / 10 * 0.5
        hx, hy = w / 2, h / 2 + 2
        cv.ellipse(hx, hy, w * 0.47, h * 0.46, None, INK, 3, grad=((240, 80, 80, 255), (196, 40, 56, 255)))
        cv.ellipse(hx, hy + 3, w * 0.35, h * 0.33, SKIN, INK, 2.5)
        cv.ellipse(hx, hy - h * 0.17, w * 0.28, h * 0.09, (150, 84, 40, 255), None, 0)
        face(cv, hx, hy + 4, w * 0.55, 0, 0.5)
    else:
        fur = (150, 160, 200, 255)
        for side in (-1, 1):
            cv.poly([(w / 2 + side * w * 0.36, h * 0.42), (w / 2 + side * w * 0.36, h * 0.04), (w / 2 + side * w * 0.1, h * 0.25)], fur, INK, 2.5)
        cv.ellipse(w / 2, h * 0.56, w * 0.42, h * 0.38, None, INK, 3, grad=(fur, (100, 106, 150, 255)))
        cv.ellipse(w / 2, h * 0.72, w * 0.22, h * 0.16, (230, 232, 246, 255), INK, 2)
        cv.ellipse(w / 2, h * 0.64, w * 0.08, h * 0.05, BLACK, None, 0)
        eye(cv, w * 0.35, h * 0.5, w * 0.1, (0, 0.1))
        eye(cv, w * 0.65, h * 0.5, w * 0.1, (0, 0.1))
        smile(cv, w / 2, h * 0.76, w * 0.2, 0.3, 2)
    return cv.final()


# ---------------------------------------------------------------- decoration
def deco_picker_bg(w, h, a):
    cv = Canvas(w, h)
    # The four theme buttons cover 164..668 down and 191..886 across: the title goes
    # above them (inside the band a 640-high screen shows), the moon to the right.
    night_sky(cv, 61, (952, 116), 60)
    ground(cv, 640, (70, 120, 90, 255), 5)
    bats_sky(cv, 3, 4)
    cv.text(540, 114, tr("What shall we decorate?"), fitted(cv, tr("What shall we decorate?"), 38, 760), YELLOW, INK, 5)
    return cv.final()


THEMES = {"pumpkin": 1, "ghost": 2, "cake": 3, "spider": 4}


def theme_object(cv, theme, cx, cy, s, deco=False):
    if theme == "pumpkin":
        C.pumpkin(cv, cx, cy + s * 0.05, s * 0.45, face_=deco, mouth=0.6)
    elif theme == "ghost":
        C.ghost(cv, cx, cy, s * 0.9, mouth=0.4) if deco else _ghost_plain(cv, cx, cy, s * 0.9)
    elif theme == "cake":
        cake(cv, cx, cy, s * 0.9, deco)
    elif theme == "spider":
        spider_body(cv, cx, cy, s, deco)


def _ghost_plain(cv, cx, cy, s):
    u = s / 10.0
    top = cy - 5 * u
    pts = []
    for i in range(0, 181, 12):
        ang = math.radians(180 + i)
        pts.append((cx + 4 * u * math.cos(ang), top + 4 * u + 4 * u * math.sin(ang)))
    pts.append((cx + 4.2 * u, cy + 4.3 * u))
    for k in range(5):
        x = cx + 4.2 * u - (k + 0.5) * 8.4 * u / 5
        pts.append((x, cy + 4.6 * u + (0.6 * u if k % 2 == 0 else -0.3 * u)))
    pts.append((cx - 4.2 * u, cy + 4.3 * u))
    cv.poly(pts, None, INK, max(2, 0.3 * u), grad=(WHITE, (214, 206, 248, 255)))
    cv.ellipse(cx + 4.3 * u, cy + 0.6 * u, 1.1 * u, 0.75 * u, GHOST, INK, max(1.5, 0.3 * u))
    cv.ellipse(cx - 4.3 * u, cy + 0.8 * u, 1.1 * u, 0.75 * u, GHOST, INK, max(1.5, 0.3 * u))


def cake(cv, cx, cy, s, deco=False):
    u = s / 10.0
    cv.ellipse(cx, cy + 4.2 * u, 5.2 * u, 0.9 * u, (230, 230, 250, 255), INK, 3)
    cv.rrect(cx - 4.6 * u, cy + 0.4 * u, cx + 4.6 * u, cy + 4.2 * u, 1 * u, None, INK, 4, grad=((250, 180, 210, 255), (220, 120, 170, 255)))
    cv.rrect(cx - 3.6 * u, cy - 3.0 * u, cx + 3.6 * u, cy + 0.6 * u, 1 * u, None, INK, 4, grad=((180, 140, 240, 255), (130, 90, 200, 255)))
    cv.ellipse(cx, cy - 3.0 * u, 3.6 * u, 0.7 * u, (255, 240, 250, 255), INK, 3)
    for k in range(7):
        cv.circle(cx - 4.0 * u + k * 1.33 * u, cy + 0.5 * u, 0.45 * u, (255, 240, 250, 255), None, 0)
    if deco:
        candle(cv, cx, cy - 4.0 * u, 2.5 * u)


def candle(cv, cx, cy, s):
    C.candle(cv, cx, cy, s)


def spider_body(cv, cx, cy, s, deco=False):
    u = s / 10.0
    col = (110, 80, 160, 255)
    for side in (-1, 1):
        for k in range(4):
            ang = math.radians(-50 + k * 30)
            x1 = cx + side * 3.6 * u * math.cos(ang); y1 = cy + 2.0 * u * math.sin(ang) - 1.2 * u
            x2 = cx + side * 4.8 * u * math.cos(ang * 0.6); y2 = cy + 3.2 * u * math.sin(ang) + 1.8 * u
            cv.line([(cx, cy), (x1, y1), (x2, y2)], INK, 0.75 * u)
            cv.line([(cx, cy), (x1, y1), (x2, y2)], shade(col, 0.8), 0.45 * u)
            cv.ellipse(x2, y2 + 0.2 * u, 0.45 * u, 0.3 * u, PINK, INK, 2)
    cv.circle(cx, cy, 3.1 * u, None, INK, 4, grad=(shade(col, 1.35), col))
    cv.ellipse(cx - 1.1 * u, cy - 1.3 * u, 0.9 * u, 0.5 * u, (255, 255, 255, 70), None, 0)
    if deco:
        face(cv, cx, cy, 4 * u, 0, 0.4)


def deco_bg(w, h, a):
    theme = a["theme"]
    cv = Canvas(w, h)
    night_sky(cv, 70 + THEMES[theme], (960, 90), 50)
    ground(cv, 600, (80, 130, 90, 255), THEMES[theme])
    # a table top under the object and a shelf behind the boxes
    ox = BW / 2 - 130
    cv.ellipse(ox, 640, 280, 46, (150, 90, 60, 255), INK, 4)
    cv.rrect(800, 140, 1070, 700, 30, (50, 30, 80, 170), None, 0)
    if theme == "spider":
        for k in range(8):  # a web in the corner
            ang = math.radians(90 + k * 12)
            cv.line([(0, 0), (math.cos(ang - math.pi / 2) * 420, math.sin(ang - math.pi / 2 + math.pi) * -420)], (230, 230, 250, 120), 2)
        for r in (120, 220, 320):
            cv.arc(0, 0, r, r, 0, 90, (230, 230, 250, 120), 2)
    return cv.final()


def deco_object(w, h, a):
    cv = Canvas(w, h)
    t = a["theme"]
    if t == "pumpkin":
        C.pumpkin(cv, w / 2, h / 2 + 20, min(w, h) * 0.44, face_=False)
    elif t == "ghost":
        _ghost_plain(cv, w / 2, h / 2, w * 0.88)
    elif t == "cake":
        cake(cv, w / 2, h / 2 + 10, w * 0.86)
    elif t == "spider":
        spider_body(cv, w / 2, h / 2 - 10, h * 0.95)
    return cv.final()


def deco_object_top(w, h, a):
    cv = Canvas(w, h)
    cv.line([(w / 2, 0), (w / 2, h * 0.46)], (240, 240, 255, 255), 4)
    cv.poly([(w / 2, h * 0.45), (w / 2 - 26, h * 0.4), (w / 2 - 26, h * 0.52)], PINK, INK, 2.5)
    cv.poly([(w / 2, h * 0.45), (w / 2 + 26, h * 0.4), (w / 2 + 26, h * 0.52)], PINK, INK, 2.5)
    cv.circle(w / 2, h * 0.46, 8, (255, 90, 150, 255), INK, 2.5)
    return cv.final()


BOX_COL = {1: (PINK, (255, 230, 120, 255)), 2: (TEAL, (255, 150, 200, 255)), 3: (ORANGE, (140, 230, 100, 255))}


def deco_box(w, h, a):
    b = int(a["box"])
    col, rib = BOX_COL[b]
    cv = Canvas(w, h)
    cv.rrect(8, 34, w - 8, h - 6, 14, None, INK, 4, grad=(shade(col, 1.2), shade(col, 0.8)))
    cv.rrect(4, 24, w - 4, 48, 8, shade(col, 1.1), INK, 4)
    cv.rrect(w / 2 - 10, 24, w / 2 + 10, h - 6, 0, rib, INK, 2.5)
    cv.ellipse(w / 2 - 18, 16, 18, 10, rib, INK, 2.5)
    cv.ellipse(w / 2 + 18, 16, 18, 10, rib, INK, 2.5)
    return cv.final()


def deco_tray(w, h, a):
    b = int(a["box"])
    col, rib = BOX_COL[b]
    cv = Canvas(w, h)
    cv.ellipse(w / 2, h / 2 + 6, w / 2 - 6, h / 2 - 14, (40, 16, 50, 150), None, 0)
    cv.ellipse(w / 2, h / 2, w / 2 - 6, h / 2 - 14, None, INK, 4, grad=(shade(col, 1.4), shade(col, 1.0)))
    cv.ellipse(w / 2, h / 2, w / 2 - 20, h / 2 - 26, (255, 255, 255, 120), None, 0)
    return cv.final()


def deco_icon(w, h, a):
    cv = Canvas(w, h)
    cv.circle(w / 2, h / 2, w / 2 - 6, (255, 255, 255, 220), INK, 3)
    draw_piece(cv, int(a["theme"]), a["kind"], 1, w / 2, h / 2, w * 0.6, w * 0.5)
    return cv.final()


def draw_piece(cv, theme, kind, v, cx, cy, pw, ph):
    cols = [ORANGE, PINK, LIME]
    col = cols[(v - 1) % 3]
    if kind == "eyes":
        r = min(pw / 4.4, ph / 2.2)
        for side in (-1, 1):
            ex = cx + side * pw * 0.26
            if v == 1:
                eye(cv, ex, cy, r, (0, 0.2), 0, ow=max(2, r * 0.12))
            elif v == 2:
                cv.star(ex, cy, r * 1.05, YELLOW, INK, max(2, r * 0.1))
                cv.circle(ex, cy, r * 0.3, BLACK, None, 0)
            else:
                cv.circle(ex, cy, r, (255, 255, 255, 255), INK, max(2, r * 0.12))
                cv.ellipse(ex, cy + r * 0.1, r * 0.6, r * 0.75, (40, 140, 90, 255), None, 0)
                cv.circle(ex, cy + r * 0.1, r * 0.35, BLACK, None, 0)
                cv.circle(ex - r * 0.2, cy - r * 0.15, r * 0.15, WHITE, None, 0)
    elif kind == "mouth":
        ow = max(2, ph * 0.06)
        if v == 1:
            pts = [(cx - pw * 0.46, cy - ph * 0.2)] + [(cx - pw * 0.46 + pw * 0.92 * i / 20, cy - ph * 0.2 + ph * 0.6 * math.sin(math.pi * i / 20))
                                                       for i in range(21)]
            cv.poly(pts, (120, 30, 50, 255), INK, ow)
            for k in (-1, 1):
                cv.rrect(cx + k * pw * 0.12 - pw * 0.05, cy - ph * 0.2, cx + k * pw * 0.12 + pw * 0.05, cy - ph * 0.02, 3, WHITE, INK, ow * 0.5)
            cv.ellipse(cx, cy + ph * 0.22, pw * 0.14, ph * 0.1, (255, 110, 130, 255), None, 0)
        elif v == 2:
            cv.arc(cx, cy - ph * 0.35, pw * 0.42, ph * 0.65, 20, 160, INK, ph * 0.16)
            cv.arc(cx, cy - ph * 0.35, pw * 0.42, ph * 0.65, 24, 156, (255, 110, 130, 255), ph * 0.07)
        else:
            pts = []
            for i in range(9):
                pts.append((cx - pw * 0.45 + pw * 0.9 * i / 8, cy - ph * 0.1 + (ph * 0.25 if i % 2 else 0) + ph * 0.2 * math.sin(math.pi * i / 8)))
            pts += [(cx + pw * 0.3, cy + ph * 0.35), (cx - pw * 0.3, cy + ph * 0.35)]
            cv.poly(pts, (255, 200, 90, 255), INK, ow)
    elif kind == "hat":
        s = min(pw, ph * 1.2)
        if v == 1:
            C.witch_hat(cv, cx, cy, s)
        elif v == 2:
            C.top_hat(cv, cx, cy, s * 0.9)
        else:
            cv.poly([(cx - s * 0.36, cy + s * 0.3), (cx, cy - s * 0.4), (cx + s * 0.36, cy + s * 0.3)], None, INK, max(2, s * 0.03),
                    grad=((120, 210, 255, 255), (60, 130, 230, 255)))
            for k in range(3):
                cv.circle(cx - s * 0.14 + k * s * 0.14, cy + s * 0.05 - (k % 2) * s * 0.12, s * 0.04, YELLOW, None, 0)
            cv.circle(cx, cy - s * 0.4, s * 0.08, PINK, INK, max(2, s * 0.02))
    elif kind == "bow":
        s = min(pw, ph * 1.4)
        c = (PINK, (120, 180, 255, 255), YELLOW)[v - 1]
        cv.poly([(cx, cy), (cx - s * 0.45, cy - s * 0.3), (cx - s * 0.45, cy + s * 0.3)], c, INK, max(2, s * 0.04))
        cv.poly([(cx, cy), (cx + s * 0.45, cy - s * 0.3), (cx + s * 0.45, cy + s * 0.3)], c, INK, max(2, s * 0.04))
        cv.circle(cx, cy, s * 0.12, shade(c, 0.8), INK, max(2, s * 0.04))
    elif kind == "frosting":
        c = ((255, 250, 255, 255), (255, 170, 90, 255), (140, 230, 110, 255))[v - 1]
        pts = [(cx - pw * 0.48, cy - ph * 0.3), (cx + pw * 0.48, cy - ph * 0.3)]
        n = 7
        for i in range(n + 1):
            x = cx + pw * 0.48 - pw * 0.96 * i / n
            pts.append((x, cy + (ph * 0.35 if i % 2 else ph * 0.05)))
        cv.poly(pts, c, INK, max(2, ph * 0.04))
        for k in range(6):
            cv.rrect(cx - pw * 0.4 + k * pw * 0.15, cy - ph * 0.15, cx - pw * 0.37 + k * pw * 0.15, cy - ph * 0.05, 2,
                     (PINK, YELLOW, TEAL)[k % 3], None, 0)
    elif kind == "candle":
        c = ((250, 240, 220, 255), (255, 170, 200, 255), (160, 220, 255, 255))[v - 1]
        C.candle(cv, cx, cy + ph * 0.05, ph * 0.95, c)
    elif kind == "topping":
        s = min(pw, ph)
        if v == 1:
            cv.circle(cx, cy + s * 0.1, s * 0.3, RED, INK, max(2, s * 0.04))
            cv.line([(cx, cy - s * 0.18), (cx + s * 0.15, cy - s * 0.42)], GREEN_D, s * 0.05)
        elif v == 2:
            C.pumpkin(cv, cx, cy + s * 0.05, s * 0.36, mouth=0.5)
        else:
            C.ghost(cv, cx, cy, s * 0.85)
    return cv


def deco_piece(w, h, a):
    cv = Canvas(w, h)
    draw_piece(cv, int(a["theme"]), a["kind"], int(a["v"]), w / 2, h / 2, w - 8, h - 8)
    return cv.final()


THEME_NAMES = {"pumpkin": N_("Pumpkin"), "ghost": N_("Ghost"), "cake": N_("Cake"), "spider": N_("Spider")}


def theme_button(w, h, a):
    theme = a["theme"]; p = a.get("pressed") == "1"
    cv = Canvas(w, h)
    off = 5 if p else 0
    if not p:
        cv.rrect(6, 14, w - 6, h - 2, 36, (30, 10, 40, 180), None, 0)
    g = ((255, 240, 200, 255), (250, 200, 130, 255)) if not p else ((250, 200, 130, 255), (230, 150, 80, 255))
    cv.rrect(6, 6 + off, w - 6, h - 10 + off, 36, None, INK, 5, grad=g)
    theme_object(cv, theme, w / 2, h / 2 + off - 16, 150, deco=True)
    name = tr(THEME_NAMES[theme])
    cv.text(w / 2, h - 34 + off, name, fitted(cv, name, 28, w - 40), WHITE, INK, 4)
    if p:
        cv.glow(w / 2, h / 2, w * 0.5, (255, 255, 220, 80))
    return cv.final()


# ---------------------------------------------------------------- lamb game
LAMB_PLACES = [(-0.196, 0.008), (0, 0.12), (0.208, 0.042), (-0.066, -0.124), (0.112, -0.12), (-0.206, -0.255), (0.014, -0.337), (0.239, -0.227)]
CLIP = 20      # in a pop-up frame, nothing is drawn lower than CLIP px below the centre
COVER_TOP = 16  # the cover in front of a hiding place rises this far above the centre


def lamb_bg(w, h, a):
    cv = Canvas(w, h)
    night_sky(cv, 81, (160, 110), 60)
    hills(cv, 250, 30, (60, 120, 90, 255), 2)
    cv.vgrad_rect(0, 290, w, h, (90, 170, 100, 255), (50, 120, 80, 255))
    tree(cv, 960, 300, 200)
    fence(cv, 230, 290, 0, 300, 30, (120, 80, 60, 255))
    return cv.final()


def cover(cv, x, y, kind, seed):
    """Scenery in front of a hiding place at (x, y) (picture pixels)."""
    top = y - COVER_TOP
    if kind == "bush":
        bushes(cv, x, top, 190, 52, seed=seed)
    elif kind == "grave":
        for dx in (-55, 55):
            grave(cv, x + dx, y + 40, 62)
        cv.rrect(x - 100, top + 6, x + 100, y + 44, 20, (70, 60, 100, 255), INK, 3)
        cv.text(x, top + 30, "RIP", 18, (150, 140, 190, 255), None, 0)
    elif kind == "pumpkins":
        for dx, r in ((-60, 34), (60, 36), (0, 40)):
            C.pumpkin(cv, x + dx, top + r * 0.9, r, mouth=0.4, carved=(dx == 0))
    elif kind == "fence":
        fence(cv, top - 6, y + 40, x - 100, x + 100, 28, (120, 80, 60, 255))
        bushes(cv, x, top + 28, 200, 30, seed=seed)
    elif kind == "rock":
        cv.ellipse(x, top + 40, 100, 44, None, INK, 3, grad=((170, 160, 190, 255), (110, 100, 140, 255)))
        cv.ellipse(x - 30, top + 22, 30, 10, (255, 255, 255, 50), None, 0)


def lamb_front(w, h, a):
    cv = Canvas(w, h)
    order = sorted(range(8), key=lambda i: img_xy(*LAMB_PLACES[i])[1])
    for i in order:
        x, y = img_xy(*LAMB_PLACES[i])
        cover(cv, x, y, "bush", i)
        if i % 3 == 0:
            C.pumpkin(cv, x + 80, y + 24, 18, mouth=0.4)
    return cv.final()


def popup_frames(cv, i, n_up, draw, w, h):
    """Rise over frames 1-6, then look around, blink and wave; drawing clipped below the cover line."""
    rise = min(1.0, (i - 1) / 5.0)
    ease = 1 - (1 - rise) ** 2
    sink = (1 - ease) * 150
    layer = Canvas(w, h)
    t = max(0, i - 6)
    draw(layer, sink, t)
    import numpy as np
    arr = np.array(layer.img)
    cut = int((h / 2 + CLIP) * SS)
    arr[cut:, :, 3] = 0
    layer.img = Image.fromarray(arr, "RGBA")
    cv.paste(layer, 0, 0)


def lamb_popup(w, h, i, n, a):
    cv = Canvas(w, h)

    def draw(c, sink, t):
        blink = 1.0 if t in (4, 10) else 0.0
        ear = math.sin(t * 0.9) * 0.6 if t else 0
        mouth = 0.5 if 6 <= t <= 9 else 0.25
        C.lamb(c, w / 2 + math.sin(t * 0.7) * 3, h / 2 + 4 + sink, 150, blink, mouth, ear)
    popup_frames(cv, i, n, draw, w, h)
    return cv.final()


def fizzo_popup(w, h, i, n, a):
    cv = Canvas(w, h)

    def draw(c, sink, t):
        blink = 1.0 if t in (3, 9) else 0.0
        C.fizzo(c, w / 2 + math.sin(t * 0.8) * 4, h / 2 - 58 + sink, 96, wing=math.sin(t * 1.7), blink=blink,
                mouth=0.5 if t > 4 else 0.3)
    popup_frames(cv, i, n, draw, w, h)
    return cv.final()


# ------------------------------------------------------------------ hat game
def hat_bg(w, h, a):
    cv = Canvas(w, h)
    night_sky(cv, 91, None, 50)  # no moon: the valance and the counter badge hid it
    # a stage with curtains
    cv.vgrad_rect(0, 0, w, 120, (150, 30, 70, 255), (110, 20, 50, 255))
    for x in range(0, w, 60):
        cv.ellipse(x + 30, 120, 32, 18, (150, 30, 70, 255), INK, 3)
    for side in (0, 1):
        x0 = 0 if side == 0 else w - 120
        cv.rrect(x0, 0, x0 + 120, 700, 40, None, INK, 4, grad=((190, 40, 80, 255), (120, 20, 50, 255)))
    cv.vgrad_rect(0, 500, w, h, (170, 110, 70, 255), (110, 66, 40, 255))
    cv.ellipse(540, 530, 480, 60, (200, 140, 90, 255), INK, 4)
    cv.glow(540, 420, 380, (255, 240, 180, 70))
    return cv.final()


def hat(w, h, a):
    n = int(a["n"])
    cv = Canvas(w, h)
    if n == 1:   # witch hat
        cv.ellipse(w / 2, h - 30, w / 2 - 6, 24, (100, 60, 160, 255), INK, 5)
        cv.poly([(w * 0.2, h - 36), (w * 0.8, h - 36), (w * 0.62, h * 0.3), (w * 0.82, 10), (w * 0.45, h * 0.22)], None, INK, 5,
                grad=((160, 110, 230, 255), (100, 60, 160, 255)))
        cv.rrect(w * 0.2, h - 80, w * 0.8, h - 46, 6, ORANGE, INK, 4)
        cv.star(w / 2, h - 63, 14, YELLOW, INK, 2.5)
    elif n == 2:  # magician's top hat
        cv.ellipse(w / 2, h - 30, w / 2 - 6, 24, (50, 40, 70, 255), INK, 5)
        cv.rrect(w * 0.2, 14, w * 0.8, h - 30, 14, None, INK, 5, grad=((90, 80, 130, 255), (40, 30, 60, 255)))
        cv.rrect(w * 0.2, h - 90, w * 0.8, h - 56, 4, RED, INK, 4)
        cv.ellipse(w * 0.35, 60, 16, 40, (255, 255, 255, 40), None, 0)
    else:        # a pumpkin bucket turned upside down
        C.pumpkin(cv, w / 2, h / 2 + 6, w * 0.46, carved=True)
    return cv.final()


def hat_item(w, h, a, cv=None, at=None):
    n = int(a["n"])
    own = cv is None
    if own:
        cv = Canvas(w, h)
        cx, cy, s = w / 2, h / 2, min(w, h) * 0.95
    else:
        cx, cy, s = at
    if n == 1:
        C.candy(cv, cx, cy, s * 1.0, PINK)
    elif n == 2:
        C.lollipop(cv, cx, cy, s, (120, 200, 255, 255))
    else:
        C.cupcake(cv, cx, cy - s * 0.05, s * 0.95)
    return cv.final() if own else None


# ------------------------------------------------------------- drag and drop
def shapes_bg(w, h, a):
    s = int(a["set"])
    cv = Canvas(w, h)
    if s == 1:
        night_sky(cv, 101, (160, 120), 60)
        ground(cv, 420, (80, 130, 90, 255), 11)
    elif s == 2:
        cv.vgrad_rect(0, 0, w, h, (110, 60, 150, 255), (70, 36, 110, 255))
        cv.vgrad_rect(0, 400, w, h, (170, 110, 70, 255), (110, 66, 40, 255))
    else:
        night_sky(cv, 103, (900, 110), 60, top=(20, 30, 70, 255), low=(70, 90, 160, 255))
        ground(cv, 380, (110, 150, 70, 255), 13)
    cv.rrect(60, 60, 800, 708, 40, (255, 255, 255, 36), None, 0)
    return cv.final()


def shapes_holder(w, h, a):
    cv = Canvas(w, h)
    cv.rrect(10, 10, w - 10, h - 10, 40, (40, 16, 50, 150), None, 0)
    cv.rrect(10, 6, w - 10, h - 14, 40, None, INK, 5, grad=((255, 220, 140, 255), (240, 160, 60, 255)))
    cv.rrect(26, 22, w - 26, h - 30, 28, (255, 250, 235, 255), INK, 3)
    return cv.final()


def shape(w, h, a):
    cv = Canvas(w, h)
    s = min(w, h) * 0.92
    if a["kind"] == "key":  # long and flat (0.84 s by 0.4 s): fill its wide picture
        s = min(w / 0.84, h / 0.4) * 0.85
    C.item(cv, a["kind"], w / 2, h / 2, s)
    im = cv.final()
    if a.get("silhouette") == "1":
        import numpy as np
        arr = np.array(im)
        alpha = arr[..., 3].astype("float32")
        sil = np.zeros_like(arr)
        sil[..., 0] = 40; sil[..., 1] = 20; sil[..., 2] = 70
        sil[..., 3] = (alpha * 0.62).astype("uint8")
        im = Image.fromarray(sil, "RGBA")
        # a light rim so the silhouette reads on dark backgrounds
        rim = im.getchannel("A").point(lambda v: 255 if v > 20 else 0)
        from PIL import ImageFilter as F
        edge = rim.filter(F.MaxFilter(3))
        glow = Image.new("RGBA", im.size, (255, 240, 200, 0))
        glow.putalpha(edge.point(lambda v: 120 if v else 0))
        glow.alpha_composite(im)
        im = glow
    return im


# ---------------------------------------------------------------- fizzo game
F_PLACES = {1: [(-0.322, -0.076, 8), (-0.25, 0.06, 4), (-0.139, -0.287, 10), (-0.082, -0.128, 6), (0.153, -0.164, 10), (0.283, -0.119, 2),
                (0.323, -0.268, 10)],
            2: [(-0.329, -0.142, 6), (-0.25, 0.122, 4), (-0.08, -0.235, 6), (0.118, 0.097, 2), (0.145, -0.235, 6), (0.265, 0.03, 4),
                (0.326, -0.205, 6)]}
F_COVER = {1: ["grave", "bush", "pumpkins", "rock", "fence", "bush", "pumpkins"],
           2: ["bush", "rock", "pumpkins", "bush", "grave", "rock", "pumpkins"]}


def fizzo_layer(w, h, a):
    v, layer = int(a["variant"]), int(a["layer"])
    cv = Canvas(w, h)
    z = layer * 2 - 1
    if layer == 1:
        if v == 1:
            night_sky(cv, 111, (540, 110), 70)
            hills(cv, 330, 30, (60, 40, 100, 255), 5)
        else:
            night_sky(cv, 112, (200, 120), 70, top=(14, 24, 60, 255), low=(60, 70, 150, 255))
            hills(cv, 300, 24, (40, 70, 90, 255), 6)
        cv.vgrad_rect(0, 360, w, h, (70, 130, 90, 255), (40, 90, 70, 255))
    else:
        # scenery strips getting nearer with each layer
        if layer == (6 if v == 1 else 4):
            cv.vgrad_rect(0, 730, w, h, (40, 90, 60, 255), (30, 70, 50, 255))
    # covers for the places whose fizzo sits just behind this layer
    for k, (fx, fy, fz) in enumerate(F_PLACES[v]):
        if fz + 1 == z:
            x, y = img_xy(fx, fy)
            cover(cv, x, y, F_COVER[v][k], k)
    if v == 1 and layer == 3:
        tree(cv, 980, 420, 240, (50, 30, 80, 255))
    if v == 2 and layer == 2:
        tree(cv, 100, 330, 220, (40, 50, 80, 255))
    return cv.final()


# --------------------------------------------------------------- sticker game
def sticker_bg(w, h, a):
    n = int(a["n"])
    cv = Canvas(w, h)
    if n == 1:
        night_sky(cv, 121, (180, 120), 70)
        ground(cv, 540, (70, 120, 90, 255), 21)
        C.house(cv, 760, 380, 360)
    elif n == 2:
        night_sky(cv, 122, (880, 130), 70)
        ground(cv, 520, (60, 110, 100, 255), 22)
        for x in (150, 330, 700, 900):
            grave(cv, x, 560, 90)
        tree(cv, 520, 560, 300)
    else:
        night_sky(cv, 123, (540, 120), 70)
        ground(cv, 500, (90, 130, 70, 255), 23)
        for x, y, r in ((160, 560, 60), (400, 600, 48), (700, 570, 66), (930, 610, 44)):
            C.pumpkin(cv, x, y, r, mouth=0.4)
    return cv.final()


def sticker_holder(w, h, a):
    cv = Canvas(w, h)
    cv.rrect(-20, 8, w + 20, h + 20, 30, None, INK, 5, grad=((255, 214, 140, 255), (230, 150, 70, 255)))
    cv.rrect(-20, 22, w + 20, 34, 6, (255, 255, 255, 80), None, 0)
    return cv.final()


def sticker(w, h, a):
    cv = Canvas(w, h)
    k = a["kind"]
    # a white die-cut border behind the picture
    inner = Canvas(w, h)
    C.item(inner, k, w / 2, h / 2, min(w, h) * 0.84)
    im = inner.final()
    from PIL import ImageFilter as F
    mask = im.getchannel("A").point(lambda v: 255 if v > 10 else 0).filter(F.MaxFilter(9 if w > 200 else 5))
    border = Image.new("RGBA", im.size, (255, 255, 255, 0))
    border.putalpha(mask)
    border.alpha_composite(im)
    return border


def wendle_sleepy(w, h, a):
    """Wendle at bedtime, for the goodnight screen: eyes closing (blink 0..1),
    the mouth open as wide as mouth says (1: a big yawn), one arm lifted by wave."""
    cv = Canvas(w, h)
    C.wendle(cv, w / 2, h - 8, h * 0.76, wave=float(a.get("wave", 0)), blink=float(a.get("blink", 0)),
             mouth=float(a.get("mouth", 0.3)))
    return cv.final()


# ---------------------------------------------------------------- sheets
def rufo_frame(w, h, i, n, a):
    cv = Canvas(w, h)
    t = (i - 1) / n * 2 * math.pi
    offx = float(a.get("offx", 0))
    # sized so that the hood at the top of the hop, the shadow and the arms held out sideways all stay inside the frame
    C.rufo(cv, w / 2 + offx, h - 14 - abs(math.sin(t)) * 14, h * 0.74, arm=math.sin(t), bob=0, blink=1.0 if i in (5, 12) else 0.0,
           mouth=0.3 + 0.4 * abs(math.sin(t)), lean=math.sin(t) * 0.3, reach=float(a.get("reach", 1)))
    return cv.final()


def wendle_frame(w, h, i, n, a):
    cv = Canvas(w, h)
    t = (i - 1) / (n - 1)
    squash = abs(math.cos(t * math.pi)) * 0.75 + 0.25 if 0.3 < t < 0.7 else 1.0
    C.wendle(cv, w / 2, h - 8, h * 0.76, wave=math.sin(t * 6 * math.pi) * 0.5 + 0.5, squash=squash, bob=math.sin(t * math.pi) * 2.0,
             blink=1.0 if i in (4, 18) else 0.0, mouth=0.25 + 0.5 * math.sin(t * math.pi))
    return cv.final()


def gorp_frame(w, h, i, n, a):
    cv = Canvas(w, h)
    g = (i - 1) / (n - 1)
    g = g * g * (3 - 2 * g)
    # squat with the arms out sideways, the hands stay a few pixels inside the frame's sides
    C.gorp(cv, w / 2, h - 12, h * 0.5, grow=g, blink=1.0 if i == 12 else 0.0, mouth=0.3 + 0.5 * g)
    return cv.final()


def dragon_frame(w, h, i, n, a):
    cv = Canvas(w, h)
    rear = min(1.0, (i - 1) / 8.0)
    breath = 0.0 if i < 9 else (0.4 if i == 9 else 1.0)
    # the tail's tip stays inside the frame's left edge, the flame inside its right
    C.dragon(cv, w / 2 - 112, h - 13, h * 0.74, rear=rear, breath=breath, blink=1.0 if i == 4 else 0.0, flame=i)
    return cv.final()


def zelka_frame(w, h, i, n, a):
    cv = Canvas(w, h)
    t = (i - 1) / (n - 1)
    wand = math.sin(t * math.pi)
    C.zelka(cv, w / 2 - 52, h - 14, h * 0.74, wand=wand, blink=1.0 if i in (6, 20) else 0.0, mouth=0.3 + 0.4 * wand,
            bob=math.sin(t * 2 * math.pi) * 0.3)
    # sparkles thrown by the wand
    rnd = random.Random(i)
    for k in range(int(6 * wand)):
        cv.twinkle(w / 2 + 30 + rnd.uniform(0, 100), h * 0.2 + rnd.uniform(0, 120), rnd.uniform(4, 9))
    return cv.final()


def fizzo_path(t):
    """Flight loop around the room, relative to the sprite's centre; t 0..1 starts and ends at the floating spot."""
    sx, sy = 147, -97   # the floating fizzo, in y-up sprite coordinates
    if t <= 5 / 27.0:
        k = t / (5 / 27.0)
        return sx * (1 - k), sy * (1 - k), -60 * k
    k = (t - 5 / 27.0) / (22 / 27.0)
    ang = k * 2 * math.pi
    x = -212 * math.sin(ang) + sx * k * k  # the widest swing right keeps the wings inside the frame
    y = 110 * math.sin(ang * 2) * 0.8 + 60 * (1 - math.cos(ang)) * 0.5 + sy * k * k
    return x, y, -60 * (1 - k) + 25 * math.sin(ang)


def fizzo_flight(w, h, i, n, a):
    cv = Canvas(w, h)
    t = (i - 1) / (n - 1)
    x, y, tilt = fizzo_path(t)
    if i == 6:
        x, y, tilt = 0, 0, -60
    s = 90
    sub = Canvas(160, 160)
    C.fizzo(sub, 80, 86, s, wing=math.sin(i * 1.9), blink=1.0 if i == 14 else 0.0, mouth=0.5)
    im = sub.final().rotate(-tilt, resample=Image.BICUBIC, center=(80, 80))
    full = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    full.alpha_composite(im, (int(w / 2 + x - 80), int(h / 2 - y - 80)))
    if i not in (1, 6, n):
        for k in range(1, 4):  # a little sparkle trail
            px, py, _ = fizzo_path(max(0, t - k * 0.02))
            c2 = Canvas(w, h)
            c2.star(w / 2 + px, h / 2 - py, 9 - k * 2, rgba(YELLOW, 220 - k * 50), None, 0)
            full.alpha_composite(c2.final())
    return full


def morvo_frame(w, h, i, n, a):
    cv = Canvas(w, h)
    # body centre (x) and body middle in picture pixels: the shadow under the feet and the widest puff of smoke
    # stay inside the frame
    bx, by = w / 2 - 60, h / 2 + 43
    feet = by + 80
    if i <= 11:
        cape = (i - 1) / 10.0
        C.vampire(cv, bx, feet, 170, cape=cape, blink=1.0 if i == 3 else 0.0, mouth=0.3 + 0.3 * cape)
    else:
        k = (i - 11) / 7.0
        C.vampire(cv, bx, feet, 170 * (1 - 0.8 * k), cape=1.0, mouth=0.5)
        rnd = random.Random(i)
        for j in range(9):
            ang = j / 9 * 2 * math.pi + k
            r = 30 + 44 * k
            cv.circle(bx + math.cos(ang) * r * 0.9, by - 20 + math.sin(ang) * r * 0.7, 20 + 16 * math.sin(k * math.pi),
                      (230, 220, 250, int(230 * (1 - abs(k - 0.5)))), None, 0)
        cv.star(bx - 11, by - 20, 14 * k, YELLOW, INK, 2)
    return cv.final()


def morvo_bat(w, h, i, n, a):
    cv = Canvas(w, h)
    flap = math.cos((i - 1) / n * 2 * math.pi)
    C.bat(cv, w / 2, h / 2 + 10 - flap * 6, 58, flap, (150, 80, 200, 255), blink=1.0 if i == 5 else 0.0)
    return cv.final()


def wolf_frame(w, h, i, n, a):
    cv = Canvas(w, h)
    howl = (n - i) / (n - 1.0)
    howl = howl * howl * (3 - 2 * howl)
    C.wolf(cv, w / 2, h - 10, h * 0.82, howl=howl, blink=1.0 if i == 20 else 0.0, tail=math.sin(i * 0.9))
    return cv.final()


def taxi(w, h, i, n, a):
    return taxi_frame(w, h, i, n, a)


IMAGES = {k: v for k, v in globals().items() if callable(v) and not k.startswith("_")}
FRAMES = dict(taxi=taxi_frame, smoke=smoke_frame, lightning=None, wendle=wendle_frame, rufo=rufo_frame, gorp=gorp_frame,
              dragon=dragon_frame, zelka=zelka_frame, fizzo_flight=fizzo_flight, morvo=morvo_frame, morvo_bat=morvo_bat,
              wolf=wolf_frame, lamb_popup=lamb_popup, fizzo_popup=fizzo_popup)


def frame(recipe, w, h, i, n, a):
    if recipe == "lightning":
        a = dict(a, i=str(i), n=str(n))
        return lightning(w, h, a)
    return FRAMES[recipe](w, h, i, n, a)


def image(recipe, w, h, a):
    return IMAGES[recipe](w, h, a)
