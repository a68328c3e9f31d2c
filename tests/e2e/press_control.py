#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Presses a control of the game as a screen reader does, through the desktop's accessibility
# bus: the control shown with the name NAME in the window titled TITLE. Fails when there is none.
#   press_control.py TITLE NAME
import sys

from game_accessible import game, shown

title, name = sys.argv[1], sys.argv[2]
application = game()
if application is None:
    sys.exit(1)
for window in application:
    if window is None or window.name != title or not shown(window):
        continue
    for control in window:
        if control is not None and control.name == name and shown(control):
            control.queryAction().doAction(0)
            sys.exit(0)
sys.exit(1)
