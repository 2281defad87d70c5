#!/usr/bin/env bash
# Makes the Debian package from a build tree into OUT_DIR (its only .deb).
#   build_package.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; echo "FAILED: cpack" >&2; exit 1; }
rm -rf "$out/_CPack_Packages"
ls "$out"/gloomberry_*.deb
