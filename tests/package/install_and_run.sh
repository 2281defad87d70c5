#!/usr/bin/env bash
# Installs the built package into an empty folder (dpkg -x: the files exactly
# as dpkg would place them under /), and plays the installed runner headless
# from there, away from the source and build trees.
#   install_and_run.sh DEB_DIR WORK_DIR APP_ID
set -euo pipefail
debdir=$1 work=$2 id=$3
rm -rf "$work" && mkdir -p "$work/home" "$work/elsewhere"
fail() { echo "FAILED: $*" >&2; exit 1; }

deb=$(ls "$debdir"/gloomberry_*.deb)
echo "package: $(basename "$deb")"

# Every library the package depends on must be an installed Debian package here.
for dep in $(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g'); do
    dpkg-query -W -f='${Status}' "$dep" 2>/dev/null | grep -q "install ok installed" || fail "dependency $dep is not a Debian package on this machine"
done

root="$work/root"
dpkg -x "$deb" "$root"
for f in usr/games/gloomberry usr/share/applications/$id.desktop \
         usr/share/icons/hicolor/256x256/apps/$id.png \
         usr/share/gloomberry/assets/2x/mainMenu/bg_splash.webp usr/share/gloomberry/assets/2x/fonts; do
    [ -e "$root/$f" ] || fail "the package has no $f"
done
grep -qx "Exec=gloomberry" "$root/usr/share/applications/$id.desktop" || fail "the menu entry does not start gloomberry"

"$root/usr/games/gloomberry" --version | grep -q "^gloomberry [0-9]" || fail "--version"

cat >"$work/play.script" <<SCRIPT
wait 2
shot $work/shot.png
quit
SCRIPT
# No --assets and no --store: the installed pack and the user's data folder, as a family's launch would have.
(cd "$work/elsewhere" && HOME="$work/home" XDG_DATA_HOME="" SDL_AUDIODRIVER=dummy \
    "$root/usr/games/gloomberry" --headless --seed 3 --script "$work/play.script" --trace "$work/trace.jsonl") \
    2>"$work/stderr.txt" || { cat "$work/stderr.txt" >&2; fail "the installed runner"; }

grep -q "\"text\":\"Assets from $root/usr/games/../share/gloomberry/assets\"" "$work/trace.jsonl" ||
    { grep '"Assets from' "$work/trace.jsonl" >&2; fail "the runner did not use the installed pack"; }
! grep -q "Missing asset" "$work/trace.jsonl" || { grep "Missing asset" "$work/trace.jsonl" >&2; fail "missing assets"; }
grep -q '"kind":"scene","class":"' "$work/trace.jsonl" || fail "no scene change in 2 s"
[ -s "$work/home/.local/share/gloomberry/store" ] || fail "the store is not in the user's data folder"
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "no screenshot"

# A broken install: without its pack the installed runner says so, naming the
# one place it looked (no source tree to fall back on), and exits with 3.
mv "$root/usr/share/gloomberry/assets/2x" "$work/2x.away"
status=0
(cd "$work/elsewhere" && HOME="$work/home" "$root/usr/games/gloomberry" --headless) 2>"$work/broken.txt" || status=$?
mv "$work/2x.away" "$root/usr/share/gloomberry/assets/2x"
[ "$status" -eq 3 ] || { cat "$work/broken.txt" >&2; fail "without its pack the runner exited with $status, not 3"; }
grep -q "looked in $root/usr/games/../share/gloomberry/assets for a 2x folder" "$work/broken.txt" ||
    { cat "$work/broken.txt" >&2; fail "the runner did not name where it looked"; }
echo "installed into $root and played headless: pack, store, menu entry and icon in place; without the pack it exits with 3"
