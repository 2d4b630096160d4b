"""Waits until the picture's description, as AT-SPI gives it to a screen
reader, matches a pattern, and prints it. Usage:
accessibility_description.py PROGRAM_NAME PATTERN SECONDS"""
import re
import sys
import time

from accessibility_bus import find, find_application


def is_picture(node):
    return node.getRoleName() == "canvas" and node.name == "Picture"


name, pattern, seconds = sys.argv[1], re.compile(sys.argv[2]), float(sys.argv[3])
deadline = time.time() + seconds
last = ""
while time.time() < deadline:
    application = find_application(name, 0)
    picture = find(application, is_picture) if application is not None else None
    if picture is not None:
        last = picture.description
        if pattern.search(last):
            print(last)
            sys.exit(0)
    time.sleep(0.2)
sys.exit(f"the picture's description never matched {pattern.pattern!r}; last: {last!r}")
