#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader finds of the game through the desktop's accessibility bus: for each
# window shown, its title, then its controls shown on screen, in the order they are read, as
# "role|name" with line breaks written as \n; a control that holds text to edit adds "|" and
# that text; a table is followed by its rows, each as "row|" and its cells' texts split by "|".
#   screen_reader_view.py
import sys

import pyatspi
from game_accessible import game, shown


def table_rows(control):
    try:
        table = control.queryTable()
    except NotImplementedError:
        return []
    return ["row|" + "|".join(table.getAccessibleAt(row, column).name
                              for column in range(table.nColumns))
            for row in range(table.nRows)]


application = game()
if application is None:
    sys.exit(1)
for window in application:
    if window is None or not shown(window):
        continue
    print("== " + window.name)
    for control in window:
        if control is None or not shown(control):
            continue
        line = control.getRoleName() + "|" + control.name
        if control.getState().contains(pyatspi.STATE_EDITABLE):
            line += "|" + control.queryText().getText(0, -1)
        for shown_line in [line] + table_rows(control):
            print(shown_line.replace("\n", "\\n"))
