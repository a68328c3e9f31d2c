// SPDX-License-Identifier: GPL-3.0-or-later
// Controls that are pressed like buttons but are labels or pictures (path cells, memory cards):
// their keyboard focus, focus frame and arrow-key moves; private to the library.
#pragma once

#include <QWidget>

// Makes `control` pressable (see WControl::set_pressable) or an ordinary control again.
void set_pressable(QWidget* control, bool pressable);
bool is_pressable(const QWidget* control);

// Moves the keyboard focus from `control` to the nearest shown pressable control of its
// window in the direction of the arrow `key`, lying across its row or column; false if
// `key` is no arrow key or no control lies in that direction.
bool move_focus_by_arrow(QWidget* control, int key);

// Puts the shown pressable controls of `window` next to each other in the keyboard order, in
// the order they are read on screen (sort_in_screen_order).
void order_pressables_by_place(QWidget* window);
