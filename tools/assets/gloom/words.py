"""The words drawn into pictures and spoken by the voices, in the language
being rendered.

The English words stand in the recipes and the manifest; each language's are
its catalogue po/CODE.po (the same catalogues the game reads). A recipe marks
a word it draws with tr("Settings"), or N_("Ghost Train") where the word
stands in a table and tr() is called where it is drawn; tools/po/update.sh
extracts both into the template. tr() also notes that the picture being drawn
carries words: only those pictures go into the per-language folders.

    words.use("fr")
    words.begin(); im = recipes.image(...); has_words = words.drew_words()
"""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
PO_DIR = os.path.join(ROOT, "po")

_current = {"code": "en", "entries": {}}
_drew = [False]


def N_(english):
    """Marks a word in a table for the template; translated where it is drawn."""
    return english


def _unquote(s):
    s = s.strip()
    assert s.startswith('"') and s.endswith('"'), s
    out, i, body = [], 0, s[1:-1]
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            i += 1
            out.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(body[i], body[i]))
        else:
            out.append(c)
        i += 1
    return "".join(out)


def read_po(path):
    """msgid -> msgstr of a catalogue: translated entries only (an empty or
    fuzzy entry stays English, as in the game's reader)."""
    entries, fuzzy, field, cur = {}, False, None, {}

    def flush():
        if "msgid" in cur and cur.get("msgstr") and cur["msgid"] and not fuzzy:
            entries[cur["msgid"]] = cur["msgstr"]

    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line:
                flush(); cur, fuzzy, field = {}, False, None
            elif line.startswith("#,") and "fuzzy" in line:
                fuzzy = True
            elif line.startswith("#"):
                continue
            elif line.startswith("msgid ") or line.startswith("msgstr "):
                if line.startswith("msgid ") and "msgstr" in cur:
                    flush(); cur, fuzzy = {}, False
                field, rest = line.split(" ", 1)
                cur[field] = _unquote(rest)
            elif line.startswith('"') and field:
                cur[field] += _unquote(line)
    flush()
    return entries


def languages():
    """The codes of the catalogues in po/ ("fr", "pt_BR"), sorted."""
    return sorted(f[:-3] for f in os.listdir(PO_DIR) if f.endswith(".po"))


def use(code):
    _current["code"] = code
    _current["entries"] = {} if code == "en" else read_po(os.path.join(PO_DIR, code + ".po"))


def current():
    return _current["code"]


def tr(english):
    _drew[0] = True
    return _current["entries"].get(english, english)


def translated(english):
    """The word in the current language, or None when the catalogue lacks it."""
    return _current["entries"].get(english)


def begin():
    _drew[0] = False


def drew_words():
    return _drew[0]


def espeak_voice(code):
    """espeak-ng's voice of a language: its code in lower case with a dash
    ("pt_BR" -> "pt-br", "fr" -> "fr")."""
    return code.lower().replace("_", "-")
