#!/usr/bin/env bash
# The package is reproducible: its runner holds no folder of the machine that
# built it, and packing the same build a second time, later and with every
# packaged file of the build tree touched (what a second build leaves), gives
# the same bytes, since every date in the package is the changelog's
# (SOURCE_DATE_EPOCH) rather than the clock's.
#   reproducible.sh BUILD_DIR SOURCE_DIR WORK_DIR
set -euo pipefail
build=$1 source=$2 work=$3
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAILED: $*" >&2; exit 1; }

runner="$build/packaged/gloomberry"
[ -x "$runner" ] || fail "no packaged runner at $runner"
for folder in "$(realpath "$source")" "$(realpath "$build")"; do
    ! grep -qaF "$folder" "$runner" || fail "the packaged runner holds the build machine's folder $folder"
done

# The environment's own SOURCE_DATE_EPOCH would hide a package that sets none.
unset SOURCE_DATE_EPOCH
bash "$here/build_package.sh" "$build" "$work/first" >/dev/null
sleep 1.1
touch "$runner" "$build"/packaging/*.gz
bash "$here/build_package.sh" "$build" "$work/second" >/dev/null
first=$(sha256sum "$work"/first/gloomberry_*.deb | cut -d' ' -f1)
second=$(sha256sum "$work"/second/gloomberry_*.deb | cut -d' ' -f1)
echo "first:  $first"
echo "second: $second"
if [ "$first" != "$second" ]; then
    dpkg-deb -c "$work"/first/gloomberry_*.deb >"$work/first.txt"
    dpkg-deb -c "$work"/second/gloomberry_*.deb >"$work/second.txt"
    diff "$work/first.txt" "$work/second.txt" | head -20 >&2 || true
    fail "two packings of the same build differ"
fi
echo "the package is the same bytes twice, and its runner names no build folder"
