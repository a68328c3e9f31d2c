// SPDX-License-Identifier: GPL-3.0-or-later
// The chart module: a line of values, one a day, in front of the bands of the grades, drawn with
// Qt Charts in the desktop's colours.
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QLegendMarker>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "chart_module.h"
#include "qt_bridge.h"

namespace {

// The most steps the value axis is divided into.
constexpr double kMostValueSteps = 8;
// How opaque a band is over a light background, and over a dark one, where the line of values
// is light and needs a darker band behind it.
constexpr int kBandAlphaOnLight = 90;
constexpr int kBandAlphaOnDark = 120;

QDate date_of(std::int64_t day) {
  return QDate(1970, 1, 1).addDays(day);
}

// A step of the value axis that divides `span` into at most kMostValueSteps, the smallest that
// ends exactly at its top if one does.
double value_step(double span) {
  constexpr std::array<double, 9> kSteps{1, 2, 3, 5, 10, 15, 20, 25, 50};
  std::vector<double> fitting;
  for (double scale = 1; fitting.empty(); scale *= 100) {
    for (double step : kSteps) {
      if (span / (step * scale) <= kMostValueSteps) fitting.push_back(step * scale);
    }
  }
  const auto exact =
      std::ranges::find_if(fitting, [span](double step) { return std::fmod(span, step) == 0; });
  return exact != fitting.end() ? *exact : fitting.front();
}

class DayChart final : public QChartView, public ChartDrawing {
 public:
  explicit DayChart(QWidget* parent) : QChartView(new QChart, parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignRight);
    chart()->setMargins(QMargins(2, 2, 2, 2));
    chart()->setBackgroundRoundness(0);
    // The days are labelled anew when the room for their labels changes.
    connect(chart(), &QChart::plotAreaChanged, this, [this](const QRectF& area) {
      if (area.width() != labelled_width_) label_days();
    });
  }

  QWidget* widget() override { return this; }

  void show_data(const WChartData& data) override {
    data_ = data;
    chart()->removeAllSeries();
    line_ = nullptr;
    bands_.clear();
    // The chart deletes the series it removes, but hands removed axes back.
    for (QAbstractAxis* axis : chart()->axes()) {
      chart()->removeAxis(axis);
      delete axis;
    }
    day_axis_ = new QCategoryAxis;
    day_axis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    value_axis_ = new QValueAxis;
    value_axis_->setTitleText(to_qstring(data.value_axis));
    value_axis_->setRange(data.lowest, data.highest);
    value_axis_->setTickType(QValueAxis::TicksDynamic);
    value_axis_->setTickAnchor(data.lowest);
    value_axis_->setTickInterval(value_step(data.highest - data.lowest));
    value_axis_->setLabelFormat(QStringLiteral("%d"));
    chart()->addAxis(day_axis_, Qt::AlignBottom);
    chart()->addAxis(value_axis_, Qt::AlignLeft);
    const auto [first, last] = day_range();
    day_axis_->setRange(first, last);
    // The highest band first, so that the legend lists them as they lie in the chart.
    std::vector<WChartBand> bands = data.bands;
    std::ranges::sort(bands, std::ranges::greater{}, &WChartBand::from);
    for (const WChartBand& band : bands) add_band(band, first, last);
    add_values();
    for (QAbstractSeries* series : chart()->series()) {
      series->attachAxis(day_axis_);
      series->attachAxis(value_axis_);
    }
    label_days();
    apply_font();
    apply_palette();
  }

