#!/usr/bin/env bash
# Runs every command the README shows after a "$ " prompt, from the source
# folder, and requires each to succeed and to print what the README shows
# after it (up to a line "...", which stands for the rest). Given a BUILD_DIR,
# the commands use that build's programs in place of build/'s; without one,
# they run exactly as shown, as on a tree that the run command built.
# Usage: readme_commands_test.sh SOURCE_DIR [BUILD_DIR]
set -euo pipefail
source_dir=$1
build_dir=${2:-}
cd "$source_dir"

failed=0
commands=0
check() {
  local command=$1 expected=$2 got
  commands=$((commands + 1))
  [[ -n "$build_dir" ]] && command=${command//build\//$build_dir/}
  if ! got=$(bash -c "$command" 2>&1); then
    echo "FAIL: the README's command fails: $command" >&2
    failed=1
    return
  fi
  # A last line "..." stands for the rest: only the lines before it count.
  local shown=$expected
  if [[ "$expected" == ... || "$expected" == *$'\n'... ]]; then
    shown=${expected%...}
    shown=${shown%$'\n'}
    got=$(head -n "$(printf '%s' "$shown" | grep -c '')" <<<"$got")
  fi
  if [[ "$got" != "$shown" ]]; then
    echo "FAIL: the README's command prints otherwise: $command" >&2
    diff <(echo "$shown") <(echo "$got") >&2 || true
    failed=1
  fi
}

in_block=0 command="" output=""
while IFS= read -r line; do
  if [[ "$line" == '```'* ]]; then
    [[ -n "$command" ]] && check "$command" "$output"
    command="" output="" in_block=$((1 - in_block))
  elif (( in_block )) && [[ "$line" == '$ '* ]]; then
    [[ -n "$command" ]] && check "$command" "$output"
    command=${line#\$ } output=""
  elif [[ -n "$command" ]]; then
    output+=${output:+$'\n'}$line
  fi
done <README.md

(( commands > 0 )) || { echo "FAIL: no commands found in the README" >&2; exit 1; }
(( failed == 0 )) && echo "README commands: ok ($commands run)"
exit $failed
