#!/usr/bin/env bash
# The set-up's apt waits for another apt that holds the package lock, as a
# new machine's own upgrades at boot do, instead of failing at once; it
# says that it waits. As root only (skipped otherwise): the lock is the
# machine's own, held here for a few seconds by a stand-in.
# Usage: apt_lock_test.sh SOURCE_DIR
set -euo pipefail
root=$1
(( $(id -u) == 0 )) || { echo "apt-lock: not root; skipped"; exit 77; }
work=$(mktemp -d)
holder=
trap 'kill $holder 2>/dev/null || true; rm -rf "$work"' EXIT

# Holds the locks that apt and dpkg take, the way they take them (fcntl).
python3 - 4 >"$work/held" <<'HOLD' &
import fcntl, sys, time
held = [open(p, 'w') for p in ('/var/lib/dpkg/lock-frontend', '/var/lib/dpkg/lock')]
for f in held:
    fcntl.lockf(f, fcntl.LOCK_EX)
print('held', flush=True)
time.sleep(float(sys.argv[1]))
HOLD
holder=$!
for _ in $(seq 1 50); do grep -q held "$work/held" && break; sleep 0.1; done
grep -q held "$work/held" || { echo "FAIL: the stand-in could not take the lock" >&2; exit 1; }

started=$SECONDS
status=0
ELASTICA_APT_LOCK_WAIT=60 "$root/scripts/apt-get-waiting.sh" check >"$work/out" 2>&1 || status=$?
(( status == 0 )) || { cat "$work/out" >&2; echo "FAIL: apt-get check failed ($status)" >&2; exit 1; }
(( SECONDS - started >= 3 )) || { cat "$work/out" >&2; echo "FAIL: it did not wait" >&2; exit 1; }
grep -qiE 'waiting' "$work/out" || { cat "$work/out" >&2; echo "FAIL: it did not say it waits" >&2; exit 1; }
echo "apt-lock: waited $((SECONDS - started)) s for another apt, and said so"
