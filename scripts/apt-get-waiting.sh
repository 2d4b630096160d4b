#!/usr/bin/env bash
# apt-get, waiting up to five minutes for another apt or dpkg that holds the
# package system's lock (a new machine often runs its own upgrades at boot)
# instead of failing at once; it says so while it waits. Any other failure
# is apt-get's own, at once.
# Usage: scripts/apt-get-waiting.sh APT-GET-ARGUMENTS...   (as root)
set -uo pipefail
wait_seconds=${ELASTICA_APT_LOCK_WAIT:-300}
deadline=$((SECONDS + wait_seconds))
said=
while :; do
  err=$(mktemp)
  apt-get -o DPkg::Lock::Timeout="$wait_seconds" "$@" 2> >(tee "$err" >&2)
  status=$?
  wait  # for tee
  if (( status == 0 )) || ! grep -q 'Could not get lock' "$err" || (( SECONDS >= deadline )); then
    rm -f "$err"
    exit "$status"
  fi
  rm -f "$err"
  if [[ -z $said ]]; then
    echo "install-deps: another apt holds the package lock; waiting for it (up to $((wait_seconds / 60)) minutes)" >&2
    said=1
  fi
  sleep 3
done