 protected:
  void changeEvent(QEvent* event) override {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
      apply_font();
      label_days();
    }
    if (event->type() == QEvent::PaletteChange) apply_palette();
  }

 private:
  // The days shown: half a day before the first point and after the last.
  std::pair<double, double> day_range() const {
    if (data_.points.empty()) return {0, 1};
    const auto [earliest, latest] = std::ranges::minmax(data_.points, {}, &WChartPoint::day);
    return {static_cast<double>(earliest.day) - 0.5, static_cast<double>(latest.day) + 0.5};
  }

  void add_band(const WChartBand& band, double first, double last) {
    const double from = std::clamp(band.from, data_.lowest, data_.highest);
    const double to = std::clamp(band.to, data_.lowest, data_.highest);
    if (to <= from) return;
    auto* lower = new QLineSeries;
    auto* upper = new QLineSeries;
    for (double day : {first, last}) {
      lower->append(day, from);
      upper->append(day, to);
    }
    auto* area = new QAreaSeries(upper, lower);
    // The area draws its edges but does not own them; they go with it.
    upper->setParent(area);
    lower->setParent(area);
    area->setName(to_qstring(band.label));
    area->setPen(Qt::NoPen);
    chart()->addSeries(area);
    bands_.emplace_back(area, to_qcolor(band.color));
  }

  void add_values() {
    line_ = new QLineSeries;
    line_->setName(to_qstring(data_.line));
    line_->setPointsVisible(true);
    for (const WChartPoint& point : data_.points) {
      line_->append(static_cast<qreal>(point.day), point.value);
    }
    connect(line_, &QXYSeries::hovered, this,
            [this](const QPointF& at, bool over) { show_tooltip_near(at, over); });
    chart()->addSeries(line_);
    // A series without a name would stand in the legend as a square without a word.
    for (QLegendMarker* marker : chart()->legend()->markers()) {
      if (marker->label().isEmpty()) marker->setVisible(false);
    }
  }

  void show_tooltip_near(const QPointF& at, bool over) {
    if (!over || data_.points.empty()) return QToolTip::hideText();
    const auto nearest =
        std::ranges::min_element(data_.points, {}, [&at](const WChartPoint& point) {
          return std::abs(static_cast<double>(point.day) - at.x());
        });
    QToolTip::showText(QCursor::pos(), to_qstring(nearest->tooltip), this);
  }

  // One label for each day of a point, dd.MM., as many as there is room for: then every second,
  // third … day of a point, counted back from the newest, which always has its label.
  void label_days() {
    if (!day_axis_) return;
    for (const QString& label : day_axis_->categoriesLabels()) day_axis_->remove(label);
    if (data_.points.empty()) return;
    const bool one_year =
        date_of(data_.points.front().day).year() == date_of(data_.points.back().day).year();
    const QString format = one_year ? QStringLiteral("dd.MM.") : QStringLiteral("dd.MM.yy");
    const QFontMetrics metrics(day_axis_->labelsFont());
    const int label_width = metrics.horizontalAdvance(QStringLiteral("00.00.00")) * 3 / 2;
    labelled_width_ = chart()->plotArea().width();
    const double room = labelled_width_ > 0 ? labelled_width_ : width() / 2.0;
    const auto fitting = std::max<std::size_t>(1, static_cast<std::size_t>(room / label_width));
    const std::size_t every = (data_.points.size() + fitting - 1) / fitting;
    std::vector<std::int64_t> labelled;
    for (std::size_t back = 0; back < data_.points.size(); back += every) {
      labelled.push_back(data_.points[data_.points.size() - 1 - back].day);
    }
    std::ranges::reverse(labelled);
    day_axis_->setStartValue(day_range().first);
    for (const std::int64_t day : labelled) {
      day_axis_->append(date_of(day).toString(format), static_cast<double>(day));
    }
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

  // Background, texts, axes and the line in the desktop's colours; the bands in theirs, as
  // opaque as the background lets the line stand out in front of them.
  void apply_palette() {
    const QColor background = palette().color(QPalette::Base);
    const QColor text = palette().color(QPalette::Text);
    setBackgroundBrush(background);
    chart()->setBackgroundBrush(background);
    chart()->setBackgroundPen(Qt::NoPen);
    chart()->setPlotAreaBackgroundVisible(false);
    chart()->legend()->setLabelColor(text);
    for (QAbstractAxis* axis : chart()->axes()) {
      axis->setLabelsColor(text);
      axis->setTitleBrush(text);
      axis->setLinePenColor(text);
      axis->setGridLineColor(palette().color(QPalette::Mid));
    }
    const int alpha = background.lightness() < 128 ? kBandAlphaOnDark : kBandAlphaOnLight;
    for (auto& [area, colour] : bands_) {
      QColor fill = colour;
      fill.setAlpha(alpha);
      area->setBrush(fill);
    }
    if (line_) {
      line_->setPen(QPen(text, 2));
      line_->setColor(text);
    }
  }

  WChartData data_;
  QCategoryAxis* day_axis_ = nullptr;
  QValueAxis* value_axis_ = nullptr;
  QLineSeries* line_ = nullptr;
  std::vector<std::pair<QAreaSeries*, QColor>> bands_;  // each with its colour
  double labelled_width_ = -1;                          // the room the days were labelled for
};

}  // namespace

extern "C" Q_DECL_EXPORT ChartDrawing* wlib_make_chart_drawing(QWidget* parent) {
  return new DayChart(parent);
}
