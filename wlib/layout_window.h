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
