// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the library's windows at the zoom: each control remembers its place, font and
// picture, and each window its size, font and pointer, at 100 % (in layout pixels, the 96-DPI
// pixels of the dialog units), and stands at them times the zoom; private to the library.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QFont;
class QLabel;
class QLayout;

// The zoom as a factor (1.0 at 100 %).
double zoom_factor();
// A length in layout pixels at the zoom.
int zoomed(int layout_pixels);
// A point at the zoom back in layout pixels.
QPoint to_layout(const QPoint& zoomed_point);

// Places `control` at `layout` (layout pixels) times the zoom. A drop-down list keeps its own
// height, which its font decides.
void set_layout_geometry(QWidget* control, const QRect& layout);
QRect layout_geometry(const QWidget* control);

// Gives `widget` (a control or a window) `font`, whose pixel size is the one at 100 %.
void set_layout_font(QWidget* widget, const QFont& font);

// Shows picture `resource_id` of the resources in `picture` at its own size times the zoom,
// drawn from the sharpest copy there is.
void set_layout_picture(QLabel* picture, int resource_id);

// Gives `window` mouse pointer `resource_id` of the resources at the zoom.
void set_layout_pointer(QWidget* window, int resource_id);

// Keeps `control`, which a layout places, at least `layout` (layout pixels) large at the zoom.
void set_layout_least_size(QWidget* control, const QSize& layout);

// Gives `layout` margins and spacing of `layout_margin` and `layout_spacing` layout pixels at the
// zoom.
void set_layout_spacing(QLayout* layout, int layout_margin, int layout_spacing);

// Gives a drop-down list the height, box and opened list together, of `layout_pixels`.
void set_layout_drop_down_height(QWidget* combo, int layout_pixels);

// Makes `window` a window of the layout at the zoom, whose client area is `layout_size` at
// 100 %; it follows every change of the zoom from now on.
void set_layout_window(QWidget* window, const QSize& layout_size);
QSize layout_window_size(const QWidget* window);

// The font of the program's windows that are not laid out from a template (message boxes),
// whose pixel size is the one at 100 %.
void set_layout_application_font(const QFont& font);

// Lays out every window of the layout at the zoom again.
void apply_zoom_to_every_window();
