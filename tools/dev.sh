#!/usr/bin/env bash
# One entry point for a fresh Debian machine: installs what is missing, builds,
# and then plays the game, runs the tests, or runs them under the sanitizers.
#
#   bash tools/dev.sh play [runner options]   # a window (or --headless ...)
#   bash tools/dev.sh test                    # build and run every test
#   bash tools/dev.sh sanitize                # the same under ASan + UBSan
#   bash tools/dev.sh fuzz [seconds]          # every libFuzzer target (clang), bounded
#   bash tools/dev.sh soak [events] [seed]    # the monkey soak under the sanitizers
#   bash tools/dev.sh coverage                # line coverage of the test suite (lcov)
#   bash tools/dev.sh bench [--smoke]         # the performance suite and its table
#   bash tools/dev.sh callgrind [--record]    # instruction counts per scene frame
#   bash tools/dev.sh web [port]              # the browser build, served on http://127.0.0.1:8080
#
# docs/reliability.md has the soak, fuzz and coverage settings and longer runs.
# `play` installs only what building and playing needs; every other command
# installs the test tools too. Packages come from apt (with sudo when not run
# as root). Every step is idempotent: a second run installs nothing and
# rebuilds only what changed.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
root=$PWD

# What building and playing needs: the compiler, CMake and the game's libraries
# (Mesa's EGL and GL ES: the GL ES 2 renderer, llvmpipe where there is no GPU).
PLAY_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libtinyxml2-dev
    libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
)
# What the tests, the sanitizer, fuzz and coverage runs, the benchmarks and the
# package checks add. Unversioned names: each Debian release gives its own.
TEST_PACKAGES=(
    libgtest-dev libgmock-dev fonts-dejavu-core
    libbenchmark-dev valgrind
    default-jdk-headless
    xvfb xauth xdotool python3
    clang lcov clang-format
    lintian appstream desktop-file-utils imagemagick
    gettext  # the language catalogues (tools/po/, tests/po/)
    tesseract-ocr tesseract-ocr-fra tesseract-ocr-ukr tesseract-ocr-tur  # the lock read back
    zopfli fonttools webp  # the asset generator's output stage (tools/assets/)
    libwebp-dev  # the picture tests write WebP files
)

# The browser build and its tests (tools/web/, tests/web/): Debian's emscripten
# and chromium, node and npm, and dpkg-dev for `apt-get source tinyxml2`.
WEB_PACKAGES=(emscripten chromium nodejs dpkg-dev)
# npm comes with some node packagings (not as Debian's npm package).
command -v npm >/dev/null 2>&1 || WEB_PACKAGES+=(npm)

# Installs whichever of the named packages are missing (with sudo when not root).
install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The sanitizer and libFuzzer runtime of the clang that is installed, by its
# version: libclang-rt-N-dev, or libclang-common-N-dev where a release keeps
# the runtime there.
clang_runtime() {
    local major
    major=$(clang --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -1)
    [ -n "$major" ] || return 0
    if apt-cache show "libclang-rt-$major-dev" >/dev/null 2>&1; then
        echo "libclang-rt-$major-dev"
    else
        echo "libclang-common-$major-dev"
    fi
}

install_for_playing() {
    install_missing "${PLAY_PACKAGES[@]}"
}

install_for_testing() {
    install_missing "${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    local runtime
    runtime=$(clang_runtime)
    [ -z "$runtime" ] || install_missing "$runtime"
}

build() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
}

cmd=${1:-play}
[ $# -gt 0 ] && shift
case "$cmd" in
    play)
        install_for_playing
        # Only the runner and its libraries: the tests, examples and benchmarks
        # are `test`'s to build, and a family waits for none of them.
        cmake --preset default >/dev/null
        cmake --build --preset default --target play
        # The runner works in the caller's folder, where its script's paths and shots are.
        cd "$caller"
        exec "$root/build/default/desktop/gloomberry" "$@"
        ;;
    test)
        install_for_testing
        install_missing "${WEB_PACKAGES[@]}"
        build default
        bash tools/web/build.sh
        ctest --preset default
        ;;
    sanitize)
        install_for_testing
        build sanitize
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            ctest --preset sanitize
        ;;
    fuzz)
        install_for_testing
        exec bash tools/fuzz.sh "$@"
        ;;
    soak)
        install_for_testing
        exec bash tools/soak.sh "$@"
        ;;
    coverage)
        install_for_testing
        exec bash tools/coverage.sh "$@"
        ;;
    bench)
        install_for_testing
        build default
        exec build/default/bench/gloomberry_bench "$@"
        ;;
    callgrind)
        install_for_testing
        build default
        exec bash bench/callgrind.sh "$@"
        ;;
    web)
        install_missing cmake ninja-build "${WEB_PACKAGES[@]}"
        bash tools/web/build.sh
        exec node tools/web/serve.js build/web/site "${1:-8080}"
        ;;
    *)
        echo "usage: bash tools/dev.sh play|test|sanitize|fuzz|soak|coverage|bench|callgrind|web [options]" >&2
        exit 2
        ;;
esac
