"""The cast and the props, drawn at any size.

Every character function takes a canvas, the point where it stands (cx = centre
line, by = the y of its feet), a height in pixels and pose values, so the same
drawing serves sprite-sheet frames, heads, icons and stickers.
"""
import math
from .draw import *  # noqa: F401,F403


def _u(h):
    return h / 10.0


# --------------------------------------------------------------------- cast
def rufo(cv, cx, by, h, arm=0.0, bob=0.0, blink=0.0, mouth=0.3, lean=0.0, reach=1.0):
    """A boy in a red hooded cape. arm: -1 down .. 1 up; reach scales the arms' length."""
    u = _u(h)
    by = by - bob * u
    cv.shadow(cx, by + u * 0.1 + bob * u, u * 2.4, u * 0.5)
    # legs
    for dx in (-0.8, 0.8):
        cv.rrect(cx + dx * u - 0.5 * u, by - 2.2 * u, cx + dx * u + 0.5 * u, by, 0.4 * u, (70, 60, 130, 255), INK, 0.25 * u)
        cv.ellipse(cx + dx * u * 1.2, by - 0.25 * u, 0.8 * u, 0.45 * u, BROWN_D, INK, 0.2 * u)
    # arms
    for side in (-1, 1):
        a = math.radians(90 + side * (60 + 70 * arm))
        sx, sy = cx + side * 1.6 * u, by - 4.8 * u
        ex = sx + side * abs(math.cos(a)) * 2.3 * reach * u
        ey = sy - math.sin(math.radians(-30 + 110 * (arm + 1) / 2 * 1.2)) * 2.3 * reach * u
        cv.line([(sx, sy), (ex, ey)], INK, 1.05 * u)
        cv.line([(sx, sy), (ex, ey)], (220, 50, 60, 255), 0.7 * u)
        cv.circle(ex, ey, 0.55 * u, SKIN, INK, 0.2 * u)
    # cape body
    cv.poly([(cx - 1.3 * u + lean * u, by - 6.2 * u), (cx + 1.3 * u + lean * u, by - 6.2 * u),
             (cx + 2.4 * u, by - 1.8 * u), (cx - 2.4 * u, by - 1.8 * u)], None, INK, 0.25 * u,
            grad=((236, 70, 70, 255), (180, 36, 52, 255)))
    cv.line([(cx, by - 5.6 * u), (cx, by - 2.2 * u)], (150, 26, 40, 255), 0.18 * u)
    # hood and head
    hx, hy = cx + lean * u, by - 7.4 * u
    cv.ellipse(hx, hy, 2.5 * u, 2.45 * u, None, INK, 0.25 * u, grad=((240, 80, 80, 255), (196, 40, 56, 255)))
    cv.poly([(hx - 0.5 * u, hy - 2.3 * u), (hx + 0.1 * u, hy - 3.3 * u), (hx + 0.7 * u, hy - 2.2 * u)], (220, 56, 64, 255), INK, 0.2 * u)
    cv.ellipse(hx, hy + 0.25 * u, 1.85 * u, 1.75 * u, SKIN, INK, 0.2 * u)
    cv.ellipse(hx, hy - 1.1 * u, 1.5 * u, 0.55 * u, (150, 84, 40, 255), None, 0)  # fringe
    face(cv, hx, hy + 0.35 * u, 3.0 * u, blink, mouth)


def wendle(cv, cx, by, h, wave=0.0, squash=1.0, bob=0.0, blink=0.0, mouth=0.3):
    """A friendly ghost girl with a pink bow. squash < 1 turns her sideways."""
    u = _u(h)
    cv.shadow(cx, by, u * 2.2 * squash, u * 0.45)
    top = by - 9.6 * u - bob * u
    w = 3.0 * u * squash
    pts = []
    for i in range(0, 181, 10):  # head dome
        a = math.radians(180 + i)
        pts.append((cx + w * math.cos(a), top + 3.0 * u + 3.0 * u * math.sin(a)))
    bottom = by - 1.0 * u - bob * u
    pts.append((cx + w * 1.12, bottom))
    for k in range(7):  # wavy hem
        x = cx + w * 1.12 - (k + 0.5) * (2.24 * w / 7)
        pts.append((x, bottom + (0.9 * u if k % 2 == 0 else 0.2 * u)))
    pts.append((cx - w * 1.12, bottom))
    cv.poly(pts, None, INK, 0.28 * u, grad=(WHITE, (214, 206, 248, 255)))
    # arms
    for side in (-1, 1):
        lift = wave if side == 1 else 0.3 * wave
        ax = cx + side * w * 1.02
        ay = top + 5.4 * u - lift * 2.2 * u
        cv.ellipse(ax + side * 0.5 * u, ay, 0.9 * u, 0.6 * u, GHOST, INK, 0.22 * u)
    if squash > 0.35:
        face(cv, cx + (1 - squash) * 0.6 * u, top + 3.6 * u, 3.6 * u * squash, blink, mouth, white=WHITE)
    # bow
    bx, byy = cx + w * 0.55, top + 0.6 * u
    cv.poly([(bx, byy), (bx - 1.3 * u, byy - 0.8 * u), (bx - 1.3 * u, byy + 0.8 * u)], PINK, INK, 0.2 * u)
    cv.poly([(bx, byy), (bx + 1.3 * u, byy - 0.8 * u), (bx + 1.3 * u, byy + 0.8 * u)], PINK, INK, 0.2 * u)
    cv.circle(bx, byy, 0.45 * u, (255, 90, 150, 255), INK, 0.2 * u)


