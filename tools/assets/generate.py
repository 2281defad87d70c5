#!/usr/bin/python3
"""Generate the Gloomberry asset pack from tools/assets/manifest.tsv.

    /usr/bin/python3 tools/assets/generate.py            # everything
    /usr/bin/python3 tools/assets/generate.py --only game_4 --no-audio

Writes assets/2x/ and the contact sheets in tools/assets/contact/; every
picture that carries words, and every voice line, once more per language of
po/ into assets/2x/lang/CODE/ (a picture without words is not copied).  Pictures
are stored as lossless WebP ("x.png" of the manifest as "x.webp"), or as PNG
with --png.  The output is the same bytes on every run: drawing is seeded,
cwebp and zopflipng carry no time stamps, sox runs repeatable, lame and
espeak-ng are deterministic.
"""
import argparse
import os
import shutil
import sys
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

from PIL import Image, ImageDraw  # noqa: E402

from gloom import atlas, audio, lean, recipes, words  # noqa: E402
from gloom.draw import font  # noqa: E402

OUT = os.path.join(ROOT, "assets", "2x")
LANG_DIR = "lang"  # under OUT: lang/CODE/ holds a language's own pictures and voices
CONTACT = os.path.join(HERE, "contact")
PICTURE_KINDS = ("image",)
SOUND_KINDS = ("music", "effect", "voice", "speech")


def read_manifest(path=os.path.join(HERE, "manifest.tsv")):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cols = line.split("\t")
            while len(cols) < 6:
                cols.append("")
            kind, name, w, h, recipe, args = cols[:6]
            rows.append(dict(kind=kind, name=name, w=w, h=h, recipe=recipe, args=args))
    return rows


def parse_args(s):
    out = {}
    for part in s.split():
        if "=" in part:
            k, v = part.split("=", 1)
            out[k] = v
    return out


