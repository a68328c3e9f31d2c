// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the controls of a layout template into a window: its rows in an area that scrolls when
// the window is too small, its button row below that; private to the library.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>

#include "wlayout_template.h"

// Builds every control of `layout` into `window`, each entered under its id in `controls`.
void build_layout_window(const WLayoutTemplate& layout, QWidget* window,
                         std::map<int, QPointer<QWidget>>& controls);

// Makes the layout of `window`, built by build_layout_window, ask its rows anew for the room they
// want: they may have been filled since it last asked.
void ask_rows_for_room(QWidget* window);

// The widget that holds the scrolled rows of `window`; nullptr for a window of another kind.
QWidget* rows_of(QWidget* window);
