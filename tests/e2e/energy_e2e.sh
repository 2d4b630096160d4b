#!/usr/bin/env bash
# Where the energy goes, in the real window with the accessibility bus: E on
# the picture shows the energy view, whose four bars a screen reader finds
# by name with their figures; a click half way along its graph goes to the
# tick half way through it, paused; X twice puts m1.y across; E again hides
# it.
# Usage: energy_e2e.sh PROGRAM   (under with_xvfb.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
on_private_bus "$@"
program=$1
scene=$(basename "$program")
bus=
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
sleep 0.5
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program "$program"
trap 'kill "$pid" "$bus" 2>/dev/null || true; rm -rf "$shots"' EXIT
sleep 1.5
xdotool windowfocus --sync "$wid"
xdotool key e
sleep 1
PYTHONPATH=$here /usr/bin/python3 - "$scene" <<'ASK' || fail "the energy view is not as a screen reader should find it"
import re, subprocess, sys, time
import pyatspi
from accessibility_bus import descendants, find, find_application
application = find_application(sys.argv[1])
if application is None:
    sys.exit(f"no {sys.argv[1]} on the accessibility bus")
bars = {}
for node in descendants(application):
    if node.getRoleName() == "progress bar":
        bars[node.name] = node
for name in ("Kinetic energy", "Gravity energy", "Springs energy", "Total energy"):
    bar = bars.get(name)
    if bar is None:
        sys.exit(f"no bar named {name!r} among {sorted(bars)}")
    if not re.fullmatch(r"-?[0-9]+\.[0-9]{2}", bar.description):
        sys.exit(f"{name}: its figure is {bar.description!r}")
    value = bar.queryValue()
    if not value.minimumValue <= value.currentValue <= value.maximumValue:
        sys.exit(f"{name}: a value of {value.currentValue} outside its bar")
graph = find(application, lambda n: n.name == "Graph")
if graph is None or not graph.description.startswith(
        "kinetic, gravity, springs and total against t over the last 10 s; now at "):
    sys.exit(f"no graph with its words: {graph and graph.description!r}")
# Where tick last / 2 stands on the graph's axis of ten seconds (640
# ticks, 60 pixels for the numbers up to its left, 14 to its right): that
# tick, paused.
time_shown = find(application, lambda n: n.getRoleName() == "label" and ", tick " in n.name)
last = int(re.search(r", tick ([0-9,]+) of", time_shown.name).group(1).replace(",", ""))
extents = graph.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
x = extents.x + 60 + round(last / 2 / 639 * (extents.width - 74))
subprocess.run(["xdotool", "mousemove", str(x), str(extents.y + extents.height // 2), "click", "1"],
               check=True)
time.sleep(0.5)
at = int(re.search(r", tick ([0-9,]+) of", time_shown.name).group(1).replace(",", ""))
if abs(at - last / 2) > 3:
    sys.exit(f"a click at tick {last // 2} of the graph went to tick {at}")
# X twice on the graph: m1.y across, the graph's words say so.
subprocess.run(["xdotool", "key", "x", "x"], check=True)
time.sleep(0.5)
if " against m1.y over " not in graph.description:
    sys.exit(f"X twice on the graph: {graph.description!r}")
ASK
# E on the picture again hides it.
xdotool windowfocus --sync "$wid"
xdotool key e
sleep 0.5
PYTHONPATH=$here /usr/bin/python3 - "$scene" <<'ASK' || fail "E did not hide the energy view"
import sys
from accessibility_bus import find, find_application
application = find_application(sys.argv[1])
graph = find(application, lambda n: n.name == "Graph")
if graph is not None and graph.getState().contains(__import__("pyatspi").STATE_SHOWING):
    sys.exit("the energy view still shows")
ASK
stop_program
echo "$scene energy: ok"
