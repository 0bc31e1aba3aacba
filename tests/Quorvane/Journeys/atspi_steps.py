#!/usr/bin/python3
"""Walks a running app as a screen reader's user does, through AT-SPI only.

    atspi_steps.py --pid PID STEP [STEP ...]

Turns the desktop's accessibility on (as atspi_press.py does), waits for
the application of process PID, then does each step in order; a step that
names an element waits (up to --timeout) for a shown element of that role
and name. A name ending in "*" matches every name that begins with what
stands before it; a ROLE of "*" matches every role. Steps:

    press:ROLE:NAME      the element takes the focus and offers "Press":
                         asks for that action
    wait:ROLE:NAME       the element is shown
    gone:ROLE:NAME       no such element is shown (any more)
    read:ROLE:NAME:TEXT  the element is shown and its name or description
                         holds TEXT (printed as a screen reader reads it)
    selected:ROLE:NAME   the element is shown in the "selected" state

Prints one line per step. Exit codes: 0 done, 1 a step failed, 77 no
accessibility bus here (the caller skips).
"""

import argparse
import sys
import time

from atspi_press import join_application, shown


def matches(node, role, name):
    if role != "*" and node.getRoleName() != role:
        return False
    if name.endswith("*"):
        return (node.name or "").startswith(name[:-1])
    return node.name == name


def find(pyatspi, root, role, name):
    """The first shown element of role and name under root (breadth first,
    not entering what is not shown)."""
    queue = [root]
    while queue:
        node = queue.pop(0)
        for index in range(node.childCount):
            try:
                child = node.getChildAtIndex(index)
                if child is None or not shown(pyatspi, child):
                    continue
                if matches(child, role, name):
                    return child
            except Exception:
                continue
            queue.append(child)
    return None


def wait_for(pyatspi, app, role, name, timeout):
    deadline = time.monotonic() + timeout
    while True:
        found = find(pyatspi, app, role, name)
        if found is not None or time.monotonic() > deadline:
            return found
        time.sleep(0.2)


def near(pyatspi, root, role, name):
    """What a reader would find instead: shown elements of the role, or of
    the name in another role (at most twelve)."""
    found = []
    queue = [root]
    while queue and len(found) < 12:
        node = queue.pop(0)
        for index in range(node.childCount):
            try:
                child = node.getChildAtIndex(index)
                if child is None or not shown(pyatspi, child):
                    continue
                if matches(child, role, "*") or matches(child, "*", name):
                    found.append(f"{child.getRoleName()} \"{child.name}\"")
            except Exception:
                continue
            queue.append(child)
    return ", ".join(found[:12]) or "nothing like it"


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
                return f"fail: {role} \"{name}\" is still shown"
            time.sleep(0.2)
        return f"gone: {role} \"{name}\""
    node = wait_for(pyatspi, app, role, name, timeout)
    if node is None:
        return f"fail: no shown {role} named \"{name}\" (shown: {near(pyatspi, app, role, name)})"
    said = f"{role} \"{node.name}\""
    if kind == "wait":
        return f"shown: {said}"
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
        action = node.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        if "Press" not in names:
            return f"fail: {said} offers no Press action (only {names})"
        action.doAction(names.index("Press"))
        return f"pressed: {said}"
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
