#!/usr/bin/env bash
# Runs every command the README shows after a "$ " prompt, from the source
# folder, with the trace tool of this build, and requires each to succeed
# and to print what the README shows after it (up to a line "...", which
# stands for the rest).
# Usage: readme_commands_test.sh SOURCE_DIR TRACE_BINARY
set -euo pipefail
source_dir=$1
trace=$2
cd "$source_dir"

failed=0
commands=0
check() {
  local command=$1 expected=$2 got
  commands=$((commands + 1))
  if ! got=$(bash -c "${command//build\/tools\/elastica-trace/$trace}" 2>&1); then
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
