#!/usr/bin/env bash
# The monkey soak under the sanitizer build (ASan + UBSan), for any number of
# events and any seed. A failure prints the event, the events before it and
# the command that replays the run.
#
#   bash tools/soak.sh [events] [seed]     # default 200000 events, seed 1
#   GLOOMBERRY_SOAK_PRESET=default bash tools/soak.sh 1000000 7   # without sanitizers, faster
set -euo pipefail
cd "$(dirname "$0")/.."

EVENTS=${1:-200000}
SEED=${2:-1}
PRESET=${GLOOMBERRY_SOAK_PRESET:-sanitize}

cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" --target soak_tests
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    GLOOMBERRY_SOAK_EVENTS=$EVENTS GLOOMBERRY_SOAK_SEED=$SEED \
    "build/$PRESET/tests/soak/soak_tests" --gtest_filter='SoakTest.*'
