#!/usr/bin/env bash
# Checks the built package as Debian does: lintian must report no error and no
# warning, and the AppStream metainfo and the menu entry inside it must pass
# their own validators.
#   lint_package.sh DEB_DIR WORK_DIR
set -euo pipefail
debdir=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAILED: $*" >&2; exit 1; }
deb=$(ls "$debdir"/gloomberry_*.deb)

# --fail-on error,warning: any E: or W: line fails; I: and P: lines are shown only.
lintian --fail-on error,warning --display-info "$deb" 2>&1 | tee "$work/lintian.txt" ||
    fail "lintian reports errors or warnings"
! grep -q '^[EW]: ' "$work/lintian.txt" || fail "lintian reports errors or warnings"

root="$work/root"
dpkg -x "$deb" "$root"
appstreamcli validate --no-net "$root"/usr/share/metainfo/org.example.gloomberry.metainfo.xml ||
    fail "appstreamcli validate"
# An error fails it; any remark (a hint or a warning) fails it too.
remarks=$(desktop-file-validate "$root"/usr/share/applications/org.example.gloomberry.desktop) ||
    fail "desktop-file-validate: $remarks"
[ -z "$remarks" ] || fail "desktop-file-validate has remarks: $remarks"

# The parts of a Debian package that lintian takes on trust.
[ "$(dpkg-deb -f "$deb" Recommends)" = "xdg-utils" ] || fail "Recommends: xdg-utils"
for size in 48 64 128 256 512; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/gloomberry.png"
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "icon $size"
done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$root/usr/share/doc/gloomberry/copyright" || fail "the copyright file is not DEP-5"
echo "lintian, appstreamcli and desktop-file-validate are clean"