def zelka(cv, cx, by, h, wand=0.0, blink=0.0, mouth=0.3, bob=0.0):
    """A little witch with a pointed hat and a star wand. wand: 0 down .. 1 raised."""
    u = _u(h)
    by = by - bob * u
    cv.shadow(cx, by + bob * u, 2.4 * u, 0.5 * u)
    for dx in (-0.7, 0.7):
        cv.rrect(cx + dx * u - 0.4 * u, by - 2 * u, cx + dx * u + 0.4 * u, by, 0.3 * u, (60, 40, 80, 255), INK, 0.2 * u)
        cv.ellipse(cx + dx * u * 1.3, by - 0.25 * u, 0.75 * u, 0.4 * u, PURPLE_D, INK, 0.2 * u)
    cv.poly([(cx - 1.2 * u, by - 5.6 * u), (cx + 1.2 * u, by - 5.6 * u), (cx + 2.5 * u, by - 1.6 * u), (cx - 2.5 * u, by - 1.6 * u)],
            None, INK, 0.25 * u, grad=((96, 204, 150, 255), (40, 140, 110, 255)))
    for k in range(3):
        cv.star(cx - 1.2 * u + k * 1.2 * u, by - 2.6 * u - (k % 2) * 1.0 * u, 0.35 * u, YELLOW, None, 0)
    # left arm down, right arm with the wand
    cv.line([(cx - 1.5 * u, by - 4.6 * u), (cx - 2.5 * u, by - 2.8 * u)], INK, 0.95 * u)
    cv.line([(cx - 1.5 * u, by - 4.6 * u), (cx - 2.5 * u, by - 2.8 * u)], (70, 170, 130, 255), 0.6 * u)
    cv.circle(cx - 2.5 * u, by - 2.8 * u, 0.5 * u, SKIN, INK, 0.18 * u)
    a = math.radians(-20 - 80 * wand)
    hx, hy = cx + 1.5 * u + math.cos(a) * 2.2 * u, by - 4.6 * u + math.sin(a) * 2.2 * u
    cv.line([(cx + 1.5 * u, by - 4.6 * u), (hx, hy)], INK, 0.95 * u)
    cv.line([(cx + 1.5 * u, by - 4.6 * u), (hx, hy)], (70, 170, 130, 255), 0.6 * u)
    wa = math.radians(-60 - 60 * wand)
    tx, ty = hx + math.cos(wa) * 2.6 * u, hy + math.sin(wa) * 2.6 * u
    cv.line([(hx, hy), (tx, ty)], BROWN_D, 0.35 * u)
    cv.glow(tx, ty, 1.6 * u, (255, 240, 150, 150))
    cv.star(tx, ty, 0.75 * u, YELLOW, INK, 0.15 * u)
    cv.circle(hx, hy, 0.5 * u, SKIN, INK, 0.18 * u)
    # head, hair, hat
    hx0, hy0 = cx, by - 7.0 * u
    cv.ellipse(hx0, hy0 + 0.4 * u, 2.3 * u, 1.7 * u, (255, 150, 60, 255), INK, 0.22 * u)  # orange hair
    cv.ellipse(hx0, hy0, 1.8 * u, 1.7 * u, SKIN, INK, 0.22 * u)
    face(cv, hx0, hy0 + 0.3 * u, 2.9 * u, blink, mouth)
    cv.ellipse(hx0, hy0 - 1.4 * u, 3.0 * u, 0.6 * u, PURPLE, INK, 0.22 * u)
    cv.poly([(hx0 - 1.7 * u, hy0 - 1.5 * u), (hx0 + 1.7 * u, hy0 - 1.5 * u), (hx0 + 1.6 * u, hy0 - 5.2 * u)], None, INK, 0.22 * u,
            grad=((150, 96, 220, 255), PURPLE_D))
    cv.rrect(hx0 - 1.6 * u, hy0 - 2.3 * u, hx0 + 1.6 * u, hy0 - 1.6 * u, 0.1 * u, ORANGE, INK, 0.15 * u)


def gorp(cv, cx, by, h, grow=0.0, blink=0.0, mouth=0.4):
    """A round green monster; grow 0 squat .. 1 stretched tall with arms up."""
    u = _u(h)
    cv.shadow(cx, by, 3.2 * u, 0.55 * u)
    bh = (4.6 + 3.4 * grow) * u
    bw = (3.4 - 0.6 * grow) * u
    bcy = by - bh / 2 - 0.4 * u
    for dx in (-1.3, 1.3):
        cv.ellipse(cx + dx * u, by - 0.4 * u, 1.0 * u, 0.6 * u, GREEN_D, INK, 0.22 * u)
    for side in (-1, 1):
        ang = math.radians(200 - 130 * grow) if side == -1 else math.radians(-20 + 130 * grow)
        sx = cx + side * bw * 0.85; sy = bcy + 0.2 * u
        ex = sx + math.cos(ang) * 2.2 * u * (1 if side == 1 else 1)
        ey = sy - math.sin(ang) * 2.2 * u
        cv.line([(sx, sy), (ex, ey)], INK, 1.2 * u)
        cv.line([(sx, sy), (ex, ey)], GREEN, 0.8 * u)
        cv.circle(ex, ey, 0.6 * u, GREEN, INK, 0.2 * u)
    cv.ellipse(cx, bcy, bw, bh / 2, None, INK, 0.28 * u, grad=((160, 226, 96, 255), (70, 160, 60, 255)))
    cv.ellipse(cx, bcy + bh * 0.15, bw * 0.6, bh * 0.28, (200, 240, 150, 200), None, 0)
    top = bcy - bh / 2
    for side in (-1, 1):
        cv.poly([(cx + side * 1.0 * u, top + 0.4 * u), (cx + side * 1.9 * u, top - 1.1 * u), (cx + side * 2.0 * u, top + 0.9 * u)],
                ORANGE_L, INK, 0.2 * u)
    face(cv, cx, top + 1.9 * u + 0.3 * u, 4.4 * u, blink, mouth, eye_gap=0.3)
    # spots
    for (dx, dy, r) in ((-1.8, 1.2, 0.35), (1.9, 0.4, 0.3), (1.4, 2.0, 0.25)):
        cv.circle(cx + dx * u * (bw / (3.4 * u)), bcy + dy * u, r * u, (90, 170, 60, 255), None, 0)


def vampire(cv, cx, by, h, cape=0.0, blink=0.0, mouth=0.3, shrink=1.0):
    """Morvo, a small vampire; cape 0 closed .. 1 spread wide."""
    u = _u(h) * shrink
    cv.shadow(cx, by, 2.6 * u, 0.5 * u)
    spread = 1.2 + 2.8 * cape
    # cape back
    cv.poly([(cx - 1.2 * u, by - 6.0 * u), (cx + 1.2 * u, by - 6.0 * u), (cx + spread * u, by - 3.4 * u - cape * u),
             (cx + (spread - 0.3) * u, by - 0.4 * u), (cx - (spread - 0.3) * u, by - 0.4 * u), (cx - spread * u, by - 3.4 * u - cape * u)],
            (50, 30, 80, 255), INK, 0.25 * u)
    cv.poly([(cx - 1.0 * u, by - 5.6 * u), (cx + 1.0 * u, by - 5.6 * u), (cx + (spread - 0.5) * u, by - 3.2 * u - cape * u),
             (cx + (spread - 0.7) * u, by - 0.8 * u), (cx - (spread - 0.7) * u, by - 0.8 * u), (cx - (spread - 0.5) * u, by - 3.2 * u - cape * u)],
            (210, 40, 70, 255), None, 0)
    # body
    cv.rrect(cx - 1.3 * u, by - 5.6 * u, cx + 1.3 * u, by - 0.6 * u, 0.6 * u, (70, 50, 110, 255), INK, 0.22 * u)
    cv.poly([(cx - 0.5 * u, by - 5.5 * u), (cx + 0.5 * u, by - 5.5 * u), (cx, by - 4.4 * u)], WHITE, INK, 0.15 * u)
    cv.poly([(cx - 0.4 * u, by - 4.9 * u), (cx + 0.4 * u, by - 4.9 * u), (cx, by - 4.5 * u)], RED, None, 0)
    for dx in (-0.6, 0.6):
        cv.ellipse(cx + dx * u, by - 0.3 * u, 0.7 * u, 0.4 * u, BLACK, INK, 0.15 * u)
    # collar
    cv.poly([(cx - 1.2 * u, by - 5.8 * u), (cx - 2.4 * u, by - 7.8 * u), (cx - 0.6 * u, by - 6.6 * u)], (210, 40, 70, 255), INK, 0.2 * u)
    cv.poly([(cx + 1.2 * u, by - 5.8 * u), (cx + 2.4 * u, by - 7.8 * u), (cx + 0.6 * u, by - 6.6 * u)], (210, 40, 70, 255), INK, 0.2 * u)
    hx, hy = cx, by - 7.6 * u
    cv.ellipse(hx, hy, 2.0 * u, 1.9 * u, (214, 224, 250, 255), INK, 0.22 * u)
    cv.poly([(hx - 2.0 * u, hy - 0.3 * u), (hx - 1.6 * u, hy - 1.8 * u), (hx, hy - 2.1 * u), (hx + 1.6 * u, hy - 1.8 * u),
             (hx + 2.0 * u, hy - 0.3 * u), (hx + 1.2 * u, hy - 1.1 * u), (hx, hy - 0.7 * u), (hx - 1.2 * u, hy - 1.1 * u)],
            (40, 30, 60, 255), INK, 0.15 * u)
    face(cv, hx, hy + 0.4 * u, 3.2 * u, blink, mouth)
    for dx in (-0.35, 0.35):
        cv.poly([(hx + dx * u - 0.15 * u, hy + 0.9 * u), (hx + dx * u + 0.15 * u, hy + 0.9 * u), (hx + dx * u, hy + 1.35 * u)], WHITE, None, 0)


