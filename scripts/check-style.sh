#!/usr/bin/env bash
# Fails on files that clang-format would change and on clang-tidy findings in
# the project's own code (the checks in .clang-tidy); the Windows files,
# which this build does not compile, are left to the cross check.
# Usage: scripts/check-style.sh   (after scripts/install-deps.sh --test)
set -euo pipefail
source "$(dirname "$0")/script_help.sh"
no_arguments "$@"
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "check-style: files above are not formatted; run: clang-format -i FILE" >&2
  exit 1
fi

# A compile database of its own, without the link-time flags of Release.
cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug -DELASTICA_TESTS=OFF \
  -DELASTICA_BENCH=OFF >/dev/null
# A configuration that this clang-tidy cannot read is not a pass: it would
# run its default checks instead of the project's, and say nothing of it.
enabled=$(clang-tidy --list-checks -p build-tidy core/world_step.cpp 2>"build-tidy/config.err") || true
if grep -q . "build-tidy/config.err"; then
  cat "build-tidy/config.err" >&2
  echo "check-style: clang-tidy cannot read .clang-tidy (above)" >&2
  exit 1
fi
for check in bugprone-use-after-move performance-unnecessary-copy-initialization \
             readability-simplify-boolean-expr; do
  grep -qx "    $check" <<<"$enabled" ||
    { echo "check-style: .clang-tidy's check $check is not enabled" >&2; exit 1; }
done
if grep -qE '^    (clang-analyzer|modernize|bugprone-easily-swappable-parameters)' <<<"$enabled"; then
  echo "check-style: clang-tidy enables checks that .clang-tidy leaves out" >&2
  exit 1
fi

mapfile -t code < <(git ls-files 'core/*.cpp' 'view/*.cpp' 'wobble/*.cpp' 'chain/*.cpp' \
  'programs/*.cpp' 'script/*.cpp' 'session/*.cpp' 'desktop/*.cpp' 'apps/*.cpp' \
  'web/page_recording.cpp' ':!*_windows.cpp')
if ! printf '%s\n' "${code[@]}" | xargs -P "$(nproc)" -n 2 clang-tidy -p build-tidy --quiet \
  2> >(grep -v 'warnings generated' >&2); then
  echo "check-style: clang-tidy found problems (above)" >&2
  exit 1
fi
echo "check-style: formatted and clang-tidy clean"
