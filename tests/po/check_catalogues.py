#!/usr/bin/python3
"""The language catalogues as a translator and a child would meet them:
gettext's own check of each po/LANG.po (format strings, header), every entry
of po/gloomberry.pot translated (the untranslated ones listed), and every
letter of every translation in each font of the pack.

    /usr/bin/python3 tests/po/check_catalogues.py SOURCE_DIR
"""
import glob
import os
import subprocess
import sys

from fontTools.ttLib import TTFont


def entries(path):
    """(id, text, fuzzy) of each entry of a .po file, the header left out."""
    out, field, cur, fuzzy = [], None, {"id": "", "str": ""}, False

    def flush():
        if field is not None and cur["id"]:
            out.append((cur["id"], cur["str"], cur.get("fuzzy", False)))

    def unquote(s):
        return bytes(s.strip()[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")

    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("#,") and "fuzzy" in line:
                fuzzy = True
            elif line.startswith("msgid "):
                flush()
                field, cur = "id", {"id": unquote(line[6:]), "str": "", "fuzzy": fuzzy}
                fuzzy = False
            elif line.startswith("msgstr "):
                field = "str"
                cur["str"] = unquote(line[7:])
            elif line.startswith('"') and field:
                cur[field] += unquote(line)
    flush()
    return out


def main(root):
    problems = []
    template = [i for i, _, _ in entries(os.path.join(root, "po", "gloomberry.pot"))]
    fonts = {os.path.basename(p): set(TTFont(p).getBestCmap())
             for p in sorted(glob.glob(os.path.join(root, "assets", "2x", "fonts", "*.ttf")))}
    pos = sorted(glob.glob(os.path.join(root, "po", "*.po")))
    if len(pos) < 9:
        problems.append("only %d catalogues in po/" % len(pos))
    for po in pos:
        lang = os.path.basename(po)[:-3]
        r = subprocess.run(["msgfmt", "--check", "-o", os.devnull, po],
                           capture_output=True, text=True)
        if r.returncode != 0:
            problems.append("%s: msgfmt --check: %s" % (lang, r.stderr.strip()))
        done = {i: s for i, s, fuzzy in entries(po) if s and not fuzzy}
        missing = [i for i in template if i not in done]
        if missing:
            problems.append("%s: untranslated: %s" % (lang, ", ".join(repr(m) for m in missing)))
        for font, cmap in fonts.items():
            lacking = sorted({c for s in done.values() for c in s if ord(c) >= 0x20} -
                             {chr(c) for c in cmap})
            if lacking:
                problems.append("%s: %s lacks %s" % (lang, font, "".join(lacking)))
        print("%s: %d of %d entries translated" % (lang, len(template) - len(missing), len(template)))
    for p in problems:
        print("FAILED:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
