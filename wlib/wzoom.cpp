// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom of every window, its steps, and the step that fits a layout on the screen.
#include "wzoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "wdialog_template.h"
#include "window_placement.h"
#include "zoom_layout.h"

namespace {

int current_percent = WZoom::kNormal;
bool fitted = false;

// Shows every window at `step` (one of the steps), fitted or not, and tells of a change.
void show_at(int step, bool fit) {
  if (step == current_percent && fit == fitted) return;
  const bool resized = step != current_percent;
  current_percent = step;
  fitted = fit;
  if (resized && qApp) apply_zoom_to_every_window();
  WZoom::ChangedEvent().fire(step);
}

// The step nearest `percent`; the lower one halfway between two.
int nearest_step(int percent) {
  return *std::ranges::min_element(WZoom::kSteps, {}, [percent](int step) {
    return std::abs(step - percent) * 2 + (step > percent ? 1 : 0);
  });
}

std::size_t step_index(int percent) {
  return static_cast<std::size_t>(std::ranges::find(WZoom::kSteps, nearest_step(percent)) -
                                  WZoom::kSteps.begin());
}

// The height of a drop-down list's box in dialog units: its template height includes the list,
// which opens over whatever lies below.
constexpr int kDropDownBoxHeight = 14;

// The part of a template the window and its controls cover, in layout pixels from the client
// area's corner.
QSize layout_extent(const WDialogTemplate& layout) {
  QSize extent(dialog_units_to_pixels_x(layout.width), dialog_units_to_pixels_y(layout.height));
  for (const WTemplateControl& control : layout.controls) {
    const int height =
        control.kind == WControlKind::combo_box ? kDropDownBoxHeight : control.rect.height;
    extent = extent.expandedTo(QSize(dialog_units_to_pixels_x(control.rect.x + control.rect.width),
                                     dialog_units_to_pixels_y(control.rect.y + height)));
  }
  return extent;
}

}  // namespace

int WZoom::percent() {
  return current_percent;
}

void WZoom::set_percent(int percent) {
  show_at(nearest_step(percent), false);
}

void WZoom::fit(const WDialogTemplate& layout) {
  show_at(fitting_percent(layout), true);
}

bool WZoom::is_fitted() {
  return fitted;
}

void WZoom::zoom_in() {
  set_percent(kSteps[std::min(step_index(current_percent) + 1, kSteps.size() - 1)]);
}

void WZoom::zoom_out() {
  const std::size_t step = step_index(current_percent);
  set_percent(kSteps[step == 0 ? 0 : step - 1]);
}

void WZoom::reset() {
  set_percent(kNormal);
}

int WZoom::fitting_percent(const WDialogTemplate& layout) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return kNormal;
  // A maximised window fills the work area but for its frame.
  const QSize room = screen->availableGeometry().size().shrunkBy(expected_frame_margins(nullptr));
  const QSize extent = layout_extent(layout);
  int fitting = kSteps.front();
  for (int step : kSteps) {
    if (extent.width() * step <= room.width() * 100 &&
        extent.height() * step <= room.height() * 100) {
      fitting = step;
    }
  }
  return fitting;
}

bool WZoom::is_step(int percent) {
  return std::ranges::find(kSteps, percent) != kSteps.end();
}

WEvent<int>& WZoom::ChangedEvent() {
  static WEvent<int> changed;
  return changed;
}
