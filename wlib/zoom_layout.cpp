// SPDX-License-Identifier: GPL-3.0-or-later
// Laying the library's windows out at the zoom.
#include "zoom_layout.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "qt_bridge.h"
#include "window_placement.h"
#include "wzoom.h"

namespace {

// What a widget keeps of itself at 100 %, as properties.
const char* const kGeometry = "wlib_layout_geometry";
const char* const kFont = "wlib_layout_font";
const char* const kPicture = "wlib_layout_picture";
const char* const kPointer = "wlib_layout_pointer";
const char* const kDropDown = "wlib_layout_drop_down";
const char* const kWindowSize = "wlib_layout_window_size";
const char* const kLeastSize = "wlib_layout_least_size";
const char* const kSpacing = "wlib_layout_spacing";  // of a layout: its margin and spacing

bool has(const QWidget* widget, const char* property) {
  return widget->property(property).isValid();
}

bool has_spacing(const QLayout* layout) {
  return layout->property(kSpacing).isValid();
}

// A font's pixel size at the zoom, never above the exact product: a text then still fits the
// control, which grows by the exact product.
int zoomed_font_pixels(int layout_pixels) {
  return std::max(1, static_cast<int>(std::floor(layout_pixels * zoom_factor() + 1e-9)));
}

// `font`, whose pixel size is the one at 100 %, at the zoom.
QFont zoomed_font(QFont font) {
  font.setPixelSize(zoomed_font_pixels(font.pixelSize()));
  return font;
}

void apply_font(QWidget* widget) {
  widget->setFont(zoomed_font(widget->property(kFont).value<QFont>()));
}

void apply_geometry(QWidget* control) {
  const QRect layout = control->property(kGeometry).toRect();
  const int left = zoomed(layout.x());
  const int top = zoomed(layout.y());
  const int width = zoomed(layout.x() + layout.width()) - left;
  // A drop-down list's template height includes its opened list; the box is one line.
  const int height = qobject_cast<QComboBox*>(control) ? control->sizeHint().height()
                                                       : zoomed(layout.y() + layout.height()) - top;
  control->setGeometry(left, top, width, height);
}

void apply_picture(QLabel* picture) {
  picture->setPixmap(zoomed_resource_picture(QStringLiteral("bitmaps"),
                                             picture->property(kPicture).toInt(), zoom_factor()));
}

void apply_pointer(QWidget* window) {
  const int id = window->property(kPointer).toInt();
  const QPixmap pixmap = zoomed_resource_picture(QStringLiteral("cursors"), id, zoom_factor());
  if (pixmap.isNull()) return;
  const QPoint hot_spot = resource_pointer_hot_spot(id);
  window->setCursor(QCursor(pixmap, zoomed(hot_spot.x()), zoomed(hot_spot.y())));
}

void apply_drop_down_height(QComboBox* combo) {
  // The list shows as many items as fit below the box in that height.
  const int pixels = zoomed(combo->property(kDropDown).toInt());
  const int item_height = std::max(1, combo->fontMetrics().height() + 2);
  combo->setMaxVisibleItems(std::max(1, (pixels - combo->height()) / item_height));
}

void apply_least_size(QWidget* control) {
  const QSize layout = control->property(kLeastSize).toSize();
  control->setMinimumSize(zoomed(layout.width()), zoomed(layout.height()));
}

void apply_spacing(QLayout* layout) {
  const QSize spacing = layout->property(kSpacing).toSize();
  const int margin = zoomed(spacing.width());
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(zoomed(spacing.height()));
}

// A window that is not maximised grows with the zoom up to the screen's free area, frame
// included, so that its title bar and close box stay on the screen.
void apply_window_size(QWidget* window) {
  if (window->isMaximized() || window->isFullScreen()) return;
  const QSize layout = window->property(kWindowSize).toSize();
  // A window laid out in rows grows to what they ask for.
  QSize size =
      QSize(zoomed(layout.width()), zoomed(layout.height())).expandedTo(window->sizeHint());
  if (const QScreen* screen = window->screen()) {
    size = size.boundedTo(screen->availableGeometry().size().shrunkBy(frame_margins_of(window)));
  }
  window->resize(size);
}

// A control: its font first, as a drop-down list's height follows it.
void apply_to_control(QWidget* control) {
  if (has(control, kFont)) apply_font(control);
  if (has(control, kGeometry)) apply_geometry(control);
  if (has(control, kLeastSize)) apply_least_size(control);
  if (auto* picture = qobject_cast<QLabel*>(control); picture && has(control, kPicture)) {
    apply_picture(picture);
  }
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && has(control, kDropDown)) {
    apply_drop_down_height(combo);
  }
}

