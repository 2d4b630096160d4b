#!/usr/bin/env bash
# Runs COMMAND under an X server of its own: Xvfb picks a free display number
# itself (-displayfd), so any number of these, in this root or another that
# shares the machine's sockets, never meet. The server ends with COMMAND.
# COMMAND has a configuration folder of its own, new and empty, so that no
# setting a program keeps (the drag's rules) reaches another test or comes
# from the user's.
# Usage: with_xvfb.sh WIDTHxHEIGHT COMMAND [ARG...]
set -euo pipefail
size=$1
shift
display_file=$(mktemp)
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$display_file"; rm -rf "$XDG_CONFIG_HOME"' EXIT
for _ in $(seq 1 100); do [[ -s "$display_file" ]] && break; sleep 0.05; done
[[ -s "$display_file" ]] || { echo "with_xvfb: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(cat "$display_file") "$@"
