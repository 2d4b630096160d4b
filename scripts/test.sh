#!/usr/bin/env bash
# Installs what is missing, checks the code's style, then builds and runs the
# whole test suite twice (a normal build, and one with AddressSanitizer and
# UndefinedBehaviorSanitizer), the trace tool on other architectures under
# qemu-user, the Windows programs and their installer under wine, the web
# page's build against the native one and in a real browser, and a bounded
# run of the fuzzers. What it installs is
# scripts/install-deps.sh --test's list (--print shows it); on a new machine
# it takes about ten minutes, and less once its builds stand.
# Usage: scripts/test.sh
set -euo pipefail
source "$(dirname "$0")/script_help.sh"
no_arguments "$@"
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test

jobs=$(nproc)
# Qt warns on every start without a runtime directory of its own.
if [[ -z "${XDG_RUNTIME_DIR:-}" || ! -d "${XDG_RUNTIME_DIR}" ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0

run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DELASTICA_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs"
}

echo "== style =="
scripts/check-style.sh
echo "== normal build =="
run_suite build
echo "== cross-architecture check =="
tests/cross/cross_check.sh
echo "== Windows programs under wine =="
tests/windows/windows_check.sh build
echo "== web page =="
scripts/build-web.sh -DELASTICA_WERROR=ON
tests/web/web_check.sh build build-web
echo "== sanitizer build =="
run_suite build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DELASTICA_SANITIZE=ON \
  -DELASTICA_BENCH=OFF
echo "== fuzzers =="
CXX=clang++ run_suite build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DELASTICA_FUZZ=ON \
  -DELASTICA_TESTS=OFF -DELASTICA_GUI=OFF -DELASTICA_BENCH=OFF
