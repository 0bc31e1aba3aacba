#!/usr/bin/python3
"""Acts on a running app as a screen reader does, through AT-SPI.

    atspi_press.py --pid PID --role ROLE --name NAME [--expect-hidden ROLE:NAME ...]

Turns the desktop's accessibility on (as a screen reader does when it
starts: the accessibility bus of the session is started and marked
enabled), waits for the application of process PID to join it, finds the
shown element of role ROLE (an AT-SPI role name such as "page tab") named
NAME, checks that it is focusable and offers a "Press" action, and asks for
that action. Each --expect-hidden ROLE:NAME names an element that is shown
before the press and must not be exposed as shown once it is done (a
control of a tab that is no longer shown).

Prints one line per step. Exit codes: 0 done, 1 a check failed, 77 no
accessibility bus here (the caller skips).
"""

import argparse
import sys
import time

SKIP = 77


def enable_accessibility():
    """Marks the session's accessibility enabled; starts its bus."""
    try:
        from gi.repository import Gio, GLib
    except ImportError as error:
        print(f"skip: no GObject introspection ({error})")
        sys.exit(SKIP)
    try:
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        for name in ("IsEnabled", "ScreenReaderEnabled"):
            bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                          GLib.Variant("(ssv)", ("org.a11y.Status", name, GLib.Variant("b", True))),
                          None, Gio.DBusCallFlags.NONE, 10000, None)
    except Exception as error:  # no session bus, or no accessibility bus launcher
        print(f"skip: no accessibility bus ({error})")
        sys.exit(SKIP)


def application(pyatspi, pid, timeout):
    desktop = pyatspi.Registry.getDesktop(0)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                continue
        time.sleep(0.2)
    return None


def shown(pyatspi, node):
    states = node.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def find(pyatspi, root, role, name):
    """The first shown element of role and name under root (breadth first,
    not entering what is not shown)."""
    queue = [root]
    while queue:
        node = queue.pop(0)
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is None:
                continue
            try:
                if not shown(pyatspi, child):
                    continue
                if child.getRoleName() == role and child.name == name:
                    return child
            except Exception:
                continue
            queue.append(child)
    return None


def join_application(pid, timeout):
    """Turns the accessibility bus on and finds the application of process
    pid on it: (pyatspi, the application, None), or (None, None, the exit
    code) when pyatspi is missing (skip) or the application never joins."""
    enable_accessibility()
    try:
        import pyatspi
    except ImportError as error:
        print(f"skip: no pyatspi ({error})")
        return None, None, SKIP
    app = application(pyatspi, pid, timeout)
    if app is None:
        print(f"fail: the application of process {pid} never joined the accessibility bus")
        return None, None, 1
    return pyatspi, app, None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--role", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--expect-hidden", action="append", default=[])
    parser.add_argument("--timeout", type=float, default=20)
    arguments = parser.parse_args()

    pyatspi, app, failure = join_application(arguments.pid, arguments.timeout)
    if failure is not None:
        return failure
    print(f"found: the application \"{app.name}\"")

    deadline = time.monotonic() + arguments.timeout
    target = None
    while target is None and time.monotonic() < deadline:
        target = find(pyatspi, app, arguments.role, arguments.name)
        if target is None:
            time.sleep(0.3)
    if target is None:
        print(f"fail: no shown {arguments.role} named \"{arguments.name}\"")
        return 1
    print(f"found: {arguments.role} \"{arguments.name}\"")

    if not target.getState().contains(pyatspi.STATE_FOCUSABLE):
        print(f"fail: \"{arguments.name}\" is not focusable")
        return 1
    action = target.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    if "Press" not in names:
        print(f"fail: \"{arguments.name}\" offers no Press action (only {names})")
        return 1
    # What must leave the shown tree is shown before the press, or its
    # absence afterwards proves nothing.
    for hidden in arguments.expect_hidden:
        role, _, name = hidden.partition(":")
        if find(pyatspi, app, role, name) is None:
            print(f"fail: no shown {role} named \"{name}\" before the press")
            return 1

    action.doAction(names.index("Press"))
    print(f"pressed: \"{arguments.name}\"")

    failed = False
    for hidden in arguments.expect_hidden:
        role, _, name = hidden.partition(":")
        seen = None
        end = time.monotonic() + 5
        while time.monotonic() < end:
            seen = find(pyatspi, app, role, name)
            if seen is None:
                break
            time.sleep(0.2)
        if seen is not None:
            print(f"fail: {role} \"{name}\" is still exposed as shown")
            failed = True
        else:
            print(f"hidden: {role} \"{name}\"")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
