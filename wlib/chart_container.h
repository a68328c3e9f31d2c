// SPDX-License-Identifier: GPL-3.0-or-later
// The place of a chart in its window, which loads the chart module the first time a chart is
// shown; private to the library.
#pragma once

#include <QFrame>

#include "chart_module.h"

class QLabel;

// Loads the chart module on a thread of its own, once, so that the first chart shown finds it
// loaded and the window showing it does not wait; returns at once.
void load_chart_module_ahead();

class ChartContainer final : public QFrame {
 public:
  explicit ChartContainer(QWidget* parent);

  // Shows `data` in the module's drawing; false, with `unavailable_text` shown, if the module
  // cannot be loaded.
  bool show_data(const WChartData& data, const QString& unavailable_text);

  // Room for a chart that a parent reads at a glance: fifty lines of its text wide, sixteen high.
  QSize sizeHint() const override;

 private:
  ChartDrawing* drawing_ = nullptr;  // a child widget, made at the first chart
  QLabel* unavailable_;
};
