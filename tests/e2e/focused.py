"""Waits until the keyboard's focus is on an object of that name, in any
application on the accessibility bus, as a screen reader would find it: so
that a test goes on when the focus has come, not after some time.
Usage: focused.py NAME [SECONDS]"""
import sys
import time

import pyatspi

from accessibility_bus import descendants


def focused_named(name):
    for application in pyatspi.Registry.getDesktop(0):
        if application is None:
            continue
        for node in descendants(application):
            try:
                if node.name == name and node.getState().contains(pyatspi.STATE_FOCUSED):
                    return True
            except Exception:  # an object gone while it was looked at
                continue
    return False


name = sys.argv[1]
deadline = time.time() + (float(sys.argv[2]) if len(sys.argv) > 2 else 30)
while not focused_named(name):
    if time.time() >= deadline:
        sys.exit(f"the focus never came to {name!r}")
    time.sleep(0.2)
