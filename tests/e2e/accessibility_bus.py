"""What the end-to-end tests ask of the accessibility bus, as a screen
reader finds it there: a program by its name, and the objects beneath it."""
import time

import pyatspi


def find_application(name, seconds=10):
    """The running program of that name, waited for; None if it never comes."""
    deadline = time.time() + seconds
    while True:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == name:
                return application
        if time.time() >= deadline:
            return None
        time.sleep(0.2)


def descendants(node):
    """The node and every object beneath it, depth first."""
    yield node
    for child in node:
        if child is not None:
            yield from descendants(child)


def find(node, test):
    """The first object at or beneath the node that passes the test, or None."""
    return next((found for found in descendants(node) if test(found)), None)
