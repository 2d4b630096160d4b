#!/usr/bin/env bash
# Installs what is missing, builds the three programs and makes their Debian
# package: build-release/elastica_VERSION_ARCH.deb. With --install, installs
# that package with apt too, as root or through sudo.
# Usage: scripts/package.sh [--install]
set -euo pipefail
source "$(dirname "$0")/script_help.sh"
cd "$(dirname "$0")/.."
install=
case ${1:-} in
  "") ;;
  --install) install=yes ;;
  *) echo "usage: scripts/package.sh [--install]" >&2; exit 2 ;;
esac

scripts/install-deps.sh --package
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DELASTICA_TESTS=OFF \
  -DELASTICA_BENCH=OFF >/dev/null
cmake --build build-release -j "$(nproc)"
(cd build-release && cpack -G DEB >/dev/null)
deb=$(ls build-release/elastica_*.deb)
echo "$deb"
if [[ -n "$install" ]]; then
  as_root=()
  [[ $(id -u) -eq 0 ]] || as_root=(sudo)
  "${as_root[@]}" apt-get install -y "./$deb"
fi
