// SPDX-License-Identifier: GPL-3.0-or-later
// The order in which a window's controls are read on screen; private to the library.
#pragma once

#include <QWidget>
#include <vector>

// Sorts `controls`, of one window, in the order they are read on screen: row by row
// from the top, each row from the left. A control whose top lies in the upper half of a row's
// first control belongs to that row, as controls of one row may stand a few pixels apart.
void sort_in_screen_order(std::vector<QWidget*>& controls);
