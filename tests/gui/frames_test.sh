#!/usr/bin/env bash
# The frame grabber: one picture a tick of the script, a parted expect line
# a failure that names the file and the line, its help and its manual page.
# Usage: frames_test.sh ELASTICA_FRAMES MANUAL_PAGE
set -uo pipefail
frames=$1 page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# run STATUS ARGS...: the grabber ends with STATUS.
run() {
  local status=$1 got=0
  shift
  timeout 60 "$frames" "$@" >"$work/out" 2>"$work/err" || got=$?
  (( got == status )) || fail "elastica-frames $* ended with $got, not $status: $(cat "$work/err")"
}

printf 'tick 5\n' >"$work/five.txt"
run 0 wobble "$work/five.txt" "$work/every"
[[ "$(ls "$work/every")" == "$(printf 'frame-%06d.png\n' 1 2 3 4 5)" ]] ||
  fail "a 5-tick script gave: $(ls "$work/every" | tr '\n' ' ')"
run 0 chain "$work/five.txt" "$work/second" 2
[[ "$(ls "$work/second")" == "$(printf 'frame-%06d.png\n' 2 4)" ]] ||
  fail "every second tick of 5 gave: $(ls "$work/second" | tr '\n' ' ')"

# Lines that take more than a call before a tick make no frame of their own.
{ echo 'tick 2'; for i in $(seq 1 40000); do echo "move $((i % 500)) 100"; done; echo 'tick 3'; } \
  >"$work/busy.txt"
run 0 wobble "$work/busy.txt" "$work/busy"
[[ "$(ls "$work/busy")" == "$(printf 'frame-%06d.png\n' 1 2 3 4 5)" ]] ||
  fail "5 ticks with 40,000 lines between gave: $(ls "$work/busy" | tr '\n' ' ')"

printf 'tick 2\nexpect 0 00000000 00000000 00000000 00000000\ntick 3\n' >"$work/parted.txt"
run 1 wobble "$work/parted.txt" "$work/parted"
grep -q "^elastica-frames: $work/parted.txt:2: the replay parted from its recording" "$work/err" ||
  fail "a parted check said: $(cat "$work/err")"
[[ "$(ls "$work/parted")" == "$(printf 'frame-%06d.png\n' 1 2)" ]] ||
  fail "a replay parted after 2 ticks gave: $(ls "$work/parted" | tr '\n' ' ')"

run 0 --help
grep -q '^usage: elastica-frames \[--show LIST\] SCENE SCRIPT DIR \[N\]$' "$work/out" && (( $(wc -l <"$work/out") > 5 )) ||
  fail "--help printed: $(cat "$work/out")"
run 0 --version
grep -qE '^elastica-frames \(Elastica\) [0-9]+\.[0-9]+\.[0-9]+$' "$work/out" || fail "--version: $(cat "$work/out")"
run 2 wobble "$work/five.txt" "$work/bad" 2x
grep -q "^elastica-frames: N must be a whole number of ticks from 1, not '2x'$" "$work/err" ||
  fail "a bad N said: $(cat "$work/err")"
run 2 fast "$work/five.txt" "$work/bad"
run 2 --fast

for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES "SEE ALSO"; do
  grep -q "^\.SH $section$" "$page" || fail "the manual page has no $section"
done
warnings=$(LC_ALL=C.UTF-8 groff -ww -z -man "$page" 2>&1)
[[ -z "$warnings" ]] || fail "the manual page: $warnings"
(( failed == 0 )) && echo "elastica-frames: ok"
exit $failed
