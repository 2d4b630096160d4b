"""Waits until the picture's description, as AT-SPI gives it to a screen
reader, matches a pattern, and prints it. Usage:
accessibility_description.py PROGRAM_NAME PATTERN SECONDS"""
import re
import sys
import time

import pyatspi


def find_picture(node):
    if node.getRoleName() == "canvas" and node.name == "Picture":
        return node
    for child in node:
        if child is not None:
            found = find_picture(child)
            if found is not None:
                return found
    return None


name, pattern, seconds = sys.argv[1], re.compile(sys.argv[2]), float(sys.argv[3])
deadline = time.time() + seconds
last = ""
while time.time() < deadline:
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.name != name:
            continue
        picture = find_picture(application)
        if picture is not None:
            last = picture.description
            if pattern.search(last):
                print(last)
                sys.exit(0)
    time.sleep(0.2)
sys.exit(f"the picture's description never matched {pattern.pattern!r}; last: {last!r}")
