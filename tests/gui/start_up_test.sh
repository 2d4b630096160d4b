#!/usr/bin/env bash
# How a window program starts and refuses to: help and version without a
# display, an unknown option, no display, a display that does not answer.
# Usage: start_up_test.sh PROGRAM_BINARY
set -uo pipefail
binary=$1
program=$(basename "$binary")
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failed=0

# check STATUS STREAM PATTERN ENV... -- ARGS...: runs the program with no
# display but ENV, and checks its exit status and the first line of STREAM.
check() {
  local status=$1 stream=$2 pattern=$3 env=() args=()
  shift 3
  while [[ $# -gt 0 && $1 != -- ]]; do env+=("$1"); shift; done
  shift
  args=("$@")
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${env[@]}" \
    timeout 20 "$binary" "${args[@]}" >"$out" 2>"$err" </dev/null
  local got=$?
  local first
  first=$(head -n 1 "$([[ $stream == out ]] && echo "$out" || echo "$err")")
  if [[ $got -ne $status ]] || ! grep -qE "$pattern" <<<"$first"; then
    echo "FAIL: $program ${args[*]} (${env[*]}): status $got, $stream '$first';" \
         "expected status $status and '$pattern'" >&2
    failed=1
  fi
}

check 0 out "^usage: $program \[--help \| --version\]$" -- --help
check 0 out "^$program \(Elastica\) [0-9]+\.[0-9]+\.[0-9]+$" -- --version
check 2 err "^$program: unknown option '--fast'$" -- --fast
check 2 err "^$program: unknown option 'extra'$" -- extra
check 1 err "^$program: no display to open a window on" --
check 1 err "^$program: cannot open display ':97': no X server there accepts a connection$" DISPLAY=:97 --
check 1 err "^$program: cannot open display ':97': no X server there accepts a connection$" \
  DISPLAY=:97 QT_QPA_PLATFORM=xcb --
# The usage goes with the message about an unknown option.
check 2 err "^$program: unknown option" -- -platform offscreen
grep -q "^usage: $program" "$err" || { echo "FAIL: no usage after an unknown option" >&2; failed=1; }
[[ $failed -eq 0 ]] && echo "$program start-up: ok"
exit $failed
