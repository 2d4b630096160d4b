#!/usr/bin/env bash
# The running-cost benchmark sums the nanoseconds of a process's threads:
# past 2^31 of them (2.1 s), as any program is after its 20 s of settling,
# the sum must still be the sum, in whatever awk the machine has.
set -euo pipefail
source "$(dirname "$0")/../../bench/cost_arithmetic.sh"
failed=0
while read -r expected input; do
  got=$(printf '%b' "$input" | sum_first_column)
  if [[ $got != "$expected" ]]; then
    echo "FAIL: the sum of '$input' is $got, not $expected" >&2
    failed=1
  fi
done <<'CASES'
0 
5 5 1 2\n
2147483648 2147483647 0 0\n1 0 0\n
21474836480 10737418240 3 4\n10737418240 5 6\n
9007199254740992 9007199254740992 0 0\n
CASES
[[ $failed -eq 0 ]] && echo "cost arithmetic: ok"
exit $failed
