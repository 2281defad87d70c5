"""Sprite-sheet packing and the XML property-list frame list (format 2).

Each frame is trimmed to its opaque pixels (keeping its centre offset whole),
frames that are taller than wide are stored rotated 90 degrees clockwise, and
the pieces are packed on shelves, PAD pixels apart.  Each piece's outermost
rows and columns are repeated EXTRUDE pixels outwards into that gap, so a
renderer that filters a scaled frame linearly (which reads up to half a texel
past the frame's edge) finds the frame's own edge there, never a neighbour or
the clear gap.  The plist uses top-left coordinates for `frame` and
`sourceColorRect`, and a y-up `offset` of the trimmed centre.
"""
from PIL import Image

PAD = 2
EXTRUDE = 1
assert 2 * EXTRUDE <= PAD, "two neighbours' extruded edges must not overlap"


def trim(img):
    """Return (trimmed image, x, y) with even-parity sizes so offsets are whole."""
    W, H = img.size
    bbox = img.getchannel("A").point(lambda a: 255 if a > 0 else 0).getbbox()
    if bbox is None:
        bbox = (W // 2, H // 2, W // 2 + (W % 2 or 2), H // 2 + (H % 2 or 2))
    x0, y0, x1, y1 = bbox
    # make (2*x0 + w - W) and (2*y0 + h - H) even: widen by one pixel if needed
    if ((x1 - x0) - W) % 2:
        if x1 < W:
            x1 += 1
        else:
            x0 -= 1
    if ((y1 - y0) - H) % 2:
        if y1 < H:
            y1 += 1
        else:
            y0 -= 1
    return img.crop((x0, y0, x1, y1)), x0, y0


def pack(frames, max_w=2048):
    """frames: list of (name, PIL image of sourceSize).  Returns (atlas, entries)."""
    items = []
    for name, im in frames:
        t, x, y = trim(im)
        w, h = t.size
        rotated = h > w * 1.15 and h > 24
        stored = t.transpose(Image.Transpose.ROTATE_270) if rotated else t
        items.append(dict(name=name, img=stored, w=w, h=h, sx=x, sy=y, W=im.size[0], H=im.size[1],
                          rotated=rotated))
    order = sorted(range(len(items)), key=lambda i: (-items[i]["img"].size[1], -items[i]["img"].size[0], items[i]["name"]))
    total = sum((it["img"].size[0] + PAD) * (it["img"].size[1] + PAD) for it in items)
    widest = max(it["img"].size[0] for it in items) + 2 * PAD
    width = max(widest, min(max_w, _round_up(int(total ** 0.5 * 1.1))))
    x = y = PAD
    shelf_h = 0
    for i in order:
        it = items[i]
        w, h = it["img"].size
        if x + w + PAD > width:
            x = PAD
            y += shelf_h + PAD
            shelf_h = 0
        it["x"], it["y"] = x, y
        x += w + PAD
        shelf_h = max(shelf_h, h)
    height = y + shelf_h + PAD
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for it in items:
        atlas.paste(it["img"], (it["x"], it["y"]))
        extrude(atlas, it["img"], it["x"], it["y"])
    return atlas, items


def extrude(atlas, img, x, y, n=EXTRUDE):
    """Repeat img's edge rows and columns (corners included) n pixels outwards
    around the place (x, y) where it sits in atlas; pixels are copied, never
    blended."""
    w, h = img.size
    for k in range(1, n + 1):
        atlas.paste(img.crop((0, 0, w, 1)), (x, y - k))
        atlas.paste(img.crop((0, h - 1, w, h)), (x, y + h - 1 + k))
    # The columns are taken from the atlas once the rows are out, so they carry the corners.
    column = (x, y - n, x + 1, y + h + n)
    left, right = atlas.crop(column), atlas.crop((x + w - 1, y - n, x + w, y + h + n))
    for k in range(1, n + 1):
        atlas.paste(left, (x - k, y - n))
        atlas.paste(right, (x + w - 1 + k, y - n))


def _round_up(v, m=8):
    return (v + m - 1) // m * m


def plist(items, texture, size):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '    <dict>', '        <key>frames</key>', '        <dict>']
    for it in sorted(items, key=lambda it: _natural(it["name"])):
        ox = (it["sx"] + it["w"] / 2) - it["W"] / 2
        oy = it["H"] / 2 - (it["sy"] + it["h"] / 2)
        out += ['            <key>%s</key>' % it["name"], '            <dict>',
                '                <key>frame</key>',
                '                <string>{{%d,%d},{%d,%d}}</string>' % (it["x"], it["y"], it["w"], it["h"]),
                '                <key>offset</key>',
                '                <string>{%d,%d}</string>' % (int(ox), int(oy)),
                '                <key>rotated</key>',
                '                <%s/>' % ("true" if it["rotated"] else "false"),
                '                <key>sourceColorRect</key>',
                '                <string>{{%d,%d},{%d,%d}}</string>' % (it["sx"], it["sy"], it["w"], it["h"]),
                '                <key>sourceSize</key>',
                '                <string>{%d,%d}</string>' % (it["W"], it["H"]),
                '            </dict>']
    out += ['        </dict>', '        <key>metadata</key>', '        <dict>',
            '            <key>format</key>', '            <integer>2</integer>',
            '            <key>realTextureFileName</key>', '            <string>%s</string>' % texture,
            '            <key>size</key>', '            <string>{%d,%d}</string>' % size,
            '            <key>textureFileName</key>', '            <string>%s</string>' % texture,
            '        </dict>', '    </dict>', '</plist>', '']
    return "\n".join(out)


def _natural(s):
    import re
    return [int(p) if p.isdigit() else p for p in re.split(r"(\d+)", s)]


def unpack(atlas, it):
    """Rebuild the untrimmed frame from the atlas (used for contact sheets)."""
    if it["rotated"]:
        region = atlas.crop((it["x"], it["y"], it["x"] + it["h"], it["y"] + it["w"]))
        region = region.transpose(Image.Transpose.ROTATE_90)
    else:
        region = atlas.crop((it["x"], it["y"], it["x"] + it["w"], it["y"] + it["h"]))
    full = Image.new("RGBA", (it["W"], it["H"]), (0, 0, 0, 0))
    full.paste(region, (it["sx"], it["sy"]))
    return full
