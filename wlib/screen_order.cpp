// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting controls into the order they are read on screen.
#include "screen_order.h"

#include <algorithm>

namespace {

// Where a control stands in its window.
QPoint place_in_window(const QWidget* control) {
  return control->mapTo(control->window(), QPoint(0, 0));
}

}  // namespace

void sort_in_screen_order(std::vector<QWidget*>& controls) {
  std::ranges::stable_sort(controls, {},
                           [](const QWidget* control) { return place_in_window(control).y(); });
  for (auto row_start = controls.begin(); row_start != controls.end();) {
    const QWidget* first = *row_start;
    const int row_end = place_in_window(first).y() + first->height() / 2;
    const auto row_stop = std::find_if(
        row_start, controls.end(),
        [row_end](const QWidget* control) { return place_in_window(control).y() > row_end; });
    std::stable_sort(row_start, row_stop, [](const QWidget* a, const QWidget* b) {
      return place_in_window(a).x() < place_in_window(b).x();
    });
    row_start = row_stop;
  }
}