# Pictures keep all their colours: reducing the big ones to 256 saved about 1.6 MB
# but cut the backgrounds' soft gradients and glows into visible bands.
def save_png(im, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    im.convert("RGBA").save(path, "PNG", optimize=True)


def out_dir(lang):
    """Where a language's files go: the common pack for English (the source)."""
    return OUT if lang == "en" else os.path.join(OUT, LANG_DIR, lang)


def build_image(row, lang="en"):
    """Draws the picture in LANG; returns whether it carries words (only then
    is a language's drawing written)."""
    w, h = int(row["w"]), int(row["h"])
    words.use(lang)
    words.begin()
    im = recipes.image(row["recipe"], w, h, parse_args(row["args"]))
    assert im.size == (w, h), (row["name"], im.size)
    if lang == "en" or words.drew_words():
        save_png(im, os.path.join(out_dir(lang), row["name"]))
    return words.drew_words()


def build_sheet(job, lang="en"):
    """As build_image, for a sheet: its picture and frame list go into a
    language's folder when any of its frames carries words."""
    sheet, frames = job
    words.use(lang)
    words.begin()
    pics = []
    for fr in frames:
        a = parse_args(fr["args"])
        im = recipes.frame(fr["recipe"], int(fr["w"]), int(fr["h"]), int(a["i"]), int(a["n"]), a)
        assert im.size == (int(fr["w"]), int(fr["h"])), fr["name"]
        pics.append((fr["name"], im))
    if lang != "en" and not words.drew_words():
        return False
    tex, items = atlas.pack(pics)
    png = sheet["recipe"]
    save_png(tex, os.path.join(out_dir(lang), png))
    with open(os.path.join(out_dir(lang), sheet["name"]), "w", encoding="utf-8", newline="\n") as f:
        f.write(atlas.plist(items, os.path.basename(png), tex.size))
    return words.drew_words()


def build_sound(row, lang="en"):
    """A sound; for a language, a voice line said in its words with its
    espeak-ng voice, each character's pitch, speed and effects kept
    ("espeak en-us+f5 ..." becomes "espeak fr+f5 ..."). False when the
    catalogue lacks the line (the English one plays)."""
    recipe, text = row["recipe"], row["args"]
    if lang != "en":
        words.use(lang)
        text = words.translated(text)
        if text is None:
            print("%s: no %s words for %s; the English voice plays" % (lang, row["name"], row["args"]))
            return False
        parts = recipe.split()
        parts[1] = words.espeak_voice(lang) + parts[1][parts[1].find("+"):] if "+" in parts[1] else words.espeak_voice(lang)
        recipe = " ".join(parts)
    audio.make(row["kind"], row["name"], recipe, text, os.path.join(out_dir(lang), row["name"]))
    return True


def clean(opt, langs):
    """Empties the pack before a whole run (keeping the sounds with --no-audio)."""
    def remove(p):
        shutil.rmtree(p) if os.path.isdir(p) else os.remove(p)
    for sub in os.listdir(OUT) if os.path.isdir(OUT) else []:
        p = os.path.join(OUT, sub)
        if opt.no_audio and sub == "audio":
            continue
        if sub == LANG_DIR:
            for code in os.listdir(p):
                for part in os.listdir(os.path.join(p, code)):
                    if not (opt.no_audio and part == "audio" and code in langs):
                        remove(os.path.join(p, code, part))
                if not os.listdir(os.path.join(p, code)):
                    os.rmdir(os.path.join(p, code))
            continue
        remove(p)


def folder_bytes(path):
    total = 0
    for dp, _, fns in os.walk(path):
        total += sum(os.path.getsize(os.path.join(dp, f)) for f in fns)
    return total


def titles_text(rows):
    """The configured catalogue titles, all in one text: what the fonts must
    hold beyond Latin-1 ("" without a links file in the manifest)."""
    links = [r for r in rows if r["name"] == "config/links.tsv"]
    return "".join(lean.titles(os.path.join(ROOT, links[0]["recipe"]))) if links else ""


def catalogues_text(rows):
    """Every character of the language catalogues the pack carries (the
    locale/ rows): the fonts must show each language's letters (Polish,
    Turkish, the Cyrillic of Ukrainian)."""
    text = ""
    for r in rows:
        if r["kind"] == "file" and r["name"].startswith("locale/"):
            with open(os.path.join(ROOT, r["recipe"]), encoding="utf-8") as f:
                text += f.read()
    return text


def build_file(row, font_text):
    dst = os.path.join(OUT, row["name"])
    if row["kind"] == "font":
        # Only what the app can show: Latin-1 and font_text (titles_text, catalogues_text).
        lean.subset_font(os.path.join(ROOT, row["recipe"]), dst, font_text)
        return row["name"]
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    # Recipes name a Debian file (absolute) or a file of this repository.
    with open(os.path.join(ROOT, row["recipe"]), "rb") as s, open(dst, "wb") as d:
        d.write(s.read())
    return row["name"]


# ------------------------------------------------------------------ contact
def contact_sheets(rows):
    """One PNG per asset folder with every picture and sheet frame, labelled."""
    if os.path.isdir(CONTACT):
        shutil.rmtree(CONTACT)
    os.makedirs(CONTACT)
    groups = {}
    sheets = {}
    for r in rows:
        if r["kind"] == "image":
            groups.setdefault(r["name"].split("/")[0], []).append((r["name"], Image.open(lean.stored_picture(OUT, r["name"])).convert("RGBA")))
        elif r["kind"] == "sheet":
            sheets[r["name"]] = r
    for sname, srow in sheets.items():
        tex = Image.open(lean.stored_picture(OUT, srow["recipe"])).convert("RGBA")
        items = read_plist(os.path.join(OUT, sname))
        folder = sname.split("/")[0]
        for it in items:
            groups.setdefault(folder, []).append((it["name"], atlas.unpack(tex, it)))
    for folder, pics in sorted(groups.items()):
        cell = 150
        cols = 8
        rows_n = (len(pics) + cols - 1) // cols
        sheet = Image.new("RGB", (cols * cell, rows_n * (cell + 18)), (236, 230, 244))
        d = ImageDraw.Draw(sheet)
        f = font(5)
        for k, (name, im) in enumerate(pics):
            x = (k % cols) * cell; y = (k // cols) * (cell + 18)
            # checker so transparency shows
            for cy in range(0, cell, 15):
                for cx in range(0, cell, 15):
                    if (cx // 15 + cy // 15) % 2:
                        d.rectangle([x + cx, y + cy, x + cx + 14, y + cy + 14], fill=(214, 206, 226))
            t = im.copy()
            t.thumbnail((cell - 6, cell - 6), Image.LANCZOS)
            sheet.paste(t, (x + (cell - t.width) // 2, y + (cell - t.height) // 2), t)
            label = name.split("/")[-1]
            d.text((x + 3, y + cell + 2), label[:26], fill=(40, 20, 60), font=f)
        out = os.path.join(CONTACT, "%s.png" % folder)
        sheet.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE).save(out, "PNG", optimize=True)


def read_plist(path):
    import re
    text = open(path, encoding="utf-8").read()
    frames = text.split("<key>metadata</key>")[0].split("<key>frames</key>", 1)[1].split("<dict>", 1)[1]
    items = []
    for m in re.finditer(r"<key>([^<]+)</key>\s*<dict>(.*?)</dict>", frames, re.S):
        body = m.group(2)
        nums = lambda key: [int(v) for v in re.findall(r"-?\d+", re.search(r"<key>%s</key>\s*<string>([^<]*)</string>" % key, body).group(1))]
        x, y, w, h = nums("frame")
        sx, sy, _, _ = nums("sourceColorRect")
        W, H = nums("sourceSize")
        items.append(dict(name=m.group(1), x=x, y=y, w=w, h=h, sx=sx, sy=sy, W=W, H=H, rotated="<true/>" in body))
    return items


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", help="only names containing this text")
    ap.add_argument("--no-audio", action="store_true")
    ap.add_argument("--no-contact", action="store_true")
    ap.add_argument("--png", action="store_true",
                    help="store the pictures as PNG (zopflipng), not WebP")
    ap.add_argument("--langs", help="only these languages' folders (comma list of po/ codes; 'none': none)")
    ap.add_argument("-j", type=int, default=os.cpu_count() or 2)
    opt = ap.parse_args()
    rows = read_manifest()
    langs = words.languages()
    if opt.langs:
        langs = [] if opt.langs == "none" else [c for c in opt.langs.split(",") if c in langs]
    sel = (lambda n: opt.only in n) if opt.only else (lambda n: True)
    if not opt.only:
        clean(opt, langs)
    images = [r for r in rows if r["kind"] == "image" and sel(r["name"])]
    sheets = []
    cur = None
    for r in rows:
        if r["kind"] == "sheet":
            cur = (r, [])
            if sel(r["name"]):
                sheets.append(cur)
        elif r["kind"] == "frame":
            cur[1].append(r)
    sounds = [r for r in rows if r["kind"] in SOUND_KINDS and sel(r["name"]) and not opt.no_audio]
    files = [r for r in rows if r["kind"] in ("font", "file") and sel(r["name"])]
    lang_pngs = []
    with ProcessPoolExecutor(opt.j) as ex:
        sheet_futs = [ex.submit(build_sheet, s) for s in sheets]
        image_futs = [ex.submit(build_image, r) for r in images]
        futs = [ex.submit(build_sound, r) for r in sounds]
        futs += [ex.submit(build_sound, r, code) for r in sounds if r["kind"] in ("voice", "speech") for code in langs]
        # The words a picture carries show in its English drawing: only those are drawn again per language.
        worded = [(s, f.result()) for s, f in zip(sheets, sheet_futs)]
        futs += [ex.submit(build_sheet, s, code) for s, w in worded if w for code in langs]
        lang_pngs += [os.path.join(out_dir(code), s[0]["recipe"]) for s, w in worded if w for code in langs]
        worded = [(r, f.result()) for r, f in zip(images, image_futs)]
        futs += [ex.submit(build_image, r, code) for r, w in worded if w for code in langs]
        lang_pngs += [os.path.join(out_dir(code), r["name"]) for r, w in worded if w for code in langs]
        for f in futs:
            f.result()
    font_text = titles_text(rows) + catalogues_text(rows)
    for r in files:
        build_file(r, font_text)
    # The output stage: every PNG written by this run, stored losslessly as it ships.
    pngs = [os.path.join(OUT, r["name"]) for r in images]
    pngs += [os.path.join(OUT, s[0]["recipe"]) for s in sheets]
    pngs += lang_pngs
    lean.store_pictures(pngs, opt.j, as_png=opt.png)
    if not opt.no_contact and not opt.only:
        contact_sheets(rows)
    for code in words.languages():
        if os.path.isdir(out_dir(code)):
            print("lang/%s: %.2f MB" % (code, folder_bytes(out_dir(code)) / 1e6))
    total = folder_bytes(OUT)
    print("pack: %d files from the manifest, %.2f MB" % (len(rows) - sum(1 for r in rows if r["kind"] == "frame"), total / 1e6))


if __name__ == "__main__":
    main()
