"""What a screen reader finds without a name in a program's window, read through AT-SPI.

Arguments: the program's name on the accessibility bus and the start of its window's title.
Prints each control the keys reach (and each list or progress bar) that has no name, by its role
and its place, and exits 1 when there is one; exits 2 when the window does not appear.
"""
import sys
import time

import pyatspi

NEEDS_A_NAME = {"list", "table", "tree", "progress bar"}


def find_window(program, title, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != program:
                continue
            for window in app:
                if window is not None and window.name.startswith(title):
                    return window
        time.sleep(0.1)
    return None


def unnamed(node, place, found):
    states = node.getState()
    if not states.contains(pyatspi.STATE_SHOWING):
        return
    role = node.getRoleName()
    focusable = states.contains(pyatspi.STATE_FOCUSABLE)
    # A list's lines are named by their text; the list itself must have a name.
    if (focusable or role in NEEDS_A_NAME) and role != "list item" and not node.name.strip():
        found.append(f"{role} at {place}")
    for index in range(node.childCount):
        unnamed(node.getChildAtIndex(index), f"{place}/{index}", found)


def main():
    program, title = sys.argv[1], sys.argv[2]
    window = find_window(program, title)
    if window is None:
        print(f"FAILED: no window \"{title}\" of {program} on the accessibility bus")
        return 2
    found = []
    unnamed(window, "window", found)
    for control in found:
        print(f"FAILED: without a name: {control}")
    return 1 if found else 0


sys.exit(main())
