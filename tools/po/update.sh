#!/usr/bin/env bash
# The game's catalogues: extracts every word the code marks (Language::tr and
# Language::N_), every word the asset recipes draw, the page's own words in the
# browser, the menu entry's and AppStream file's, and every voice line of the
# asset manifest into po/gloomberry.pot, merges it into each po/LANG.po, and
# copies the catalogues into the pack (assets/2x/locale/), where the game
# reads them, with the table of which sound file speaks which line
# (po/spoken.tsv, in the pack as locale/spoken.tsv: the captions' words,
# looked up in the catalogue). Run it after changing a marked word or a translation; the test
# po.current fails while it is due.
#
#     bash tools/po/update.sh          # extract, merge, copy
#     bash tools/po/update.sh --check  # write nothing; exit 1 when a file is out of date
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
check=0
[[ ${1:-} == --check ]] && check=1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Sorted by file and stripped of the creation date, so the template is the same bytes every run.
git ls-files -co --exclude-standard -- 'kit/*.cpp' 'app/*.cpp' 'menus/*.cpp' 'games/*.cpp' 'parents/*.cpp' \
    'bridge/*.cpp' | LC_ALL=C sort >"$work/files"
# What the code's, the recipes' and the page's extractions share.
sources=(--from-code=UTF-8 --keyword= --sort-by-file --add-location=file --package-name=Gloomberry
    --msgid-bugs-address= --omit-header)
marked=(--keyword=tr --keyword=N_ --add-comments=TRANSLATORS:)
xgettext "${sources[@]}" "${marked[@]}" --language=C++ -f "$work/files" -o "$work/messages.pot"
# The words the asset pipeline draws into pictures (its recipes mark them as the code does).
xgettext "${sources[@]}" "${marked[@]}" --language=Python tools/assets/gloom/recipes.py \
    -o "$work/pictures.pot"
# The page's own words in the browser (web/*.js mark them with gbTr).
xgettext "${sources[@]}" --keyword=gbTr --language=JavaScript web/packs.js web/page_words.js \
    -o "$work/page.pot"
# The menu entry's and the AppStream file's words, merged back into them at build time.
xgettext --language=Desktop --keyword= --keyword=GenericName --keyword=Comment \
    --add-location=file --omit-header packaging/io.github.gloomberry.gloomberry.desktop \
    -o "$work/desktop.pot"
xgettext --its=packaging/metainfo-words.its --add-location=file --omit-header \
    packaging/io.github.gloomberry.gloomberry.metainfo.xml -o "$work/metainfo.pot"
# The voice lines the asset pipeline speaks, from its manifest.
/usr/bin/python3 tools/po/manifest_words.py tools/assets/manifest.tsv >"$work/voices.pot"
{
    printf '# The words of Gloomberry (written by tools/po/update.sh; do not edit).\n'
    printf 'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n'
    for part in messages pictures page desktop metainfo; do
        cat "$work/$part.pot"
        printf '\n'
    done
    cat "$work/voices.pot"
} >"$work/gloomberry.pot"

stale=()
same_or_write() {  # new file, destination
    if ! cmp -s "$1" "$2"; then
        stale+=("$2")
        ((check)) || cp "$1" "$2"
    fi
}
same_or_write "$work/gloomberry.pot" po/gloomberry.pot
# The languages, as msgfmt reads them when it writes the menu entry and the AppStream file.
{
    printf '# The languages of po/ (written by tools/po/update.sh).\n'
    for po in po/*.po; do basename "$po" .po; done
} >"$work/LINGUAS"
same_or_write "$work/LINGUAS" po/LINGUAS
/usr/bin/python3 tools/po/manifest_words.py --lines tools/assets/manifest.tsv >"$work/spoken.tsv"
mkdir -p assets/2x/locale
same_or_write "$work/spoken.tsv" po/spoken.tsv
same_or_write "$work/spoken.tsv" assets/2x/locale/spoken.tsv
for po in po/*.po; do
    lang=$(basename "$po" .po)
    msgmerge --quiet --no-fuzzy-matching --no-wrap --sort-by-file --no-location --previous \
        "$po" "$work/gloomberry.pot" -o "$work/$lang.po"
    same_or_write "$work/$lang.po" "$po"
    mkdir -p assets/2x/locale
    same_or_write "$work/$lang.po" "assets/2x/locale/$lang.po"
done
if ((${#stale[@]})); then
    if ((check)); then
        printf 'out of date (run bash tools/po/update.sh): %s\n' "${stale[@]}" >&2
        exit 1
    fi
    printf 'updated: %s\n' "${stale[@]}"
fi
