// SPDX-License-Identifier: GPL-3.0-or-later
// Controls that are pressed like buttons but are labels or pictures (path cells, memory cards):
// their keyboard focus, focus frame and arrow-key moves; private to the library.
#pragma once

#include <QWidget>

// Makes `control` pressable (see WControl::SetPressable) or an ordinary control again.
void SetPressable(QWidget* control, bool pressable);
bool IsPressable(const QWidget* control);

// Moves the keyboard focus from `control` to the nearest shown pressable control of its
// window in the direction of the arrow `key`, lying across its row or column; false if
// `key` is no arrow key or no control lies in that direction.
bool MoveFocusByArrow(QWidget* control, int key);

// Puts the shown pressable controls of `window` next to each other in the keyboard order, in
// the order they are read on screen (SortInScreenOrder).
void OrderPressablesByPlace(QWidget* window);
