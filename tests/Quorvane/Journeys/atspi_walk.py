#!/usr/bin/python3
"""Reads a running app as a screen reader does, through AT-SPI, and lists
its controls that a screen reader cannot use.

    atspi_walk.py --pid PID [--expect ROLE:NAME ...] [--dump]

Turns the desktop's accessibility on (as atspi_press.py does), waits for
the application of process PID, waits until each --expect ROLE:NAME is
shown, then walks every shown element of its shown windows. A control is
faulty when it is of a role a person acts on (a button, tab, check box,
menu item, link, editable text…) and has no name, does not take the focus
or offers none of the actions its role needs; or when it offers a press
action but is exposed in a role no screen reader presents as a control
(a panel, a label, a filler: the role it was given was lost).

Prints one line per fault (and with --dump every shown element). Exit
codes: 0 no fault, 1 faults, 77 no accessibility bus here (the caller skips).
"""

import argparse
import sys
import time

from atspi_press import find, join_application, shown

# Roles a person acts on, and the actions one of which each must offer.
CONTROLS = {
    "push button": {"Press"},
    "toggle button": {"Press", "Toggle"},
    "check box": {"Press", "Toggle"},
    "radio button": {"Press", "Toggle"},
    "page tab": {"Press"},
    "menu item": {"Press"},
    "check menu item": {"Press", "Toggle"},
    "radio menu item": {"Press", "Toggle"},
    "link": {"Press"},
    "combo box": {"Press", "ShowMenu"},
    "spin button": set(),
    "slider": set(),
    "text": set(),
    "password text": set(),
}
# Roles under which a control's own role is lost.
NOT_CONTROLS = {"panel", "filler", "label", "static", "unknown", "image", "section", "heading",
                "paragraph", "list item", "table cell", "grouping", "layered pane", "scroll pane"}


def actions_of(node):
    try:
        action = node.queryAction()
    except Exception:
        return []
    return [action.getName(index) for index in range(action.nActions)]


def walk(pyatspi, root, dump):
    faults = []
    # Depth first, in the order a screen reader reads.
    stack = [(root, -1, "")]
    while stack:
        node, depth, path = stack.pop()
        if depth >= 0:
            try:
                role = node.getRoleName()
                name = node.name or ""
                focusable = node.getState().contains(pyatspi.STATE_FOCUSABLE)
                actions = actions_of(node)
            except Exception:
                continue
            if dump:
                print(f"{'  ' * depth}{role} \"{name}\" {'focusable ' if focusable else ''}{actions}")
            described = f"{role} \"{name}\" (in {path or 'the application'})"
            if role in CONTROLS:
                if not name.strip() and role not in ("text", "password text"):
                    faults.append(f"no name: {described}, actions {actions}")
                # The titles of a menu bar take no focus; keys reach them through their menus.
                in_menu_bar = role == "menu item" and path.rsplit(" > ", 1)[-1].startswith("menu bar")
                if not focusable and not in_menu_bar:
                    faults.append(f"takes no focus: {described}")
                needed = CONTROLS[role]
                if needed and not needed.intersection(actions):
                    faults.append(f"no {'/'.join(sorted(needed))} action: {described}, actions {actions}")
            elif role in NOT_CONTROLS and "Press" in actions:
                faults.append(f"a control exposed as a {role}: {described}, actions {actions}")
            elif role == "heading" and not name.strip():
                faults.append(f"a heading without words: {described}")
            elif role == "menu bar" and path.rsplit(" > ", 1)[-1].startswith("menu bar"):
                faults.append(f"a menu of the menu bar exposed as a menu bar: {described}, actions {actions}")
            label = f"{role} \"{name}\"" if name else role
            path = f"{path} > {label}" if path else label
        children = []
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            try:
                if child is not None and shown(pyatspi, child):
                    children.append(child)
            except Exception:
                continue
        for child in reversed(children):
            stack.append((child, depth + 1, path))
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--expect", action="append", default=[])
    parser.add_argument("--dump", action="store_true")
    parser.add_argument("--timeout", type=float, default=20)
    arguments = parser.parse_args()

    pyatspi, app, failure = join_application(arguments.pid, arguments.timeout)
    if failure is not None:
        return failure
    for expected in arguments.expect:
        role, _, name = expected.partition(":")
        deadline = time.monotonic() + arguments.timeout
        while find(pyatspi, app, role, name) is None:
            if time.monotonic() > deadline:
                print(f"fail: no shown {role} named \"{name}\"")
                return 1
            time.sleep(0.3)

    faults = walk(pyatspi, app, arguments.dump)
    for fault in faults:
        print(f"fault: {fault}")
    print(f"walked: {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
