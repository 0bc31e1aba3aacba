#!/usr/bin/python3
"""Walks a running app as a screen reader's user does, through AT-SPI only.

    atspi_steps.py --pid PID STEP [STEP ...]

Turns the desktop's accessibility on (as atspi_press.py does), waits for
the application of process PID, then does each step in order; a step that
names an element waits (up to --timeout) for an element of that role and
name. A name ending in "*" matches every name that begins with what stands
before it; a ROLE of "*" matches every role.

A screen reader walks the whole tree, not only what is on screen: an
element scrolled out of the window's view is found as well as a shown one.
The toolkit exposes such an element without its "showing" and "visible"
states but with its place (extents) beside the view; an element the app
has hidden has no place at all, and neither has anything inside it, so a
walk leaves it out. Steps:

    press:ROLE:NAME      the element takes the focus and offers "Press": one
                         out of view is given the focus first (as a reader
                         moves to it) and must come into view; then the
                         action is asked for
    wait:ROLE:NAME       the element is there
    gone:ROLE:NAME       no such element is there (any more)
    read:ROLE:NAME:TEXT  the element is there and its name or description
                         holds TEXT (printed as a screen reader reads it)
    selected:ROLE:NAME   the element is in the "selected" state

Prints one line per step. Exit codes: 0 done, 1 a step failed, 77 no
accessibility bus here (the caller skips).
"""

import argparse
import sys
import time

from atspi_press import join_application, shown

# Extents relative to the element's window (pyatspi's WINDOW_COORDS).
pyatspi_window_coordinates = 1


def matches(node, role, name):
    if role != "*" and node.getRoleName() != role:
        return False
    if name.endswith("*"):
        return (node.name or "").startswith(name[:-1])
    return node.name == name


def placed(node):
    """Whether the element has a place in its window (shown, or laid out
    out of the view); a hidden one has none."""
    try:
        extents = node.queryComponent().getExtents(pyatspi_window_coordinates)
    except Exception:  # no component: the element is hidden
        return False
    return extents.width > 0 and extents.height > 0


def there(pyatspi, node):
    """Shown, or out of view but not hidden: what a reader walks."""
    return shown(pyatspi, node) or placed(node)


def elements(pyatspi, root):
    """Every element under root a reader walks, breadth first (not
    entering what is hidden)."""
    queue = [root]
    while queue:
        node = queue.pop(0)
        for index in range(node.childCount):
            try:
                child = node.getChildAtIndex(index)
                if child is None or not there(pyatspi, child):
                    continue
            except Exception:
                continue
            yield child
            queue.append(child)


def find(pyatspi, root, role, name):
    """The first element of role and name under root."""
    for node in elements(pyatspi, root):
        try:
            if matches(node, role, name):
                return node
        except Exception:
            continue
    return None


def wait_for(pyatspi, app, role, name, timeout):
    deadline = time.monotonic() + timeout
    while True:
        found = find(pyatspi, app, role, name)
        if found is not None or time.monotonic() > deadline:
            return found
        time.sleep(0.2)


def near(pyatspi, root, role, name):
    """What a reader would find instead: elements of the role, or of the
    name in another role (at most twelve)."""
    found = []
    for node in elements(pyatspi, root):
        try:
            if matches(node, role, "*") or matches(node, "*", name):
                where = "" if shown(pyatspi, node) else " (out of view)"
                found.append(f"{node.getRoleName()} \"{node.name}\"{where}")
        except Exception:
            continue
        if len(found) == 12:
            break
    return ", ".join(found) or "nothing like it"


def bring_into_view(pyatspi, node, timeout):
    """Gives an element out of view the focus, as a reader does when it
    moves to it, and waits until the app has scrolled it into view: None
    when it was in view, True once it came, False when it never did."""
    if shown(pyatspi, node):
        return None
    try:
        node.queryComponent().grabFocus()
    except Exception:
        return False
    deadline = time.monotonic() + timeout
    while not shown(pyatspi, node):
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


def description(node):
    try:
        return node.description or ""
    except Exception:
        return ""


def step(pyatspi, app, text, timeout):
    kind, _, rest = text.partition(":")
    role, _, name = rest.partition(":")
    expected = None
    if kind == "read":
        # The name may hold a colon ("Submission verdict: BLOCKED"); the
        # expected words after the last one never do.
        name, _, expected = name.rpartition(":")
    if kind == "gone":
        deadline = time.monotonic() + timeout
        while find(pyatspi, app, role, name) is not None:
            if time.monotonic() > deadline:
                return f"fail: {role} \"{name}\" is still there"
            time.sleep(0.2)
        return f"gone: {role} \"{name}\""
    node = wait_for(pyatspi, app, role, name, timeout)
    if node is None:
        return f"fail: no {role} named \"{name}\" (there: {near(pyatspi, app, role, name)})"
    said = f"{role} \"{node.name}\""
    if kind == "wait":
        return f"there: {said}"
    if kind == "read":
        words = f"{node.name} {description(node)}"
        if expected and expected not in words:
            return f"fail: {said} reads \"{words}\", without \"{expected}\""
        return f"read: {said}: {description(node)}"
    if kind == "selected":
        deadline = time.monotonic() + timeout
        while not node.getState().contains(pyatspi.STATE_SELECTED):
            if time.monotonic() > deadline:
                return f"fail: {said} is not selected"
            time.sleep(0.2)
        return f"selected: {said}"
    if kind == "press":
        if not node.getState().contains(pyatspi.STATE_FOCUSABLE):
            return f"fail: {said} is not focusable"
        came = bring_into_view(pyatspi, node, timeout)
        if came is False:
            return f"fail: {said}, out of view, did not come into view with the focus"
        action = node.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        if "Press" not in names:
            return f"fail: {said} offers no Press action (only {names})"
        action.doAction(names.index("Press"))
        return f"pressed: {said}{' (brought into view first)' if came else ''}"
    return f"fail: no step \"{kind}\""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--timeout", type=float, default=20)
    parser.add_argument("steps", nargs="+")
    arguments = parser.parse_args()

    pyatspi, app, failure = join_application(arguments.pid, arguments.timeout)
    if failure is not None:
        return failure
    for text in arguments.steps:
        said = step(pyatspi, app, text, arguments.timeout)
        print(said, flush=True)
        if said.startswith("fail:"):
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
