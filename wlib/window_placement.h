// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window goes when it is centred; private to the library.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top left corner of a window frame of `frame_size` centred over `over`, with its right and
// bottom edges kept inside `work_area` and its left and top at 0 or more.
QPoint centered_frame_top_left(const QRect& over, const QSize& frame_size, const QRect& work_area);

// The margins the window manager puts around `window`'s client area as they are now: none
// before it is first shown.
QMargins frame_margins_of(const QWidget* window);

// The margins the window manager puts around `window`'s client area. Before the window is
// shown (or with no window given) they are not known yet: then those of another shown window of
// the program are taken, or at least a caption bar of the style's height.
QMargins expected_frame_margins(const QWidget* window);
