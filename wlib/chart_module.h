// SPDX-License-Identifier: GPL-3.0-or-later
// The charts are drawn by a module of their own, loaded when the first chart is shown, so that
// the program starts without Qt's chart library; this is what the module and the library share.
#pragma once

#include <QWidget>

#include "wcontrols.h"

// A chart drawn by the module, which is also its widget.
class ChartDrawing {
 public:
  virtual ~ChartDrawing() = default;
  virtual QWidget* widget() = 0;
  virtual void show_data(const WChartData& data) = 0;
};

// The module's one entry: a new chart drawing, a child of `parent`.
using MakeChartDrawing = ChartDrawing* (*)(QWidget* parent);
inline constexpr const char* kMakeChartDrawing = "wlib_make_chart_drawing";
// The module's file, beside the program's own libraries.
inline constexpr const char* kChartModuleName = "denkfalke_chart";