def bat(cv, cx, cy, s, flap=0.0, color=PURPLE, blink=0.0):
    """A round bat of width about 2.2 s; flap -1 wings down .. 1 up."""
    for side in (-1, 1):
        tipy = cy - s * 0.55 * flap
        pts = [(cx + side * 0.35 * s, cy - 0.2 * s), (cx + side * 0.9 * s, tipy - 0.35 * s), (cx + side * 1.15 * s, tipy + 0.05 * s),
               (cx + side * 0.95 * s, tipy + 0.15 * s), (cx + side * 0.8 * s, cy + 0.05 * s - 0.2 * flap * s),
               (cx + side * 0.6 * s, cy + 0.1 * s), (cx + side * 0.35 * s, cy + 0.25 * s)]
        cv.poly(pts, shade(color, 0.75), INK, max(1.5, s * 0.05))
    cv.circle(cx, cy, 0.48 * s, None, INK, max(1.5, s * 0.05), grad=(shade(color, 1.25), shade(color, 0.85)))
    for side in (-1, 1):
        cv.poly([(cx + side * 0.15 * s, cy - 0.38 * s), (cx + side * 0.38 * s, cy - 0.72 * s), (cx + side * 0.42 * s, cy - 0.28 * s)],
                color, INK, max(1.2, s * 0.04))
    face(cv, cx, cy + 0.02 * s, 0.9 * s, blink, 0.2, cheek=True)


def fizzo(cv, cx, cy, s, wing=0.0, blink=0.0, mouth=0.35, tilt=0.0):
    """The flying mascot: a fizzy lime bubble with wings and an antenna (size s ~ diameter)."""
    r = s / 2
    for side in (-1, 1):
        a = wing * 0.5
        wx = cx + side * r * 1.0
        wy = cy - r * (0.45 + 0.35 * a)
        cv.ellipse(wx, wy, r * 0.62, r * (0.42 + 0.2 * a), (200, 240, 255, 170), INK, max(1.5, r * 0.06))
    cv.line([(cx, cy - r * 0.9), (cx + r * 0.25, cy - r * 1.45)], INK, max(1.5, r * 0.08))
    cv.glow(cx + r * 0.25, cy - r * 1.5, r * 0.5, (255, 240, 120, 200))
    cv.circle(cx + r * 0.25, cy - r * 1.5, r * 0.18, YELLOW, INK, max(1.2, r * 0.05))
    cv.circle(cx, cy, r, None, INK, max(2, r * 0.08), grad=((210, 250, 120, 255), (90, 190, 60, 255)))
    for (dx, dy, rr) in ((-0.5, -0.45, 0.16), (0.55, 0.35, 0.1), (-0.35, 0.55, 0.08)):
        cv.circle(cx + dx * r, cy + dy * r, rr * r, (255, 255, 255, 150), None, 0)
    face(cv, cx, cy + r * 0.1, r * 1.4, blink, mouth)
    for side in (-1, 1):
        cv.ellipse(cx + side * r * 0.45, cy + r * 0.98, r * 0.22, r * 0.14, GREEN_D, INK, max(1.2, r * 0.05))


def dragon(cv, cx, by, h, rear=0.0, breath=0.0, blink=0.0, flame=0):
    """A small teal dragon sitting on the floor, facing right; breath 0..1 puffs sparkly fire."""
    u = _u(h)
    cv.shadow(cx, by, 3.2 * u, 0.55 * u)
    # tail
    cv.line([(cx - 2.0 * u, by - 1.2 * u), (cx - 3.6 * u, by - 1.0 * u), (cx - 4.3 * u, by - 2.2 * u)], INK, 1.3 * u)
    cv.line([(cx - 2.0 * u, by - 1.2 * u), (cx - 3.6 * u, by - 1.0 * u), (cx - 4.3 * u, by - 2.2 * u)], TEAL, 0.9 * u)
    cv.poly([(cx - 4.3 * u, by - 2.2 * u), (cx - 4.9 * u, by - 3.2 * u), (cx - 3.7 * u, by - 2.9 * u)], ORANGE, INK, 0.2 * u)
    lean = rear * 0.8 * u
    # wing
    cv.poly([(cx - 0.8 * u, by - 5.0 * u), (cx - 3.2 * u, by - 7.6 * u - rear * u), (cx - 2.6 * u, by - 5.6 * u), (cx - 3.4 * u, by - 5.0 * u),
             (cx - 1.4 * u, by - 3.8 * u)], (120, 220, 200, 255), INK, 0.22 * u)
    # body
    cv.ellipse(cx, by - 2.8 * u, 2.6 * u, 2.8 * u, None, INK, 0.28 * u, grad=((90, 210, 200, 255), TEAL_D))
    cv.ellipse(cx + 0.6 * u, by - 2.6 * u, 1.5 * u, 2.1 * u, (255, 214, 120, 255), INK, 0.18 * u)
    for k in range(3):
        cv.line([(cx - 0.6 * u, by - (1.6 + k * 1.0) * u), (cx + 1.8 * u, by - (1.6 + k * 1.0) * u)], (230, 170, 80, 255), 0.15 * u)
    for dx in (-1.2, 1.4):
        cv.ellipse(cx + dx * u, by - 0.35 * u, 1.0 * u, 0.55 * u, TEAL, INK, 0.2 * u)
    # head
    hx, hy = cx + 1.2 * u + lean, by - 6.6 * u - rear * 0.6 * u
    for k in range(3):
        cv.poly([(hx - 2.2 * u + k * 0.9 * u, hy - 1.3 * u), (hx - 1.8 * u + k * 0.9 * u, hy - 2.3 * u), (hx - 1.4 * u + k * 0.9 * u, hy - 1.4 * u)],
                ORANGE, INK, 0.18 * u)
    cv.ellipse(hx, hy, 2.2 * u, 1.8 * u, None, INK, 0.25 * u, grad=((110, 224, 210, 255), TEAL))
    cv.ellipse(hx + 1.9 * u, hy + 0.5 * u, 1.3 * u, 1.0 * u + breath * 0.2 * u, (110, 224, 210, 255), INK, 0.22 * u)
    cv.circle(hx + 2.5 * u, hy + 0.1 * u, 0.18 * u, INK, None, 0)
    eye(cv, hx - 0.2 * u, hy - 0.3 * u, 0.75 * u, (0.4, 0.0), blink)
    cv.arc(hx + 1.6 * u, hy + 0.7 * u, 0.9 * u, 0.5 * u, 20, 160, INK, 0.22 * u)
    cheeks(cv, hx + 0.7 * u, hy + 0.6 * u, 0.01, 0.35 * u)
    if breath > 0:
        fx0 = hx + 3.1 * u; fy0 = hy + 0.6 * u
        for k in range(5):
            t = (k + flame * 0.37) % 5 / 5.0
            d = (1.0 + 7.0 * t) * u * breath
            r = (0.6 + 1.4 * t) * u * breath
            col = mix(YELLOW, ORANGE, t)
            cv.circle(fx0 + d, fy0 - math.sin(t * 6 + flame) * 0.6 * u, r, rgba(col, int(255 * (1 - 0.5 * t))), INK, 0.15 * u)
        for k in range(3):
            t = ((k * 0.33 + flame * 0.21) % 1.0)
            cv.star(fx0 + (2 + 5 * t) * u * breath, fy0 - (1.6 - k) * u, 0.5 * u, PINK if k % 2 else WHITE, INK, 0.12 * u)


