// SPDX-License-Identifier: GPL-3.0-or-later
// Laying a layout template's controls out in rows, the rows in a scrolled area, the button row
// below it.
#include "layout_window.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <algorithm>
#include <vector>

#include "accessibility.h"
#include "template_widgets.h"
#include "zoom_layout.h"

namespace {

// Around the window's edge and between its rows and controls, in layout pixels.
constexpr int kWindowMargin = 10;
constexpr int kControlSpacing = 6;

QWidget* build_control(const WLayoutControl& control, QWidget* parent) {
  QWidget* widget = build_control_widget(control.as_template_control(), parent);
  set_layout_least_size(widget, QSize(dialog_units_to_pixels_x(control.least.width),
                                      dialog_units_to_pixels_y(control.least.height)));
  // A label of one line stands level with the box or button beside it.
  if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) {
    label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
  }
  return widget;
}

QBoxLayout* new_row() {
  auto* row = new QHBoxLayout;
  set_layout_spacing(row, 0, kControlSpacing);
  return row;
}

// The rows of the layout, top to bottom, in a widget that the scrolled area shows.
QWidget* build_rows(const WLayoutTemplate& layout, std::map<int, QPointer<QWidget>>& controls) {
  auto* rows_widget = new QWidget;
  rows_widget->setObjectName(QStringLiteral("wlib_rows"));
  describe_controls_of(rows_widget);
  auto* rows = new QVBoxLayout(rows_widget);
  set_layout_spacing(rows, 0, kControlSpacing);
  int last_row = -1;
  for (const WLayoutControl& control : layout.controls)
    last_row = std::max(last_row, control.place.row);
  bool any_row_grows = false;
  for (int index = 0; index <= last_row; ++index) {
    QBoxLayout* row = new_row();
    int height_share = 0;
    bool any_control_widens = false;
    for (const WLayoutControl& control : layout.controls) {
      if (control.place.row != index) continue;
      QWidget* widget = build_control(control, rows_widget);
      row->addWidget(widget, control.place.width_share);
      controls[control.id] = widget;
      height_share = std::max(height_share, control.place.height_share);
      any_control_widens = any_control_widens || control.place.width_share > 0;
    }
    // Controls that keep their own widths stand at the row's left.
    if (!any_control_widens) row->addStretch(1);
    rows->addLayout(row, height_share);
    any_row_grows = any_row_grows || height_share > 0;
  }
  // Rows that keep their own heights stand at the top.
  if (!any_row_grows) rows->addStretch(1);
  return rows_widget;
}

QBoxLayout* build_button_row(const WLayoutTemplate& layout, QWidget* window,
                             std::map<int, QPointer<QWidget>>& controls) {
  QBoxLayout* row = new_row();
  row->addStretch(1);
  for (const WLayoutControl& control : layout.controls) {
    if (control.place.row != kButtonRow) continue;
    QWidget* widget = build_control(control, window);
    row->addWidget(widget);
    controls[control.id] = widget;
  }
  return row;
}

}  // namespace

void build_layout_window(const WLayoutTemplate& layout, QWidget* window,
                         std::map<int, QPointer<QWidget>>& controls) {
  auto* scrolled = new QScrollArea(window);
  scrolled->setObjectName(QStringLiteral("wlib_scrolled"));
  scrolled->setFrameShape(QFrame::NoFrame);
  // The controls take the keyboard focus; the area follows it to the control focused.
  scrolled->setFocusPolicy(Qt::NoFocus);
  scrolled->setWidgetResizable(true);
  scrolled->setWidget(build_rows(layout, controls));
  auto* whole = new QVBoxLayout(window);
  set_layout_spacing(whole, kWindowMargin, kControlSpacing);
  whole->addWidget(scrolled, 1);
  whole->addLayout(build_button_row(layout, window, controls));
}
