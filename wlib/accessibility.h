// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers are told of the library's windows and controls; private to the library.
#pragma once

#include <QWidget>

// Makes the library describe the window of a form, and its labels and pictures made from now
// on, to screen readers (Qt keeps the description it makes of a widget when the widget is made);
// also the labels made in `parent` when it holds a layout window's rows.
void describe_controls_of(QWidget* parent);
