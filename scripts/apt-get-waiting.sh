#!/usr/bin/env bash
# apt-get, waiting up to five minutes for another apt or dpkg that holds the
# package system's lock (a new machine often runs its own upgrades at boot)
# instead of failing at once; it says so while it waits. Any other failure
# is apt-get's own, at once.
# Usage: scripts/apt-get-waiting.sh APT-GET-ARGUMENTS...   (as root)
set -uo pipefail
source "$(dirname "$0")/script_help.sh"
wait_seconds=${ELASTICA_APT_LOCK_WAIT:-300}
err=$(mktemp)
trap 'rm -f "$err"' EXIT

# The first try does not wait, so that a lock held elsewhere can be told.
# Its errors go to a file first, then on: read back through a pipe, they
# could be looked at before they were all written.
apt-get -o DPkg::Lock::Timeout=0 "$@" 2>"$err"
status=$?
cat "$err" >&2
if (( status == 0 )) || ! grep -q 'Could not get lock' "$err"; then
  exit "$status"
fi
echo "install-deps: another apt holds the package lock; waiting for it (up to $((wait_seconds / 60)) minutes)" >&2
deadline=$((SECONDS + wait_seconds))
while :; do
  apt-get -o DPkg::Lock::Timeout="$((deadline - SECONDS > 0 ? deadline - SECONDS : 1))" "$@" \
    2>"$err"
  status=$?
  cat "$err" >&2
  if (( status == 0 )) || ! grep -q 'Could not get lock' "$err" || (( SECONDS >= deadline )); then
    exit "$status"
  fi
  sleep 3
done
