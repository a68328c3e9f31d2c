// SPDX-License-Identifier: GPL-3.0-or-later
// The chart module: a line of values over time in front of the bands of the grades, drawn with
// Qt Charts.
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QEvent>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <functional>
#include <vector>

#include "chart_module.h"
#include "qt_bridge.h"

namespace {

class LineOverBands final : public QChartView, public ChartDrawing {
 public:
  explicit LineOverBands(QWidget* parent) : QChartView(new QChart, parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignRight);
    chart()->setMargins(QMargins(2, 2, 2, 2));
  }

  QWidget* widget() override { return this; }

  void show_data(const WChartData& data) override {
    chart()->removeAllSeries();
    // The chart deletes the series it removes, but hands removed axes back.
    for (QAbstractAxis* axis : chart()->axes()) {
      chart()->removeAxis(axis);
      delete axis;
    }
    auto* time_axis = new QDateTimeAxis;
    time_axis->setFormat(QStringLiteral("dd.MM."));
    auto* value_axis = new QValueAxis;
    value_axis->setTitleText(to_qstring(data.value_axis));
    value_axis->setLabelFormat(QStringLiteral("%d"));
    chart()->addAxis(time_axis, Qt::AlignBottom);
    chart()->addAxis(value_axis, Qt::AlignLeft);
    const auto [first, last] = time_range(data);
    time_axis->setRange(QDateTime::fromMSecsSinceEpoch(first),
                        QDateTime::fromMSecsSinceEpoch(last));
    const auto [lowest, highest] = value_range(data);
    value_axis->setRange(lowest, highest);
    value_axis->applyNiceNumbers();
    // The highest band first, so that the legend lists them as they lie in the chart.
    std::vector<WChartBand> bands = data.bands;
    std::ranges::sort(bands, std::ranges::greater{}, &WChartBand::from);
    for (const WChartBand& band : bands) {
      add_band(band, first, last, value_axis->min(), value_axis->max());
    }
    add_values(data);
    for (QAbstractSeries* series : chart()->series()) {
      series->attachAxis(time_axis);
      series->attachAxis(value_axis);
    }
    apply_font();
  }

 protected:
  void changeEvent(QEvent* event) override {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::FontChange) apply_font();
  }

 private:
  // The first and last time shown: the values' times, a day around a single one.
  static std::pair<qint64, qint64> time_range(const WChartData& data) {
    constexpr qint64 kHalfADay = 12LL * 60 * 60 * 1000;
    if (data.points.empty()) {
      const qint64 now = QDateTime::currentMSecsSinceEpoch();
      return {now - kHalfADay, now + kHalfADay};
    }
    const auto [earliest, latest] = std::ranges::minmax(data.points, {}, &WChartPoint::time_ms);
    if (earliest.time_ms == latest.time_ms) {
      return {earliest.time_ms - kHalfADay, latest.time_ms + kHalfADay};
    }
    return {earliest.time_ms, latest.time_ms};
  }

  // From 0 to a little above the highest value, the bands' edges cut to that.
  static std::pair<double, double> value_range(const WChartData& data) {
    double highest = 1;
    for (const WChartPoint& point : data.points) highest = std::max(highest, point.value);
    return {0, highest * 1.15 + 1};
  }

  void add_band(const WChartBand& band, qint64 first, qint64 last, double lowest, double highest) {
    const double from = std::clamp(band.from, lowest, highest);
    const double to = std::clamp(band.to, lowest, highest);
    if (to <= from) return;
    auto* lower = new QLineSeries;
    auto* upper = new QLineSeries;
    for (qint64 time : {first, last}) {
      lower->append(static_cast<qreal>(time), from);
      upper->append(static_cast<qreal>(time), to);
    }
    auto* area = new QAreaSeries(upper, lower);
    // The area draws its edges but does not own them; they go with it.
    upper->setParent(area);
    lower->setParent(area);
    area->setName(to_qstring(band.label));
    QColor fill = to_qcolor(band.color);
    fill.setAlpha(90);
    area->setBrush(fill);
    area->setPen(Qt::NoPen);
    chart()->addSeries(area);
  }

  void add_values(const WChartData& data) {
    auto* line = new QLineSeries;
    line->setName(to_qstring(data.value_axis));
    line->setPen(QPen(Qt::black, 2));
    line->setPointsVisible(true);
    for (const WChartPoint& point : data.points) {
      line->append(static_cast<qreal>(point.time_ms), point.value);
    }
    chart()->addSeries(line);
  }

  // The chart's texts follow the widget's font, and with it the zoom.
  void apply_font() {
    const QFont text = font();
    chart()->legend()->setFont(text);
    for (QAbstractAxis* axis : chart()->axes()) {
      axis->setLabelsFont(text);
      axis->setTitleFont(text);
    }
  }
};

}  // namespace

extern "C" Q_DECL_EXPORT ChartDrawing* wlib_make_chart_drawing(QWidget* parent) {
  return new LineOverBands(parent);
}