def wolf(cv, cx, by, h, howl=0.0, blink=0.0, tail=0.0):
    """A friendly blue-grey wolf sitting; howl 0 calm .. 1 head up singing."""
    u = _u(h)
    cv.shadow(cx, by, 2.8 * u, 0.5 * u)
    fur = (150, 160, 200, 255); fur_d = (100, 106, 150, 255); belly = (230, 232, 246, 255)
    # tail
    ta = math.radians(200 + 30 * tail)
    cv.ellipse(cx - 2.4 * u + math.cos(ta) * 0.6 * u, by - 1.2 * u - tail * 0.5 * u, 1.6 * u, 0.8 * u, fur_d, INK, 0.22 * u)
    cv.ellipse(cx, by - 3.0 * u, 2.3 * u, 3.0 * u, None, INK, 0.26 * u, grad=(fur, fur_d))
    cv.ellipse(cx, by - 2.6 * u, 1.3 * u, 2.2 * u, belly, None, 0)
    for dx in (-1.0, 1.0):
        cv.ellipse(cx + dx * u, by - 0.4 * u, 0.9 * u, 0.55 * u, fur, INK, 0.2 * u)
        cv.rrect(cx + dx * u * 0.6 - 0.4 * u, by - 3.0 * u, cx + dx * u * 0.6 + 0.4 * u, by - 0.3 * u, 0.35 * u, fur, INK, 0.18 * u)
    hx, hy = cx + 0.2 * u * howl, by - 6.6 * u - 0.4 * u * howl
    tilt = -25 * howl
    ears = [[(hx - 1.8 * u, hy - 0.6 * u), (hx - 1.6 * u, hy - 2.8 * u), (hx - 0.4 * u, hy - 1.4 * u)],
            [(hx + 1.8 * u, hy - 0.6 * u), (hx + 1.6 * u, hy - 2.8 * u), (hx + 0.4 * u, hy - 1.4 * u)]]
    for e in ears:
        cv.poly(rot(e, hx, hy, tilt), fur_d, INK, 0.2 * u)
    cv.ellipse(hx, hy, 2.1 * u, 1.8 * u, None, INK, 0.25 * u, grad=(fur, fur_d))
    mx, my = rot([(hx + 0.3 * u, hy + 0.9 * u)], hx, hy, tilt)[0]
    cv.ellipse(mx, my, 1.2 * u, 0.85 * u, belly, INK, 0.2 * u)
    nx, ny = rot([(hx + 0.3 * u, hy + 0.45 * u)], hx, hy, tilt)[0]
    cv.ellipse(nx, ny, 0.42 * u, 0.3 * u, BLACK, None, 0)
    if howl > 0.5:
        cv.arc(hx - 0.7 * u, hy - 0.4 * u, 0.4 * u, 0.25 * u, 200, 340, INK, 0.2 * u)
        cv.arc(hx + 0.9 * u, hy - 0.6 * u, 0.4 * u, 0.25 * u, 200, 340, INK, 0.2 * u)
        ox, oy = rot([(hx + 0.4 * u, hy + 1.3 * u)], hx, hy, tilt)[0]
        cv.ellipse(ox, oy, 0.45 * u, 0.5 * u * howl, (120, 30, 50, 255), INK, 0.15 * u)
        for k in range(2):
            cv.text(hx + (2.6 + k * 1.2) * u, hy - (1.8 + k * 1.1) * u, "\u266a", 1.6 * u, YELLOW, INK, 0.12 * u)
    else:
        eye(cv, hx - 0.75 * u, hy - 0.4 * u, 0.55 * u, (0.2, 0.1), blink)
        eye(cv, hx + 0.95 * u, hy - 0.5 * u, 0.55 * u, (0.2, 0.1), blink)
        smile(cv, mx, my + 0.4 * u, 1.1 * u, 0.35 * (1 - howl), 0.18 * u)
        cheeks(cv, hx + 0.1 * u, hy + 0.5 * u, 1.3 * u, 0.3 * u)


def lamb(cv, cx, by, h, blink=0.0, mouth=0.3, ear=0.0):
    """A fluffy lamb seen from the front; by is the bottom of its fleece."""
    u = _u(h)
    wool = (252, 250, 255, 255)
    pts = [(-2.6, -2.2), (-1.6, -1.0), (0.0, -0.7), (1.6, -1.0), (2.6, -2.2), (2.9, -3.8), (2.3, -5.2), (1.0, -5.7), (-1.0, -5.7),
           (-2.3, -5.2), (-2.9, -3.8)]
    for dx, dy in pts:
        cv.circle(cx + dx * u, by + dy * u, 1.45 * u, (220, 214, 240, 255), INK, 0.25 * u)
    cv.ellipse(cx, by - 3.3 * u, 3.0 * u, 2.6 * u, wool, None, 0)
    for dx, dy in pts:
        cv.circle(cx + dx * u, by + dy * u, 1.15 * u, wool, None, 0)
    hx, hy = cx, by - 7.0 * u
    for side in (-1, 1):
        e = [(hx + side * 1.4 * u, hy - 0.6 * u), (hx + side * 3.2 * u, hy - 0.2 * u - ear * u), (hx + side * 1.5 * u, hy + 0.6 * u)]
        cv.poly(e, (90, 80, 110, 255), INK, 0.22 * u)
        cv.poly([(hx + side * 1.7 * u, hy - 0.2 * u), (hx + side * 2.6 * u, hy - 0.1 * u - ear * 0.8 * u), (hx + side * 1.8 * u, hy + 0.3 * u)],
                PINK, None, 0)
    cv.ellipse(hx, hy, 1.9 * u, 2.0 * u, (96, 86, 118, 255), INK, 0.25 * u)
    for dx in (-1.0, 0.0, 1.0):
        cv.circle(hx + dx * u, hy - 1.9 * u, 0.9 * u, wool, INK, 0.2 * u)
    cv.circle(hx, hy - 2.2 * u, 0.8 * u, wool, None, 0)
    face(cv, hx, hy + 0.2 * u, 3.0 * u, blink, mouth, white=WHITE)


