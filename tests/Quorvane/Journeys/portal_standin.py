#!/usr/bin/python3
# A stand-in for the desktop's settings portal on the journey's private
# session bus: org.freedesktop.portal.Desktop answers Read, ReadOne and
# ReadAll for org.freedesktop.appearance color-scheme (0 no preference,
# 1 dark, 2 light), and each whole number read as a line on standard input
# becomes the new value, announced with SettingChanged as a desktop does when
# its user switches. Prints "ready" once it owns its name, "changed N" after
# each announcement; ends when standard input closes.
#
#   portal_standin.py INITIAL_SCHEME

import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SETTINGS = "org.freedesktop.portal.Settings"
GROUP = "org.freedesktop.appearance"
KEY = "color-scheme"


class Settings(dbus.service.Object):
    def __init__(self, bus, scheme):
        super().__init__(bus, PATH)
        self.scheme = scheme

    def value(self):
        return dbus.UInt32(self.scheme, variant_level=1)

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def Read(self, group, key):
        if group == GROUP and key == KEY:
            # The old method wraps the value in one more variant.
            return dbus.UInt32(self.scheme, variant_level=2)
        raise dbus.exceptions.DBusException("Requested setting not found",
                                            name="org.freedesktop.portal.Error.NotFound")

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def ReadOne(self, group, key):
        if group == GROUP and key == KEY:
            return self.value()
        raise dbus.exceptions.DBusException("Requested setting not found",
                                            name="org.freedesktop.portal.Error.NotFound")

    @dbus.service.method(SETTINGS, in_signature="as", out_signature="a{sa{sv}}")
    def ReadAll(self, groups):
        return dbus.Dictionary({GROUP: dbus.Dictionary({KEY: self.value()}, signature="sv")}, signature="sa{sv}")

    @dbus.service.signal(SETTINGS, signature="ssv")
    def SettingChanged(self, group, key, value):
        pass

    def switch(self, scheme):
        self.scheme = scheme
        self.SettingChanged(GROUP, KEY, self.value())


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    settings = Settings(bus, int(sys.argv[1]) if len(sys.argv) > 1 else 0)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    loop = GLib.MainLoop()

    def on_input(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        line = line.strip()
        if line:
            settings.switch(int(line))
            print("changed", line, flush=True)
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_input)
    print("ready", flush=True)
    loop.run()
    del name


if __name__ == "__main__":
    main()
