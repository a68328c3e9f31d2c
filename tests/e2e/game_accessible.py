# SPDX-License-Identifier: GPL-3.0-or-later
# The game as the desktop's accessibility bus shows it to a screen reader: its application and
# whether a part of it is on the screen. Shared by the scripts that read and press its controls.
import pyatspi


def game():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == "denkfalke":
            return application
    return None


def shown(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)