def ghost(cv, cx, cy, s, blink=0.0, mouth=0.3, wave=0.0, tint=GHOST):
    """A small friendly ghost in a box about s wide."""
    u = s / 10.0
    top = cy - 5 * u
    pts = []
    for i in range(0, 181, 12):
        a = math.radians(180 + i)
        pts.append((cx + 4 * u * math.cos(a), top + 4 * u + 4 * u * math.sin(a)))
    for k in range(5):
        x = cx + 4.2 * u - (k + 0.5) * 8.4 * u / 5
        pts.append((x, cy + 4.6 * u + (0.6 * u if k % 2 == 0 else -0.3 * u)))
    pts = pts[:-0 or None]
    pts.insert(len(pts) - 5, (cx + 4.2 * u, cy + 4.3 * u))
    pts.append((cx - 4.2 * u, cy + 4.3 * u))
    cv.poly(pts, None, INK, max(1.5, 0.35 * u), grad=(WHITE, shade(tint, 0.9)))
    cv.ellipse(cx + 4.3 * u, cy + 0.6 * u - wave * 1.5 * u, 1.1 * u, 0.75 * u, tint, INK, max(1.2, 0.3 * u))
    cv.ellipse(cx - 4.3 * u, cy + 0.8 * u, 1.1 * u, 0.75 * u, tint, INK, max(1.2, 0.3 * u))
    face(cv, cx, cy - 0.8 * u, 6.5 * u, blink, mouth)


def pumpkin(cv, cx, cy, r, face_=True, mouth=0.5, blink=0.0, color=ORANGE, ow=None, carved=False):
    ow = ow if ow is not None else max(1.5, r * 0.07)
    cv.rrect(cx - r * 0.12, cy - r * 1.12, cx + r * 0.12, cy - r * 0.72, r * 0.06, GREEN_D, INK, ow * 0.8)
    cv.ellipse(cx + r * 0.2, cy - r * 0.95, r * 0.3, r * 0.12, GREEN, INK, ow * 0.6)
    for dx, rx in ((-0.5, 0.55), (0.5, 0.55), (0.0, 0.55)):
        cv.ellipse(cx + dx * r, cy, rx * r, r * 0.82, None, INK, ow, grad=(shade(color, 1.2), shade(color, 0.82)))
    cv.ellipse(cx - 0.42 * r, cy - 0.35 * r, 0.14 * r, 0.25 * r, (255, 220, 150, 120), None, 0)
    if carved:
        for side in (-1, 1):
            cv.poly([(cx + side * 0.42 * r, cy - 0.35 * r), (cx + side * 0.18 * r, cy - 0.05 * r), (cx + side * 0.62 * r, cy - 0.05 * r)],
                    (255, 226, 90, 255), INK, ow * 0.6)
        cv.poly([(cx - 0.5 * r, cy + 0.2 * r), (cx - 0.25 * r, cy + 0.32 * r), (cx, cy + 0.22 * r), (cx + 0.25 * r, cy + 0.32 * r),
                 (cx + 0.5 * r, cy + 0.2 * r), (cx + 0.3 * r, cy + 0.5 * r), (cx - 0.3 * r, cy + 0.5 * r)], (255, 226, 90, 255), INK, ow * 0.6)
    elif face_:
        face(cv, cx, cy + 0.05 * r, 1.3 * r, blink, mouth)


def moon(cv, cx, cy, r, glow=True):
    if glow:
        cv.glow(cx, cy, r * 2.6, (255, 240, 190, 90))
    cv.circle(cx, cy, r, None, None, 0, grad=((255, 250, 220, 255), (250, 224, 150, 255)))
    for dx, dy, rr in ((-0.35, -0.2, 0.18), (0.3, 0.25, 0.12), (0.1, -0.45, 0.09)):
        cv.circle(cx + dx * r, cy + dy * r, rr * r, (240, 212, 140, 255), None, 0)


def taxi(cv, cx, cy, w, wheel=0.0, bob=0.0, light=0, driver_blink=0.0):
    """A round yellow-orange taxi facing right, body centred at (cx, cy), width w."""
    u = w / 20.0
    cy = cy - bob
    cv.shadow(cx, cy + 5.4 * u + bob, 9.5 * u, 0.7 * u)
    # cabin
    cv.rrect(cx - 6.5 * u, cy - 6.6 * u, cx + 4.2 * u, cy - 0.5 * u, 2.4 * u, None, INK, 0.35 * u, grad=((255, 214, 70, 255), (250, 170, 30, 255)))
    cv.rrect(cx - 5.6 * u, cy - 5.7 * u, cx - 1.2 * u, cy - 1.6 * u, 1.2 * u, (120, 90, 200, 255), INK, 0.25 * u)
    cv.rrect(cx - 0.5 * u, cy - 5.7 * u, cx + 3.4 * u, cy - 1.6 * u, 1.2 * u, (120, 90, 200, 255), INK, 0.25 * u)
    ghost(cv, cx - 3.4 * u, cy - 3.0 * u, 3.2 * u, driver_blink, 0.35)
    cv.line([(cx - 0.3 * u, cy - 5.4 * u), (cx + 3.0 * u, cy - 2.0 * u)], (255, 255, 255, 90), 0.5 * u)
    # roof sign
    cv.rrect(cx - 2.8 * u, cy - 8.4 * u, cx + 0.8 * u, cy - 6.5 * u, 0.6 * u, (255, 240, 190, 255) if light % 2 == 0 else (255, 255, 255, 255),
             INK, 0.25 * u)
    cv.text(cx - 1.0 * u, cy - 7.45 * u, "TAXI", 1.35 * u, ORANGE_D, None, 0)
    # body
    cv.rrect(cx - 9.6 * u, cy - 1.6 * u, cx + 9.6 * u, cy + 3.6 * u, 2.2 * u, None, INK, 0.35 * u, grad=((255, 200, 60, 255), (238, 140, 20, 255)))
    for k in range(10):
        col = INK if k % 2 == 0 else (255, 250, 230, 255)
        cv.rrect(cx - 8.0 * u + k * 1.6 * u, cy + 0.5 * u, cx - 6.4 * u + k * 1.6 * u, cy + 1.5 * u, 0, col, None, 0)
    cv.rrect(cx - 8.0 * u, cy + 0.5 * u, cx + 8.0 * u, cy + 1.5 * u, 0, None, INK, 0.15 * u)
    # lights
    cv.glow(cx + 9.6 * u, cy - 0.2 * u, 3.2 * u, (255, 250, 180, 150 if light % 2 == 0 else 220))
    cv.ellipse(cx + 9.1 * u, cy - 0.3 * u, 0.8 * u, 0.9 * u, (255, 250, 200, 255), INK, 0.2 * u)
    cv.ellipse(cx - 9.3 * u, cy - 0.3 * u, 0.5 * u, 0.7 * u, RED, INK, 0.2 * u)
    # exhaust pipe
    cv.rrect(cx - 10.6 * u, cy + 2.3 * u, cx - 9.2 * u, cy + 3.1 * u, 0.3 * u, GREY, INK, 0.2 * u)
    # wheels
    for wx in (-5.6, 5.6):
        x0 = cx + wx * u; y0 = cy + 3.6 * u + bob
        cv.circle(x0, y0, 2.3 * u, (50, 40, 70, 255), INK, 0.3 * u)
        cv.circle(x0, y0, 1.2 * u, (200, 200, 220, 255), INK, 0.2 * u)
        for k in range(3):
            a = wheel + k * math.pi * 2 / 3
            cv.line([(x0, y0), (x0 + math.cos(a) * 1.1 * u, y0 + math.sin(a) * 1.1 * u)], INK, 0.25 * u)
        cv.circle(x0, y0, 0.35 * u, ORANGE, None, 0)
    # a little pumpkin on the bonnet
    pumpkin(cv, cx + 7.2 * u, cy - 2.3 * u, 1.1 * u, True, 0.3)


