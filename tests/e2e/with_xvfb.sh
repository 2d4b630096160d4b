#!/usr/bin/env bash
# Runs COMMAND under an X server of its own: Xvfb picks a free display number
# itself (-displayfd), so any number of these, in this root or another that
# shares the machine's sockets, never meet. The server ends with COMMAND.
# Usage: with_xvfb.sh WIDTHxHEIGHT COMMAND [ARG...]
set -euo pipefail
size=$1
shift
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 1 100); do [[ -s "$display_file" ]] && break; sleep 0.05; done
[[ -s "$display_file" ]] || { echo "with_xvfb: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(cat "$display_file") "$@"