// The controls inside `parent` and their layouts, also those a layout nests in other widgets;
// not those of the windows it owns, which are laid out as windows of their own.
void apply_to_controls_in(QWidget* parent) {
  if (QLayout* layout = parent->layout(); layout) {
    if (has_spacing(layout)) apply_spacing(layout);
    for (QLayout* nested : layout->findChildren<QLayout*>()) {
      if (has_spacing(nested)) apply_spacing(nested);
    }
  }
  for (QWidget* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->isWindow()) continue;
    apply_to_control(control);
    apply_to_controls_in(control);
  }
}

// The window's size last: its controls' least sizes bound how small it may be.
void apply_to_window(QWidget* window) {
  if (has(window, kFont)) apply_font(window);
  if (has(window, kPointer)) apply_pointer(window);
  apply_to_controls_in(window);
  apply_window_size(window);
}

}  // namespace

double zoom_factor() {
  return WZoom::percent() / 100.0;
}

int zoomed(int layout_pixels) {
  return static_cast<int>(std::lround(layout_pixels * zoom_factor()));
}

QPoint to_layout(const QPoint& zoomed_point) {
  const double factor = zoom_factor();
  return QPoint(static_cast<int>(std::lround(zoomed_point.x() / factor)),
                static_cast<int>(std::lround(zoomed_point.y() / factor)));
}

void set_layout_geometry(QWidget* control, const QRect& layout) {
  control->setProperty(kGeometry, layout);
  apply_geometry(control);
}

QRect layout_geometry(const QWidget* control) {
  return has(control, kGeometry) ? control->property(kGeometry).toRect() : control->geometry();
}

void set_layout_font(QWidget* widget, const QFont& font) {
  widget->setProperty(kFont, font);
  apply_font(widget);
  if (has(widget, kGeometry)) apply_geometry(widget);
}

void set_layout_picture(QLabel* picture, int resource_id) {
  picture->setProperty(kPicture, resource_id);
  apply_picture(picture);
}

void set_layout_pointer(QWidget* window, int resource_id) {
  window->setProperty(kPointer, resource_id);
  apply_pointer(window);
}

void set_layout_least_size(QWidget* control, const QSize& layout) {
  control->setProperty(kLeastSize, layout);
  apply_least_size(control);
}

void set_layout_spacing(QLayout* layout, int layout_margin, int layout_spacing) {
  layout->setProperty(kSpacing, QSize(layout_margin, layout_spacing));
  apply_spacing(layout);
}

void set_layout_drop_down_height(QWidget* combo, int layout_pixels) {
  auto* box = qobject_cast<QComboBox*>(combo);
  if (!box) return;
  box->setProperty(kDropDown, layout_pixels);
  apply_drop_down_height(box);
}

void set_layout_window(QWidget* window, const QSize& layout_size) {
  window->setProperty(kWindowSize, layout_size);
  apply_window_size(window);
}

QSize layout_window_size(const QWidget* window) {
  return window->property(kWindowSize).toSize();
}

void set_layout_application_font(const QFont& font) {
  qApp->setProperty(kFont, font);
  QApplication::setFont(zoomed_font(font));
}

void apply_zoom_to_every_window() {
  if (qApp->property(kFont).isValid()) {
    set_layout_application_font(qApp->property(kFont).value<QFont>());
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (has(window, kWindowSize)) apply_to_window(window);
  }
}