# --------------------------------------------------------------------- props
def candy(cv, cx, cy, s, color=PINK):
    r = s * 0.22
    for side in (-1, 1):
        cv.poly([(cx + side * r * 0.9, cy), (cx + side * s * 0.48, cy - r * 0.9), (cx + side * s * 0.48, cy + r * 0.9)], shade(color, 0.85), INK, max(1.5, s * 0.03))
    cv.circle(cx, cy, r, None, INK, max(1.5, s * 0.035), grad=(shade(color, 1.3), color))
    cv.arc(cx, cy, r * 0.6, r * 0.6, 200, 320, WHITE, max(1.5, s * 0.03))


def lollipop(cv, cx, cy, s, color=PINK):
    cv.line([(cx, cy), (cx, cy + s * 0.48)], (250, 244, 230, 255), s * 0.07)
    cv.circle(cx, cy - s * 0.1, s * 0.34, color, INK, max(1.5, s * 0.03))
    for k in range(3):
        cv.arc(cx, cy - s * 0.1, s * (0.08 + 0.09 * k), s * (0.08 + 0.09 * k), 0 + k * 60, 250 + k * 60, WHITE, s * 0.04)


def witch_hat(cv, cx, cy, s, color=PURPLE, band=ORANGE):
    ow = max(1.5, s * 0.03)
    cv.ellipse(cx, cy + s * 0.3, s * 0.48, s * 0.12, shade(color, 0.8), INK, ow)
    cv.poly([(cx - s * 0.28, cy + s * 0.3), (cx + s * 0.28, cy + s * 0.3), (cx + s * 0.18, cy - s * 0.15), (cx + s * 0.35, cy - s * 0.45),
             (cx + s * 0.02, cy - s * 0.2)], None, INK, ow, grad=(shade(color, 1.2), shade(color, 0.85)))
    cv.poly([(cx - s * 0.27, cy + s * 0.28), (cx + s * 0.27, cy + s * 0.28), (cx + s * 0.23, cy + s * 0.15), (cx - s * 0.24, cy + s * 0.15)], band, INK, ow * 0.8)
    cv.star(cx, cy + s * 0.215, s * 0.06, YELLOW, INK, ow * 0.5)


def top_hat(cv, cx, cy, s, color=(60, 44, 90, 255), band=RED):
    ow = max(1.5, s * 0.03)
    cv.ellipse(cx, cy + s * 0.32, s * 0.48, s * 0.12, shade(color, 0.9), INK, ow)
    cv.rrect(cx - s * 0.28, cy - s * 0.4, cx + s * 0.28, cy + s * 0.32, s * 0.05, None, INK, ow, grad=(shade(color, 1.3), color))
    cv.rrect(cx - s * 0.28, cy + s * 0.12, cx + s * 0.28, cy + s * 0.24, 0, band, INK, ow * 0.8)


def cauldron(cv, cx, cy, s):
    ow = max(1.5, s * 0.03)
    for k, dx in enumerate((-0.15, 0.05, 0.2)):
        cv.circle(cx + dx * s, cy - s * (0.2 + 0.06 * k), s * 0.09, LIME, INK, ow * 0.7)
    cv.ellipse(cx, cy + s * 0.08, s * 0.42, s * 0.34, None, INK, ow, grad=((80, 70, 110, 255), (40, 30, 60, 255)))
    cv.ellipse(cx, cy - s * 0.18, s * 0.42, s * 0.1, (120, 230, 80, 255), INK, ow)
    for dx in (-0.25, 0.25):
        cv.ellipse(cx + dx * s, cy + s * 0.42, s * 0.08, s * 0.05, (40, 30, 60, 255), INK, ow * 0.7)


def star_prop(cv, cx, cy, s, color=YELLOW):
    cv.star(cx, cy, s * 0.48, color, INK, max(1.5, s * 0.035), inner=0.5)
    face(cv, cx, cy + s * 0.03, s * 0.36, 0, 0.2, cheek=True)


def moon_prop(cv, cx, cy, s):
    """A smiling crescent moon; drawn on its own layer so the bite does not cut what lies below."""
    r = s * 0.44
    own = Canvas(cv.w, cv.h)
    own.circle(cx, cy, r, None, INK, max(1.5, s * 0.035), grad=((255, 246, 200, 255), (250, 214, 110, 255)))
    import numpy as np
    arr = np.array(own.img)
    H, W = arr.shape[:2]
    yy, xx = np.mgrid[0:H, 0:W]
    d = np.hypot(xx / SS - (cx + r * 0.55), yy / SS - (cy - r * 0.35))
    inside = np.hypot(xx / SS - cx, yy / SS - cy) < r + max(1.5, s * 0.035) / 2
    arr[d < r * 0.8, 3] = 0
    ring = (d >= r * 0.8) & (d < r * 0.8 + max(1.5, s * 0.035)) & inside & (arr[..., 3] > 0)
    arr[ring] = INK
    own.img = Image.fromarray(arr, "RGBA")
    eye(own, cx - r * 0.4, cy - r * 0.05, r * 0.13, (0.3, 0.1), 0.9)
    smile(own, cx - r * 0.35, cy + r * 0.3, r * 0.3, 0.0, max(1.5, s * 0.025))
    cv.img.alpha_composite(own.img)


def broom(cv, cx, cy, s):
    cv.line([(cx - s * 0.42, cy - s * 0.38), (cx + s * 0.15, cy + s * 0.15)], BROWN, s * 0.07)
    cv.poly([(cx + s * 0.08, cy + s * 0.05), (cx + s * 0.25, cy - s * 0.05), (cx + s * 0.48, cy + s * 0.42), (cx + s * 0.0, cy + s * 0.45)],
            (236, 190, 90, 255), INK, max(1.5, s * 0.03))
    for k in range(4):
        cv.line([(cx + s * (0.12 + 0.06 * k), cy + s * 0.1), (cx + s * (0.06 + 0.1 * k), cy + s * 0.42)], (190, 140, 60, 255), s * 0.015)
    cv.rrect(cx + s * 0.04, cy + s * 0.0, cx + s * 0.26, cy + s * 0.1, s * 0.02, RED, INK, max(1.2, s * 0.02))


def candle(cv, cx, cy, s, color=(250, 240, 220, 255)):
    ow = max(1.5, s * 0.03)
    cv.glow(cx, cy - s * 0.32, s * 0.3, (255, 220, 120, 150))
    cv.rrect(cx - s * 0.14, cy - s * 0.2, cx + s * 0.14, cy + s * 0.4, s * 0.04, color, INK, ow)
    cv.ellipse(cx + s * 0.06, cy - s * 0.18, s * 0.05, s * 0.1, color, INK, ow * 0.6)
    cv.ellipse(cx, cy - s * 0.32, s * 0.07, s * 0.12, YELLOW, INK, ow * 0.7)
    cv.ellipse(cx, cy - s * 0.3, s * 0.03, s * 0.06, ORANGE, None, 0)


