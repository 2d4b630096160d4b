#!/usr/bin/env bash
# Installs what is missing, builds the web page (scripts/build-web.sh) and
# serves it on this machine only, at the address it prints, until Ctrl+C,
# with the project's examples beside it, read-only, under /examples/.
# Usage: scripts/run-web.sh [PORT]   (default 8064; 0 takes any free port)
set -euo pipefail
source "$(dirname "$0")/script_help.sh"
cd "$(dirname "$0")/.."

port=${1:-8064}
if [[ ! "$port" =~ ^[0-9]+$ ]] || (( port > 65535 )); then
  echo "usage: scripts/run-web.sh [PORT]" >&2
  exit 2
fi
scripts/build-web.sh
# The examples beside the page, for ?replay=examples/NAME.txt.
exec node tools/serve_page.mjs build-web/page "$port" examples=examples
