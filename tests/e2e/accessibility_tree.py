"""Prints the accessibility tree of a running program as AT-SPI shows it,
one object a line: its depth as indentation, its role, its name and its
description, tab-separated. Usage: accessibility_tree.py PROGRAM_NAME"""
import sys

from accessibility_bus import find_application


# AT-SPI 2.46 (Debian 12) says "push button" where 2.56 (Debian 13) says
# "button": one name for both.
ROLE_NAMES = {"push button": "button"}


def walk(node, depth):
    role = ROLE_NAMES.get(node.getRoleName(), node.getRoleName())
    print("\t".join(["  " * depth + role, node.name, node.description]))
    for child in node:
        if child is not None:
            walk(child, depth + 1)


application = find_application(sys.argv[1])
if application is None:
    sys.exit(f"no application named {sys.argv[1]} on the accessibility bus")
for window in application:
    walk(window, 0)