def lantern(cv, cx, cy, s):
    ow = max(1.5, s * 0.03)
    cv.arc(cx, cy - s * 0.3, s * 0.15, s * 0.12, 180, 360, INK, ow)
    cv.glow(cx, cy + s * 0.05, s * 0.45, (255, 210, 100, 140))
    cv.rrect(cx - s * 0.22, cy - s * 0.28, cx + s * 0.22, cy - s * 0.18, s * 0.03, (80, 60, 110, 255), INK, ow)
    cv.rrect(cx - s * 0.2, cy - s * 0.18, cx + s * 0.2, cy + s * 0.3, s * 0.06, (255, 214, 110, 255), INK, ow)
    cv.rrect(cx - s * 0.24, cy + s * 0.3, cx + s * 0.24, cy + s * 0.4, s * 0.03, (80, 60, 110, 255), INK, ow)
    cv.ellipse(cx, cy + s * 0.07, s * 0.06, s * 0.1, ORANGE, None, 0)


def cupcake(cv, cx, cy, s, icing=PINK):
    ow = max(1.5, s * 0.03)
    cv.poly([(cx - s * 0.32, cy), (cx + s * 0.32, cy), (cx + s * 0.24, cy + s * 0.42), (cx - s * 0.24, cy + s * 0.42)], None, INK, ow,
            grad=((120, 200, 240, 255), (70, 140, 210, 255)))
    for k in range(-2, 3):
        cv.line([(cx + k * s * 0.1, cy + s * 0.04), (cx + k * s * 0.08, cy + s * 0.38)], (60, 110, 180, 255), s * 0.015)
    cv.ellipse(cx, cy - s * 0.05, s * 0.38, s * 0.16, icing, INK, ow)
    cv.ellipse(cx, cy - s * 0.18, s * 0.28, s * 0.14, icing, INK, ow)
    cv.circle(cx, cy - s * 0.36, s * 0.08, RED, INK, ow * 0.7)
    for dx, dy, c in ((-0.15, -0.1, YELLOW), (0.12, -0.06, LIME), (0.05, -0.2, WHITE)):
        cv.rrect(cx + dx * s, cy + dy * s, cx + dx * s + s * 0.05, cy + dy * s + s * 0.02, s * 0.01, c, None, 0)


def mushroom(cv, cx, cy, s):
    ow = max(1.5, s * 0.03)
    cv.rrect(cx - s * 0.13, cy - s * 0.02, cx + s * 0.13, cy + s * 0.42, s * 0.08, (250, 240, 220, 255), INK, ow)
    cv.poly([(cx - s * 0.46, cy + s * 0.04)] + [(cx + s * 0.46 * math.cos(math.radians(a)), cy + s * 0.04 - s * 0.44 * math.sin(math.radians(a)))
                                               for a in range(180, -1, -15)], None, INK, ow, grad=((255, 110, 110, 255), (210, 40, 60, 255)))
    for dx, dy, r in ((-0.22, -0.12, 0.07), (0.12, -0.25, 0.08), (0.28, -0.05, 0.05)):
        cv.circle(cx + dx * s, cy + dy * s, r * s, WHITE, None, 0)
    face(cv, cx, cy + s * 0.17, s * 0.22, 0, 0.1, cheek=False)


def apple(cv, cx, cy, s):
    ow = max(1.5, s * 0.03)
    cv.line([(cx, cy - s * 0.28), (cx + s * 0.05, cy - s * 0.45)], BROWN_D, s * 0.05)
    cv.ellipse(cx + s * 0.14, cy - s * 0.38, s * 0.12, s * 0.06, GREEN, INK, ow * 0.7)
    cv.circle(cx - s * 0.14, cy + s * 0.05, s * 0.3, None, INK, ow, grad=((255, 90, 90, 255), (200, 30, 50, 255)))
    cv.circle(cx + s * 0.14, cy + s * 0.05, s * 0.3, None, INK, ow, grad=((255, 90, 90, 255), (200, 30, 50, 255)))
    cv.ellipse(cx, cy + s * 0.07, s * 0.3, s * 0.27, (236, 60, 70, 255), None, 0)
    cv.ellipse(cx - s * 0.2, cy - s * 0.08, s * 0.06, s * 0.1, (255, 200, 200, 180), None, 0)


def bell_prop(cv, cx, cy, s):
    ow = max(1.5, s * 0.03)
    cv.circle(cx, cy + s * 0.36, s * 0.08, ORANGE_D, INK, ow)
    cv.poly([(cx - s * 0.38, cy + s * 0.32), (cx - s * 0.25, cy + s * 0.15), (cx - s * 0.22, cy - s * 0.2), (cx, cy - s * 0.36),
             (cx + s * 0.22, cy - s * 0.2), (cx + s * 0.25, cy + s * 0.15), (cx + s * 0.38, cy + s * 0.32)], None, INK, ow,
            grad=((255, 230, 110, 255), (230, 160, 30, 255)))
    cv.rrect(cx - s * 0.05, cy - s * 0.46, cx + s * 0.05, cy - s * 0.34, s * 0.03, ORANGE_D, INK, ow * 0.7)
    cv.rrect(cx - s * 0.3, cy + s * 0.2, cx + s * 0.3, cy + s * 0.26, 0, RED, None, 0)


def key_prop(cv, cx, cy, s):
    ow = max(1.5, s * 0.03)
    cv.line([(cx - s * 0.1, cy), (cx + s * 0.42, cy)], INK, s * 0.14)
    cv.line([(cx - s * 0.1, cy), (cx + s * 0.42, cy)], YELLOW, s * 0.09)
    for x in (0.28, 0.4):
        cv.rrect(cx + s * x - s * 0.035, cy, cx + s * x + s * 0.035, cy + s * 0.14, s * 0.01, YELLOW, INK, ow * 0.7)
    cv.circle(cx - s * 0.22, cy, s * 0.2, YELLOW, INK, ow)
    cv.circle(cx - s * 0.22, cy, s * 0.08, (0, 0, 0, 0), INK, ow)


def balloon(cv, cx, cy, s, color=RED):
    cv.line([(cx, cy + s * 0.25), (cx - s * 0.05, cy + s * 0.35), (cx + s * 0.04, cy + s * 0.48)], INK, max(1.2, s * 0.015))
    cv.poly([(cx - s * 0.05, cy + s * 0.27), (cx + s * 0.05, cy + s * 0.27), (cx, cy + s * 0.2)], color, INK, max(1.2, s * 0.02))
    cv.ellipse(cx, cy - s * 0.1, s * 0.3, s * 0.36, None, INK, max(1.5, s * 0.03), grad=(shade(color, 1.35), color))
    cv.ellipse(cx - s * 0.12, cy - s * 0.25, s * 0.06, s * 0.1, (255, 255, 255, 150), None, 0)


def acorn(cv, cx, cy, s):
    ow = max(1.5, s * 0.03)
    cv.ellipse(cx, cy + s * 0.1, s * 0.26, s * 0.32, None, INK, ow, grad=((220, 150, 80, 255), (170, 100, 50, 255)))
    cv.ellipse(cx, cy - s * 0.18, s * 0.34, s * 0.18, BROWN_D, INK, ow)
    cv.line([(cx, cy - s * 0.34), (cx + s * 0.06, cy - s * 0.46)], BROWN_D, s * 0.05)
    face(cv, cx, cy + s * 0.14, s * 0.3, 0, 0.2, cheek=True)


