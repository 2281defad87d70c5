#!/usr/bin/env bash
# Line coverage of the whole test suite: builds the "coverage" preset (gcc
# --coverage), runs every test, and summarises with lcov over the project's
# own sources (not the tests, not system headers). The HTML report lands in
# build/coverage/html/index.html; the summary lines are printed at the end.
#
#   bash tools/coverage.sh
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset coverage >/dev/null
cmake --build --preset coverage
lcov --quiet --zerocounters --directory build/coverage
SDL_AUDIODRIVER=dummy ctest --preset coverage || echo "coverage: some tests failed; the figures cover the run as it went"
lcov --quiet --capture --directory build/coverage --output-file build/coverage/all.info 2>build/coverage/lcov.log
lcov --quiet --extract build/coverage/all.info "$PWD/engine/*" "$PWD/app/*" "$PWD/bridge/*" "$PWD/menus/*" \
    "$PWD/games/*" "$PWD/parents/*" "$PWD/platform/*" "$PWD/host/*" "$PWD/desktop/*" --output-file build/coverage/project.info
genhtml --quiet build/coverage/project.info --output-directory build/coverage/html >/dev/null
echo "coverage of the project's sources (engine, app, bridge, menus, games, parents, platform, host, desktop):"
lcov --summary build/coverage/project.info 2>&1 | grep -E "lines|functions"
for dir in engine app bridge menus games parents platform host desktop; do
    lcov --quiet --extract build/coverage/project.info "$PWD/$dir/*" --output-file "build/coverage/$dir.info" 2>/dev/null &&
        printf '  %-9s %s\n' "$dir" "$(lcov --summary "build/coverage/$dir.info" 2>&1 | grep -E '^ *lines' | sed 's/^ *//')" || true
done
