#!/usr/bin/python3
"""Reads the chord viewer through the AT-SPI registry, as a screen reader does: finds the
application by name and the fingerboard's description among its objects, then presses the
up-the-neck button by its action and listens for the name change that announces the next
alternative."""
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION = sys.argv[1]
FIRST = "C major, root position, alternative 1 of 8: string 6 not played; string 5 fret 3"


def find_application():
    for _ in range(200):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == APPLICATION:
                return application
        time.sleep(0.05)
    sys.exit("no application %s on the accessibility bus" % APPLICATION)


def wait_for(root, wanted, what):
    for _ in range(200):
        found = pyatspi.utils.findDescendant(root, wanted, breadth_first=True)
        if found is not None:
            return found
        time.sleep(0.05)
    sys.exit("not found: " + what)


application = find_application()
board = wait_for(application,
                 lambda o: o.getRole() == pyatspi.ROLE_IMAGE and o.name.startswith("C major"),
                 "the fingerboard showing C major")
if not board.name.startswith(FIRST):
    sys.exit("the fingerboard reads: " + board.name)
print(board.name)

up = wait_for(application,
              lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON
              and o.name == "Displays the next alternative moving up the neck",
              "the up-the-neck button")

announced = []


def on_name_change(event):
    name = event.source.name
    if event.source.getRole() == pyatspi.ROLE_IMAGE and "alternative 2 of 8" in name:
        announced.append(name)
        pyatspi.Registry.stop()


def press_up():
    up.queryAction().doAction(0)
    return False


def give_up():
    pyatspi.Registry.stop()
    return False


pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
GLib.timeout_add(200, press_up)
GLib.timeout_add(20000, give_up)
pyatspi.Registry.start()
if not announced:
    sys.exit("no name change announced the next alternative")
print("announced: " + announced[0])
