#!/usr/bin/python3
"""The words the asset pipeline speaks, for the catalogues' template: every
voice line of tools/assets/manifest.tsv (its last column), as a .pot on
standard output, each with the file it is spoken into, so that a translator
knows who speaks (door_NAME: a character's greeting; qn_G_1: game G's
question, qn_G_2: its praise; 5_*: a sticker's name).

    /usr/bin/python3 tools/po/manifest_words.py tools/assets/manifest.tsv > voices.pot
"""
import sys


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main(path):
    seen = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if cols[0] in ("voice", "speech") and len(cols) > 5 and cols[5]:
                seen.setdefault(cols[5], []).append(cols[1])
    for text, files in seen.items():
        print("#. spoken: %s" % " ".join(files))
        print("#: tools/assets/manifest.tsv")
        print("msgid %s" % quote(text))
        print('msgstr ""')
        print()


if __name__ == "__main__":
    main(sys.argv[1])
