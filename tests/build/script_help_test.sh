#!/usr/bin/env bash
# Every script of the project answers --help with what it does, status 0,
# and changes no file; one that takes no arguments refuses one with status
# 2, before it changes anything. Run in a copy of the tree, so that a script
# that goes on regardless cannot touch the real one.
# Usage: tests/build/script_help_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
   xargs -0 cp --parents --preserve=mode -t "$copy" 2>/dev/null) || true
cd "$copy"
fingerprint() { find . -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum; }
before=$(fingerprint)
failed=0
fail() { echo "script-help: $*" >&2; failed=1; }

for script in scripts/*.sh bench/*.sh tools/serve_page.mjs; do
  [[ "$script" == scripts/script_help.sh || "$script" == bench/cost_arithmetic.sh ]] && continue
  [[ -x "$script" ]] || fail "$script has no run bit"
  status=0
  help=$(timeout 20 "./$script" --help 2>&1) || status=$?
  (( status == 0 )) || fail "$script --help ended with status $status"
  grep -q '[a-z]' <<<"$help" || fail "$script --help said nothing"
  grep -qi 'usage' <<<"$help" || fail "$script --help gives no usage"
done
for script in scripts/test.sh scripts/check-style.sh scripts/screenshots.sh bench/web_bench.sh; do
  status=0
  timeout 20 "./$script" --frobnicate >/dev/null 2>&1 || status=$?
  (( status == 2 )) || fail "$script --frobnicate ended with status $status, not 2"
done
[[ "$(fingerprint)" == "$before" ]] || fail "a script changed files of the tree"
(( failed == 0 )) && echo "script-help: every script answers --help and changes nothing"
exit "$failed"