def leaf(cv, cx, cy, s, color=ORANGE):
    ow = max(1.5, s * 0.03)
    pts = []
    for i in range(0, 361, 20):
        a = math.radians(i)
        r = s * (0.3 + 0.12 * abs(math.sin(a * 2.5)))
        pts.append((cx + r * math.cos(a) * 0.9, cy + r * math.sin(a)))
    cv.poly(pts, None, INK, ow, grad=(shade(color, 1.2), shade(color, 0.8)))
    cv.line([(cx, cy + s * 0.48), (cx, cy - s * 0.25)], BROWN_D, s * 0.03)
    for k in (-1, 1):
        cv.line([(cx, cy), (cx + k * s * 0.2, cy - s * 0.15)], BROWN_D, s * 0.02)


def house(cv, cx, cy, s):
    ow = max(1.5, s * 0.03)
    cv.rrect(cx - s * 0.32, cy - s * 0.1, cx + s * 0.32, cy + s * 0.44, s * 0.03, None, INK, ow, grad=((150, 110, 210, 255), PURPLE_D))
    cv.poly([(cx - s * 0.46, cy - s * 0.06), (cx, cy - s * 0.46), (cx + s * 0.46, cy - s * 0.06)], (70, 40, 100, 255), INK, ow)
    cv.rrect(cx - s * 0.09, cy + s * 0.16, cx + s * 0.09, cy + s * 0.44, s * 0.08, ORANGE_D, INK, ow)
    for dx in (-0.2, 0.2):
        cv.rrect(cx + dx * s - s * 0.07, cy + s * 0.0, cx + dx * s + s * 0.07, cy + s * 0.12, s * 0.02, YELLOW, INK, ow * 0.8)
    cv.circle(cx, cy - s * 0.2, s * 0.06, YELLOW, INK, ow * 0.8)


def spider(cv, cx, cy, s, blink=0.0, color=(90, 70, 130, 255)):
    ow = max(1.5, s * 0.03)
    for side in (-1, 1):
        for k in range(4):
            a = math.radians(-40 + k * 27)
            x1 = cx + side * s * 0.32 * math.cos(a); y1 = cy + s * 0.18 * math.sin(a) - s * 0.1
            x2 = cx + side * s * 0.47 * math.cos(a * 0.7); y2 = cy + s * 0.32 * math.sin(a) + s * 0.12
            cv.line([(cx, cy), (x1, y1), (x2, y2)], INK, s * 0.05)
    cv.line([(cx, cy - s * 0.2), (cx, cy - s * 0.5)], (220, 220, 240, 255), max(1, s * 0.012))
    cv.circle(cx, cy, s * 0.26, None, INK, ow, grad=(shade(color, 1.4), color))
    face(cv, cx, cy + s * 0.02, s * 0.4, blink, 0.3)


def cat(cv, cx, cy, s, blink=0.0):
    ow = max(1.5, s * 0.03)
    body = (70, 56, 100, 255)
    cv.line([(cx + s * 0.22, cy + s * 0.35), (cx + s * 0.42, cy + s * 0.2), (cx + s * 0.38, cy - s * 0.02)], INK, s * 0.09)
    cv.line([(cx + s * 0.22, cy + s * 0.35), (cx + s * 0.42, cy + s * 0.2), (cx + s * 0.38, cy - s * 0.02)], body, s * 0.055)
    cv.ellipse(cx, cy + s * 0.22, s * 0.26, s * 0.24, body, INK, ow)
    for side in (-1, 1):
        cv.poly([(cx + side * s * 0.3, cy - s * 0.14), (cx + side * s * 0.3, cy - s * 0.46), (cx + side * s * 0.08, cy - s * 0.3)], body, INK, ow)
        cv.poly([(cx + side * s * 0.26, cy - s * 0.2), (cx + side * s * 0.26, cy - s * 0.38), (cx + side * s * 0.14, cy - s * 0.28)], PINK, None, 0)
    cv.ellipse(cx, cy - s * 0.12, s * 0.32, s * 0.26, body, INK, ow)
    eye(cv, cx - s * 0.13, cy - s * 0.15, s * 0.085, (0, 0.1), blink, white=(210, 250, 120, 255), ow=ow * 0.7)
    eye(cv, cx + s * 0.13, cy - s * 0.15, s * 0.085, (0, 0.1), blink, white=(210, 250, 120, 255), ow=ow * 0.7)
    cv.poly([(cx - s * 0.03, cy - s * 0.05), (cx + s * 0.03, cy - s * 0.05), (cx, cy - s * 0.02)], PINK, None, 0)
    smile(cv, cx, cy + s * 0.0, s * 0.1, 0.0, max(1.2, s * 0.015))
    for side in (-1, 1):
        cv.line([(cx + side * s * 0.1, cy - s * 0.02), (cx + side * s * 0.3, cy - s * 0.05)], (200, 200, 220, 255), max(1, s * 0.01))


def owl(cv, cx, cy, s, blink=0.0):
    ow = max(1.5, s * 0.03)
    body = (150, 100, 70, 255)
    cv.ellipse(cx, cy + s * 0.05, s * 0.34, s * 0.4, None, INK, ow, grad=(shade(body, 1.2), shade(body, 0.85)))
    cv.ellipse(cx, cy + s * 0.2, s * 0.2, s * 0.2, (240, 210, 170, 255), None, 0)
    for side in (-1, 1):
        cv.poly([(cx + side * s * 0.3, cy - s * 0.2), (cx + side * s * 0.36, cy - s * 0.45), (cx + side * s * 0.12, cy - s * 0.3)], body, INK, ow)
        cv.ellipse(cx + side * s * 0.33, cy + s * 0.12, s * 0.1, s * 0.22, shade(body, 0.8), INK, ow * 0.8)
    for side in (-1, 1):
        cv.circle(cx + side * s * 0.14, cy - s * 0.1, s * 0.14, (255, 240, 200, 255), INK, ow * 0.8)
        eye(cv, cx + side * s * 0.14, cy - s * 0.1, s * 0.11, (0, 0.1), blink, ow=ow * 0.5)
    cv.poly([(cx - s * 0.05, cy + s * 0.0), (cx + s * 0.05, cy + s * 0.0), (cx, cy + s * 0.08)], ORANGE, INK, ow * 0.6)
    for dx in (-0.08, 0.08):
        cv.ellipse(cx + dx * s, cy + s * 0.45, s * 0.05, s * 0.03, ORANGE, INK, ow * 0.5)


def witch(cv, cx, cy, s):
    zelka(cv, cx, cy + s * 0.48, s * 0.88, wand=0.6)


ITEMS = {
    "pumpkin": lambda cv, x, y, s: pumpkin(cv, x, y + s * 0.06, s * 0.42),
    "ghost": lambda cv, x, y, s: ghost(cv, x, y, s * 0.9),
    "bat": lambda cv, x, y, s: bat(cv, x, y, s * 0.42, 0.5),
    "candy": lambda cv, x, y, s: candy(cv, x, y, s, PINK),
    "moon": moon_prop,
    "star": star_prop,
    "witch_hat": witch_hat,
    "cauldron": cauldron,
    "spider": spider,
    "owl": owl,
    "cat": cat,
    "broom": broom,
    "lollipop": lollipop,
    "candle": candle,
    "lantern": lantern,
    "cupcake": cupcake,
    "mushroom": mushroom,
    "apple": apple,
    "bell": bell_prop,
    "key": key_prop,
    "balloon": balloon,
    "acorn": acorn,
    "leaf": leaf,
    "house": house,
    "witch": witch,
    "top_hat": top_hat,
}


def item(cv, kind, cx, cy, s):
    ITEMS[kind](cv, cx, cy, s)
