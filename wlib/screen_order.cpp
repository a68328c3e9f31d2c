// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting controls into the order they are read on screen.
#include "screen_order.h"

#include <algorithm>

void sort_in_screen_order(std::vector<QWidget*>& controls) {
  std::ranges::stable_sort(controls, {}, [](const QWidget* control) { return control->y(); });
  std::vector<QWidget*> sorted;
  sorted.reserve(controls.size());
  for (auto row_start = controls.begin(); row_start != controls.end();) {
    const QWidget* first = *row_start;
    const int row_end = first->y() + first->height() / 2;
    auto row_stop = std::find_if(row_start, controls.end(), [row_end](const QWidget* control) {
      return control->y() > row_end;
    });
    std::vector<QWidget*> row(row_start, row_stop);
    std::ranges::stable_sort(row, {}, [](const QWidget* control) { return control->x(); });
    sorted.insert(sorted.end(), row.begin(), row.end());
    row_start = row_stop;
  }
  controls = std::move(sorted);
}
