"""The pack's output stage: pictures stored as lossless WebP (or, with
--png, as recompressed PNG) and font subsetting.

All of it is deterministic, so a run gives the same bytes as the last one.

- Pictures are drawn to PNG first; cwebp (Debian webp) turns each into a
  lossless WebP with every pixel kept, hidden colours of clear pixels
  included (-exact), and the PNG goes. The game still names a picture
  "x.png": the engine reads "x.webp" in its place when the pack has it.
- With --png the PNGs stay and go through zopflipng (Debian zopfli): every
  pixel stays; an opaque picture may be stored without its alpha channel, or
  with a palette, where that is smaller.
- Fonts are cut by pyftsubset (Debian fonttools) to what the app can show:
  Latin-1 and every character of the titles in the pack's configuration.
"""
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor

from PIL import Image

# Printable ASCII and the printable part of Latin-1.
LATIN_1 = [(0x20, 0x7E), (0xA0, 0xFF)]


def recompress_png(path):
    tmp = path[:-4] + ".zopfli.png"
    subprocess.run(
        ["zopflipng", "-y", "--iterations=1", path, tmp],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # zopflipng keeps the input when it cannot do better.
    if os.path.exists(tmp):
        if os.path.getsize(tmp) < os.path.getsize(path):
            os.replace(tmp, path)
        else:
            os.remove(tmp)


def webp_name(name):
    """The WebP file a picture the game names "x.png" is stored as."""
    return name[:-4] + ".webp" if name.endswith(".png") else name


def stored_picture(out, name):
    """The file of picture NAME under OUT: its WebP when there is one, else the
    PNG (the engine's rule)."""
    webp = os.path.join(out, webp_name(name))
    return webp if os.path.exists(webp) else os.path.join(out, name)


def rgba_bytes(path):
    with Image.open(path) as im:
        return im.size, im.convert("RGBA").tobytes()


def png_to_webp(path):
    webp = webp_name(path)
    # -z 9: the slowest and smallest lossless setting (a few seconds for a
    # background); one thread, so that the bytes never depend on scheduling.
    subprocess.run(
        ["cwebp", "-quiet", "-lossless", "-exact", "-z", "9", "-metadata", "none", path,
         "-o", webp],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The asset test holds the pack to its pixel table; checked here as well, so
    # that an encoder that changed a pixel stops the run at that picture.
    if rgba_bytes(webp) != rgba_bytes(path):
        raise RuntimeError("%s: the WebP does not decode to the PNG's pixels" % webp)
    os.remove(path)


def store_pictures(paths, jobs, as_png=False):
    """Every PNG in PATHS stored as it ships: WebP, or a recompressed PNG."""
    work = recompress_png if as_png else png_to_webp
    if as_png:  # a WebP left by an earlier run would be read in the PNG's place
        for p in paths:
            if os.path.exists(webp_name(p)):
                os.remove(webp_name(p))
    with ThreadPoolExecutor(max(1, jobs)) as ex:
        for f in [ex.submit(work, p) for p in sorted(paths)]:
            f.result()


def titles(links_tsv):
    """The catalogue's titles: the third column of the "entry" lines."""
    out = []
    with open(links_tsv, encoding="utf-8") as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if cols[0] == "entry" and len(cols) > 2:
                out.append(cols[2])
    return out


def subset_font(src, dst, extra_text):
    codes = set()
    for lo, hi in LATIN_1:
        codes.update(range(lo, hi + 1))
    codes.update(ord(c) for c in extra_text if ord(c) >= 0x20)
    unicodes = ",".join("U+%04X" % c for c in sorted(codes))
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    subprocess.run(
        ["pyftsubset", src, "--unicodes=" + unicodes, "--layout-features=*",
         "--output-file=" + dst],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
