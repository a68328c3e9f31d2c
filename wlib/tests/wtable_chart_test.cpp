// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the table and the chart: rows read only when shown; the chart module loaded when the
// first chart is shown, its days labelled once each, its value axis as given, its colours the
// desktop's and its points telling of their days.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCategoryAxis>
#include <QChartView>
#include <QColor>
#include <QLegendMarker>
#include <QLineSeries>
#include <QSet>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>
#include <QWidget>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "wcontrols.h"
#include "wform.h"
#include "wtesting.h"

namespace {

// clang-format off
constexpr WTemplateControl kControls[] = {
    {101, "tbl_runden", WControlKind::table, {5, 5, 200, 100}},
    {102, "chart_1",    WControlKind::chart, {5, 110, 200, 100}},
};
constexpr WDialogTemplate kDialog{"ID_Tables", "Tabellen", 210, 215, "8.MS Sans Serif", kControls};
// clang-format on

// Monday, 13 November 2023, as a day of the calendar.
constexpr std::int64_t kMonday = 19'674;

// A day's best sums from kMonday on, one a day, before two grade bands.
WChartData days_of_sums(const std::vector<double>& sums) {
  WChartData data{"Punkte", "Bester Wert des Tages", 0, 15, {}, {}};
  for (std::size_t day = 0; day < sums.size(); ++day) {
    data.points.push_back({kMonday + static_cast<std::int64_t>(day), sums[day],
                           WString::format("Tag %d", static_cast<int>(day) + 1)});
  }
  data.bands = {{0, 8, "Note 2", {180, 220, 120}}, {8, 15, "Note 1", {120, 200, 120}}};
  return data;
}

QChartView* view_of(WChart& chart) {
  return chart.native()->findChild<QChartView*>();
}

// The names the legend shows, in its order, once the chart is drawn.
QStringList legend_of(QChartView* view) {
  QTest::qWait(1);
  QStringList names;
  for (QLegendMarker* marker : view->chart()->legend()->markers()) {
    if (marker->isVisible()) names << marker->label();
  }
  return names;
}

class WTableChartTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(form.create(kDialog, nullptr));
    form.set_visible(true);
  }
  void TearDown() override {
    form.destroy();
    wtesting::flush_destroyed_windows();
  }
  WModelessDialog form;
};

}  // namespace

