// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the chart module and giving it its place.
#include "chart_container.h"

#include <QLabel>
#include <QVBoxLayout>
#include <future>

#include "game_module.h"

namespace {

MakeChartDrawing chart_module_entry() {
  static const MakeChartDrawing entry = reinterpret_cast<MakeChartDrawing>(
      game_module_entry(game_module_folders(), kChartModuleName, kMakeChartDrawing));
  return entry;
}

}  // namespace

void load_chart_module_ahead() {
  // Kept to the program's end, whose static teardown waits for a loading not yet done.
  static const std::future<void> loading =
      std::async(std::launch::async, [] { chart_module_entry(); });
}

ChartContainer::ChartContainer(QWidget* parent) : QFrame(parent), unavailable_(new QLabel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  unavailable_->setWordWrap(true);
  unavailable_->setAlignment(Qt::AlignCenter);
  unavailable_->hide();
  layout->addWidget(unavailable_);
}

bool ChartContainer::show_data(const WChartData& data, const QString& unavailable_text) {
  if (!drawing_) {
    if (const MakeChartDrawing make = chart_module_entry()) {
      drawing_ = make(this);
      layout()->addWidget(drawing_->widget());
      // Shown with the container from now on: its layout counts it at once.
      drawing_->widget()->show();
    }
  }
  unavailable_->setText(unavailable_text);
  unavailable_->setVisible(!drawing_);
  if (drawing_) drawing_->show_data(data);
  return drawing_ != nullptr;
}

QSize ChartContainer::sizeHint() const {
  const int line = fontMetrics().height();
  return {50 * line, 16 * line};
}
