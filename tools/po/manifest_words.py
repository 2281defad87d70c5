#!/usr/bin/python3
"""The words the asset pipeline speaks, for the catalogues' template: every
voice line of tools/assets/manifest.tsv (its last column), as a .pot on
standard output, each with the file it is spoken into, so that a translator
knows who speaks (door_NAME: a character's greeting; qn_G_1: game G's
question, qn_G_2: its praise; 5_*: a sticker's name).

    /usr/bin/python3 tools/po/manifest_words.py tools/assets/manifest.tsv > voices.pot
    /usr/bin/python3 tools/po/manifest_words.py --lines tools/assets/manifest.tsv > spoken.tsv

With --lines: the game's table of what each sound file says, one
"FILE<tab>LINE" a line, which the pack carries as locale/spoken.tsv; the game
shows a line's words in the language's catalogue, whose msgid is that line.
"""
import sys


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def spoken(path):
    """(file, line) of every voice row, in the manifest's order."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if cols[0] in ("voice", "speech") and len(cols) > 5 and cols[5]:
                yield cols[1], cols[5]


def main(path, lines=False):
    if lines:
        for file, text in spoken(path):
            print("%s\t%s" % (file, text))
        return
    seen = {}
    for file, text in spoken(path):
        seen.setdefault(text, []).append(file)
    for text, files in seen.items():
        print("#. spoken: %s" % " ".join(files))
        print("#: tools/assets/manifest.tsv")
        print("msgid %s" % quote(text))
        print('msgstr ""')
        print()


if __name__ == "__main__":
    if sys.argv[1] == "--lines":
        main(sys.argv[2], lines=True)
    else:
        main(sys.argv[1])
