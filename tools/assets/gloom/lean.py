"""The pack's output stage: lossless PNG recompression and font subsetting.

Both are deterministic, so a run gives the same bytes as the last one.

- PNGs go through zopflipng (Debian zopfli): every pixel stays, hidden
  colours of clear pixels included; an opaque picture may be stored without
  its alpha channel, or with a palette, where that is smaller.
- Fonts are cut by pyftsubset (Debian fonttools) to what the app can show:
  Latin-1 and every character of the titles in the pack's configuration.
"""
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor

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


def recompress_pngs(paths, jobs):
    with ThreadPoolExecutor(max(1, jobs)) as ex:
        for f in [ex.submit(recompress_png, p) for p in sorted(paths)]:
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
