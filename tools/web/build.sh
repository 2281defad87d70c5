#!/usr/bin/env bash
# Builds the web version into build/web/site (incremental: its own build
# folder, with ninja) and installs the browser tests' npm packages from their
# lockfile when they are missing. Needs Debian's emscripten and nodejs/npm.
#
#   bash tools/web/build.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
# Debian's emscripten finds its node modules (acorn) where Debian's nodejs keeps them.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
[ -f build/web/build.ninja ] || cmake --preset web >/dev/null
cmake --build --preset web
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
    (cd tests/web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
fi
