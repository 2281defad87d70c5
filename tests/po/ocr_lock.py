#!/usr/bin/python3
"""The parent lock's words read back from the screen, as a grown-up of that
language reads them: the runner plays with --lang LANG, opens the lock, and
tesseract (with that language's data) reads the question's box of the
screenshot; the three digit words it reads must be the language's words of
the digits the lock asks, and tapping those digits must open the focus areas.
The words drawn into the pictures are read back too: the lock panel's title
("For grown-ups") and the decoration game's question above its themes, each
in the language's own drawing.

    /usr/bin/python3 tests/po/ocr_lock.py RUNNER SOURCE_DIR fr:fra uk:ukr ...
"""
import json
import os
import re
import subprocess
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from e2e_support import find  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "docs"))
from screenshots import Runner  # noqa: E402

DIGITS = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]


def translation(po, english):
    """The catalogue's word for an English one."""
    text = open(po, encoding="utf-8").read()
    return re.search(r'msgid "%s"\nmsgstr "([^"]*)"' % re.escape(english), text).group(1)


def digit_words(po):
    """The language's word for each digit, from its catalogue."""
    return [translation(po, d) for d in DIGITS]


def read_box(shot, box, tess, work, name):
    """What tesseract reads in a box of a screenshot (pixels, y down), as one line."""
    crop = Image.open(shot).crop(box).convert("L")
    crop = crop.resize((crop.width * 3, crop.height * 3), Image.LANCZOS)
    path = os.path.join(work, name + ".png")
    crop.save(path)
    return subprocess.run(["tesseract", path, "-", "-l", tess, "--psm", "7"],
                          capture_output=True, text=True, check=True).stdout.strip()


def words_of(s):
    return [w for w in re.findall(r"\w+", normal(s))]


def picture_words(run, root, lang, tess, work, shot, english, box):
    """A problem when the picture's words in the box do not read as the language's."""
    wanted = translation(os.path.join(root, "po", lang + ".po"), english)
    read = read_box(shot, box, tess, work, "%s-%s" % (lang, words_of(english)[0]))
    print("%s: the picture's %r reads %r" % (lang, wanted, read))
    # The words in their order, whatever a bat or the moon beside them reads as.
    got, want = words_of(read), words_of(wanted)
    if not any(got[i:i + len(want)] == want for i in range(len(got) - len(want) + 1)):
        return ["%s: the picture reads %r, its words are %r" % (lang, read, wanted)]
    return []


def normal(s):
    # Apostrophes come back from OCR in any of their shapes,
    # and a stroke of the panel's edge may come as a bar.
    return re.sub(r"[’ʼ'`´]", "'", s).strip(" |").lower()


def check(binary, root, lang, tess, work):
    words = digit_words(os.path.join(root, "po", lang + ".po"))
    run = Runner(binary, "1280x720", os.path.join(work, "store"), ["--lang", lang])
    try:
        run.send("wait 2")
        run.send("tap @info")
        run.send("wait 0.5")
        shot = os.path.join(work, lang + ".png")
        run.send("shot " + shot)
        dump = json.loads(run.send("dump -"))
        question = find(dump["root"], "lock_question")
        asked = question["text"]
        # The question's box, from design units (y up) to the shot's pixels (y down).
        img = Image.open(shot)
        sx = img.width / dump["visible"][0]
        sy = img.height / dump["visible"][1]
        x, y, w, h = question["bbox"]
        box = (int(x * sx) - 10, int(img.height - (y + h) * sy) - 10,
               int((x + w) * sx) + 10, int(img.height - y * sy) + 10)
        crop = img.crop(box).convert("L")
        crop = crop.resize((crop.width * 3, crop.height * 3), Image.LANCZOS)
        crop_path = os.path.join(work, lang + "-question.png")
        crop.save(crop_path)
        read = subprocess.run(["tesseract", crop_path, "-", "-l", tess, "--psm", "7"],
                              capture_output=True, text=True, check=True).stdout.strip()
        got = [normal(w.strip()) for w in read.split(",")]
        wanted = [normal(w.strip()) for w in asked.split(",")]
        problems = []
        if got != wanted:
            problems.append("%s: the screen reads %r, the lock asks %r" % (lang, read, asked))
        digits = [[normal(w) for w in words].index(w) + 1 for w in wanted if w in map(normal, words)]
        if len(digits) != 3:
            problems.append("%s: %r is not three of the language's digit words %r" % (lang, asked, words))
        else:
            for d in digits:
                node = find(json.loads(run.send("dump -"))["root"], "digit_%d" % d)
                bx, by, bw, bh = node["bbox"]
                run.send("tap %.1f %.1f" % (bx + bw / 2, by + bh / 2))
            run.send("wait 1.5")
            if run.send("expect-scene FocusAreasScene") != "ok":
                problems.append("%s: the right answer did not open the focus areas" % lang)
        print("%s: the lock asks %r, the screen reads %r" % (lang, asked, read))
        # The panel's title: the picture's top 62 of its 560 pixels hold it.
        panel = find(dump["root"], "lock_panel")
        px, py, pw, ph = panel["bbox"]
        top = img.height - (py + ph) * sy
        title = (int(px * sx + pw * sx * 0.2), int(top + ph * sy * 40 / 560),
                 int(px * sx + pw * sx * 0.8), int(top + ph * sy * 84 / 560))
        problems += picture_words(run, root, lang, tess, work, shot, "For grown-ups", title)
        # The decoration game's question, across the top of its picker.
        for line in ("tap @close", "wait 1.5", "tap @play", "wait 3.6", "tap @game_2", "wait 1.6"):
            run.send(line)
        if run.send("expect-scene Game02SelectionScene") != "ok":
            return problems + ["%s: the decoration game's picker did not open" % lang]
        shot = os.path.join(work, lang + "-decorate.png")
        run.send("shot " + shot)
        img = Image.open(shot)
        bg = json.loads(run.send("dump -"))["visible"]
        sy = img.height / bg[1]
        # The question stands 114 px below the top of the 768-high background, centred in the screen.
        middle = img.height / 2 - (384 - 114) * sy
        problems += picture_words(run, root, lang, tess, work, shot, "What shall we decorate?",
                                  (int(img.width * 0.15), int(middle - 30 * sy),
                                   int(img.width * 0.85), int(middle + 30 * sy)))
        return problems
    finally:
        run.close()


def main():
    binary, root = sys.argv[1], sys.argv[2]
    problems = []
    with tempfile.TemporaryDirectory() as work:
        for pair in sys.argv[3:]:
            lang, tess = pair.split(":")
            problems += check(binary, root, lang, tess, work)
    for p in problems:
        print("FAILED:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
