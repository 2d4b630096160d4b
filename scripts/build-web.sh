#!/usr/bin/env bash
# Installs what is missing (Debian's emscripten and node) and builds the web
# page into build-web/page: index.html, its style and script, and the
# module's .js and .wasm, nothing fetched from elsewhere, the folder a user
# can put on any web server. Also the trace tool for node,
# build-web/bin/elastica-trace.js, which the tests hold to the native one.
# Options after the script go to CMake.
# Usage: scripts/build-web.sh [CMAKE-OPTION...]
set -euo pipefail
source "$(dirname "$0")/script_help.sh"
cd "$(dirname "$0")/.."

scripts/install-deps.sh --web
# emscripten's JavaScript optimiser needs acorn, which Debian keeps here; a
# node from elsewhere does not look there of itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# emcmake says on stderr which cmake it runs, which is no news to a user.
emcmake cmake -S . -B build-web -G Ninja -DELASTICA_GUI=OFF -DELASTICA_TESTS=OFF \
  -DELASTICA_BENCH=OFF "$@" >/dev/null 2> >(grep -v '^configure: ' >&2)
cmake --build build-web -j "$(nproc)"
echo "build-web: the page is in build-web/page"