TEST_F(WTableChartTest, ATableOfManyRowsAsksOnlyForTheCellsItShows) {
  WTable table;
  ASSERT_TRUE(table.attach(form, 101));
  std::set<int> rows_asked;
  table.set_rows({"Zeit", "Übung"}, 100'000, [&](int row, int column) {
    rows_asked.insert(row);
    return WString::format("%d/%d", row, column);
  });
  QTest::qWait(1);  // a turn of the event loop: the table is drawn

  EXPECT_EQ(table.row_count(), 100'000);
  EXPECT_EQ(table.cell_text(99'999, 1), WString("99999/1"));
  rows_asked.erase(99'999);
  // The rows in view and the first hundred its columns are measured by, not all.
  EXPECT_FALSE(rows_asked.empty());
  EXPECT_LE(rows_asked.size(), 100u);
  EXPECT_LT(*rows_asked.rbegin(), 100);
}

TEST_F(WTableChartTest, ATableWithMoreRowsAsksForThemOnceItsEndIsReachedAndKeepsItsPlace) {
  WTable table;
  ASSERT_TRUE(table.attach(form, 101));
  int asked = 0;
  table.MoreRowsWantedEvent.add([&] {
    ++asked;
    return false;
  });
  const auto cell = [](int row, int) { return WString::format("Runde %d", row + 1); };
  table.set_rows({"Runde"}, 50, cell, true);
  QTest::qWait(1);
  EXPECT_EQ(asked, 0);  // the first rows fill the view

  auto* view = qobject_cast<QAbstractItemView*>(table.native());
  ASSERT_NE(view, nullptr);
  table.choose_row(49);  // the end is in view
  QTest::qWait(1);
  ASSERT_EQ(asked, 1);
  view->scrollToBottom();
  QTest::qWait(1);
  EXPECT_EQ(asked, 1);  // asked once until rows come

  table.add_rows(50, false);
  EXPECT_EQ(table.row_count(), 100);
  EXPECT_EQ(table.chosen_row(), 49);
  EXPECT_EQ(table.cell_text(99, 0), WString("Runde 100"));
  table.choose_row(99);
  QTest::qWait(1);
  EXPECT_EQ(asked, 1);  // none follow the last
}

TEST_F(WTableChartTest, ColouredCellsKeepTheirColourThroughNewRowsAndTheirTextIsBlack) {
  WTable table;
  ASSERT_TRUE(table.attach(form, 101));
  constexpr WColor kGreen{60, 170, 60};
  table.set_rows({"Kind", "Note"}, 2,
                 [](int row, int column) { return WString::format("%d/%d", row, column); });
  // Colours given after the rows reach them; the first column keeps the table's own.
  table.set_cell_colors([&](int, int column) -> std::optional<WColor> {
    if (column == 0) return std::nullopt;
    return kGreen;
  });
  EXPECT_EQ(table.cell_color(1, 1), kGreen);
  EXPECT_EQ(table.cell_color(1, 0), std::nullopt);
  // And rows set later, with black text on them alone.
  table.set_rows({"Kind", "Note"}, 3, [](int, int) { return WString("1,3"); });
  EXPECT_EQ(table.cell_color(2, 1), kGreen);
  auto* view = qobject_cast<QAbstractItemView*>(table.native());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->model()->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
  EXPECT_FALSE(view->model()->index(2, 0).data(Qt::ForegroundRole).isValid());
}

TEST_F(WTableChartTest, AChartIsDrawnByItsModuleLoadedWhenTheFirstChartIsShown) {
  WChart chart;
  ASSERT_TRUE(chart.attach(form, 102));
  EXPECT_EQ(chart.native()->findChild<QChartView*>(), nullptr);
  WChartData data = days_of_sums({12, 9});
  EXPECT_TRUE(chart.show_data(data, "Kein Diagramm"));
  QChartView* view = view_of(chart);
  ASSERT_NE(view, nullptr);
  // The two bands and the line of values, each named in the legend.
  EXPECT_EQ(view->chart()->series().size(), 3);
  EXPECT_EQ(legend_of(view), QStringList({"Note 1", "Note 2", "Bester Wert des Tages"}));
  data.points.push_back({kMonday + 2, 7, "Mi"});
  EXPECT_TRUE(chart.show_data(data, "Kein Diagramm"));
  EXPECT_EQ(chart.native()->findChildren<QChartView*>().size(), 1);
}

TEST_F(WTableChartTest, EachDayShownHasOneLabelNoTwoAlikeAndTheNewestAlways) {
  WChart chart;
  ASSERT_TRUE(chart.attach(form, 102));
  std::vector<double> sums(40, 10.0);
  ASSERT_TRUE(chart.show_data(days_of_sums(sums), "Kein Diagramm"));
  auto* days = qobject_cast<QCategoryAxis*>(view_of(chart)->chart()->axes(Qt::Horizontal).front());
  ASSERT_NE(days, nullptr);
  const auto labels_at = [&](int width) {
    chart.native()->resize(width, 200);
    QTest::qWait(1);
    return days->categoriesLabels();
  };
  const QStringList wide = labels_at(3000);
  EXPECT_EQ(wide.size(), 40);
  EXPECT_EQ(wide.front(), QString("13.11."));
  EXPECT_EQ(wide.back(), QString("22.12."));
  const QStringList narrow = labels_at(300);
  EXPECT_LT(narrow.size(), 10);
  EXPECT_EQ(narrow.back(), QString("22.12."));
  EXPECT_EQ(QSet<QString>(narrow.begin(), narrow.end()).size(), narrow.size());
}

TEST_F(WTableChartTest, TheValueAxisRunsOverTheRangeGivenAndTheTextSaysWhichWayIsBetter) {
  WChart chart;
  ASSERT_TRUE(chart.attach(form, 102));
  WChartData data = days_of_sums({14});
  data.value_axis = "Punkte von 15 – höher ist besser";
  ASSERT_TRUE(chart.show_data(data, "Kein Diagramm"));
  auto* values = qobject_cast<QValueAxis*>(view_of(chart)->chart()->axes(Qt::Vertical).front());
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->min(), 0);
  EXPECT_EQ(values->max(), 15);
  EXPECT_EQ(values->tickInterval(), 3);
  EXPECT_EQ(values->titleText(), QString("Punkte von 15 – höher ist besser"));
}

TEST_F(WTableChartTest, AChartTakesTheDesktopsColoursAndALineWithoutNameStaysOutOfTheLegend) {
  WChart chart;
  ASSERT_TRUE(chart.attach(form, 102));
  QPalette dark;
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(235, 235, 235));
  chart.native()->setPalette(dark);
  WChartData data = days_of_sums({5, 9});
  data.line = WString();
  ASSERT_TRUE(chart.show_data(data, "Kein Diagramm"));
  QChart* drawn = view_of(chart)->chart();
  EXPECT_EQ(drawn->backgroundBrush().color(), QColor(30, 30, 30));
  EXPECT_EQ(drawn->legend()->labelColor(), QColor(235, 235, 235));
  for (QAbstractAxis* axis : drawn->axes()) EXPECT_EQ(axis->labelsColor(), QColor(235, 235, 235));
  EXPECT_EQ(legend_of(view_of(chart)), QStringList({"Note 1", "Note 2"}));
}

TEST_F(WTableChartTest, APointTellsItsDaysRoundsWhenThePointerRestsOnIt) {
  WChart chart;
  ASSERT_TRUE(chart.attach(form, 102));
  ASSERT_TRUE(chart.show_data(days_of_sums({5, 9}), "Kein Diagramm"));
  auto* line = qobject_cast<QLineSeries*>(view_of(chart)->chart()->series().back());
  ASSERT_NE(line, nullptr);
  emit line->hovered(QPointF(kMonday + 0.8, 8.5), true);
  EXPECT_EQ(QToolTip::text(), QString("Tag 2"));
  emit line->hovered(QPointF(kMonday + 0.8, 8.5), false);
}
