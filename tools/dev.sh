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
#
# docs/reliability.md has the soak, fuzz and coverage settings and longer runs.
# Every step is idempotent: a second run installs nothing and rebuilds only
# what changed.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
root=$PWD

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libtinyxml2-dev libgtest-dev libgmock-dev fonts-dejavu-core
    libbenchmark-dev valgrind
    openjdk-17-jdk-headless
    xvfb xauth
    clang libclang-rt-14-dev lcov clang-format
    zopfli fonttools  # the asset generator's output stage (tools/assets/)
)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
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
        install_missing
        build default
        # The runner works in the caller's folder, where its script's paths and shots are.
        cd "$caller"
        exec "$root/build/default/desktop/gloomberry" "$@"
        ;;
    test)
        install_missing
        build default
        ctest --preset default
        ;;
    sanitize)
        install_missing
        build sanitize
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            ctest --preset sanitize
        ;;
    fuzz)
        install_missing
        exec bash tools/fuzz.sh "$@"
        ;;
    soak)
        install_missing
        exec bash tools/soak.sh "$@"
        ;;
    coverage)
        install_missing
        exec bash tools/coverage.sh "$@"
        ;;
    bench)
        install_missing
        build default
        exec build/default/bench/gloomberry_bench "$@"
        ;;
    callgrind)
        install_missing
        build default
        exec bash bench/callgrind.sh "$@"
        ;;
    *)
        echo "usage: bash tools/dev.sh play|test|sanitize|fuzz|soak|coverage|bench|callgrind [options]" >&2
        exit 2
        ;;
esac
