#!/usr/bin/env bash
# Checks the built package as Debian does: lintian at --pedantic must report
# nothing but information tags, and the AppStream metainfo and the menu entry
# inside it must pass their own validators, the metainfo's licence must be one
# a software centre calls free, and the application's id must be the same in
# the menu entry, the metainfo and the icons.
#   lint_package.sh DEB_DIR WORK_DIR APP_ID
set -euo pipefail
debdir=$1 work=$2 id=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAILED: $*" >&2; exit 1; }
deb=$(ls "$debdir"/gloomberry_*.deb)

# Any E:, W: or P: (pedantic) line fails; I: lines are shown only.
lintian --pedantic --fail-on error,warning,pedantic --display-info "$deb" 2>&1 | tee "$work/lintian.txt" ||
    fail "lintian reports errors, warnings or pedantic tags"
! grep -q '^[EWP]: ' "$work/lintian.txt" || fail "lintian reports errors, warnings or pedantic tags"

root="$work/root"
dpkg -x "$deb" "$root"
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
entry="$root/usr/share/applications/$id.desktop"
# At --pedantic any remark at all is printed; only a clean pass prints none.
appstreamcli validate --pedantic --no-net "$metainfo" | tee "$work/appstream.txt" || fail "appstreamcli validate"
! grep -q '^[EWIP]: ' "$work/appstream.txt" || fail "appstreamcli validate --pedantic has remarks"
licence=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$metainfo")
appstreamcli check-license "$licence" | tee "$work/licence.txt"
grep -qx "Free and Open Source: yes" "$work/licence.txt" || fail "a software centre would not call '$licence' free"
# An error fails it; so does any remark but one: the entry is meant to be both
# a game and an educational program, and so to be in both menus.
remarks=$(desktop-file-validate "$entry") || fail "desktop-file-validate: $remarks"
remarks=$(grep -v 'contains more than one main category' <<<"$remarks" || true)
[ -z "$remarks" ] || fail "desktop-file-validate has remarks: $remarks"

# One id everywhere: the metainfo's, its launchable, the menu entry's icon and window class.
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo launches another entry"
grep -qx "Icon=$id" "$entry" || fail "the menu entry's icon is not $id"
grep -qx "StartupWMClass=$id" "$entry" || fail "the menu entry's window class is not $id"
grep -q '<category>Education</category>' "$metainfo" || fail "the metainfo is not in Education"
grep -q '^Categories=.*Education;' "$entry" || fail "the menu entry is not in Education"

# The parts of a Debian package that lintian takes on trust.
[ "$(dpkg-deb -f "$deb" Recommends)" = "xdg-utils" ] || fail "Recommends: xdg-utils"
for size in 16 22 24 32 48 64 128 256 512; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "icon $size"
done
grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" ||
    fail "no scalable icon"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$root/usr/share/doc/gloomberry/copyright" || fail "the copyright file is not DEP-5"
# The system-wide settings: an example that changes nothing until a school
# edits it, and a configuration file of the package's, kept over upgrades.
conf="$root/etc/gloomberry/settings.conf"
[ -f "$conf" ] || fail "no /etc/gloomberry/settings.conf"
! grep -qv '^\(#.*\)\?$' "$conf" || fail "settings.conf has lines that are not comments"
grep -q '^#fixed = ' "$conf" || fail "settings.conf shows no fixed line"
dpkg-deb -e "$deb" "$work/control"
grep -qx /etc/gloomberry/settings.conf "$work/control/conffiles" || fail "settings.conf is not a conffile"
echo "lintian, appstreamcli and desktop-file-validate are clean"
