#!/usr/bin/env bash
# Installs what is missing, builds the three programs and makes their Debian
# package: build-release/elastica_VERSION_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --package
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DELASTICA_TESTS=OFF \
  -DELASTICA_BENCH=OFF >/dev/null
cmake --build build-release -j "$(nproc)"
(cd build-release && cpack -G DEB >/dev/null)
ls build-release/elastica_*.deb
