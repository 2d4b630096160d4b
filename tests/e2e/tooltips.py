"""Rests the pointer on every control of a running program that has a
tooltip, in each of its windows, that window active, until the tooltip
shows; then moves it off until the tooltip has gone, and requires that the
program is still there, its window too. Prints the controls so hovered.
Usage: tooltips.py PROGRAM_NAME PID WINDOW_ID"""
import os
import subprocess
import sys
import time

import pyatspi

from accessibility_bus import descendants, find_application

# A role's description is the tooltip's words but where the program sets
# words of its own for a screen reader alone: the picture's, the bars'.
NO_TOOLTIP = {"canvas", "progress bar", "notification", "label", "list item"}


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True).stdout


def tooltip_shown(program):
    """Whether one of the program's windows on the screen is a tooltip."""
    for window in xdotool("search", "--onlyvisible", "--classname", program).split():
        kind = subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"],
                              capture_output=True, text=True).stdout
        if "_NET_WM_WINDOW_TYPE_TOOLTIP" in kind:
            return True
    return False


def alive(pid, window):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    return subprocess.run(["xwininfo", "-id", window], capture_output=True).returncode == 0


def wait_until(test, what, seconds=10):
    deadline = time.time() + seconds
    while not test():
        if not alive(pid, main_window):
            sys.exit(f"FAIL: {program} ended while waiting for {what}")
        if time.time() >= deadline:
            sys.exit(f"FAIL: waited {seconds} s for {what}")
        time.sleep(0.05)


program, pid, main_window = sys.argv[1], int(sys.argv[2]), sys.argv[3]
application = find_application(program)
if application is None:
    sys.exit(f"no {program} on the accessibility bus")
hovered = 0
for frame in application:
    title = frame.name
    window = xdotool("search", "--name", f"^{title}$").split()
    if not window:
        sys.exit(f"no X window titled {title!r}")
    controls = []
    for node in descendants(frame):
        if not node.description or node.getRoleName() in NO_TOOLTIP:
            continue
        if not node.getState().contains(pyatspi.STATE_SHOWING):
            continue
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if box.width > 0 and box.height > 0:
            controls.append((f"{node.getRoleName()} {node.name!r}",
                             box.x + box.width // 2, box.y + box.height // 2))
    for name, x, y in controls:
        xdotool("windowactivate", "--sync", window[0])
        xdotool("mousemove", "--sync", str(x), str(y))
        wait_until(lambda: tooltip_shown(program), f"the tooltip over {name} in {title!r} to show")
        # Off again, to the window's title bar, where the toolkit shows none.
        xdotool("mousemove", "--sync", str(x), "1")
        wait_until(lambda: not tooltip_shown(program), f"the tooltip over {name} to go")
        # Something the program answers on its own thread, after the window's
        # events that came before it.
        frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if not alive(pid, main_window):
            sys.exit(f"FAIL: {program} ended after the tooltip over {name} in {title!r} came and went")
        print(f"{title}: {name}")
        hovered += 1
if hovered == 0:
    sys.exit("FAIL: no control with a tooltip was found")
