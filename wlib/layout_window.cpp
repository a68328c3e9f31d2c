// SPDX-License-Identifier: GPL-3.0-or-later
// Laying a layout template's controls out in rows, the rows in a scrolled area, the button row
// below it.
#include "layout_window.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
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
  // A control that takes no share of the height keeps its own, all a table's rows for one.
  if (control.place.height_share == 0) {
    QSizePolicy policy = widget->sizePolicy();
    if (policy.verticalPolicy() & QSizePolicy::ShrinkFlag) {
      policy.setVerticalPolicy(QSizePolicy::Minimum);
      widget->setSizePolicy(policy);
    }
  }
  // A label of one line stands level with the box or button beside it.
  if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) {
    label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
  }
  return widget;
}

// The scrolled area of the rows, which asks for room for all of them.
class RowsArea final : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    const QSize rows = widget() ? widget()->sizeHint() : QSize();
    return rows + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
  }

 protected:
  // What the rows ask for changes with what they show, once the window is shown.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
  }
};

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
  auto* scrolled = new RowsArea(window);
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

namespace {

// Forgets what `item` and everything laid out in it asked for: a layout that is not shown keeps
// what its rows asked for until it is.
void forget_sizes(QLayoutItem* item) {
  item->invalidate();
  if (QLayout* layout = item->layout()) {
    for (int index = 0; index < layout->count(); ++index) forget_sizes(layout->itemAt(index));
  }
}

}  // namespace

void ask_rows_for_room(QWidget* window) {
  auto* scrolled = window->findChild<QScrollArea*>(QStringLiteral("wlib_scrolled"));
  if (!scrolled || !scrolled->widget() || !scrolled->widget()->layout()) return;
  forget_sizes(scrolled->widget()->layout());
  scrolled->updateGeometry();
}

QWidget* rows_of(QWidget* window) {
  auto* scrolled = window->findChild<QScrollArea*>(QStringLiteral("wlib_scrolled"));
  return scrolled ? scrolled->widget() : nullptr;
}
