// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the table and the chart: rows read only when shown, and the chart module loaded when
// the first chart is shown.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QChartView>
#include <QTest>
#include <QWidget>
#include <set>
#include <utility>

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

TEST_F(WTableChartTest, AChartIsDrawnByItsModuleLoadedWhenTheFirstChartIsShown) {
  WChart chart;
  ASSERT_TRUE(chart.attach(form, 102));
  EXPECT_EQ(chart.native()->findChild<QChartView*>(), nullptr);
  WChartData data{"Sekunden",
                  {{1'700'000'000'000, 12}, {1'700'086'400'000, 9}},
                  {{0, 4, "Note 1", {120, 200, 120}}, {4, 6, "Note 1,3", {180, 220, 120}}}};
  EXPECT_TRUE(chart.show_data(data, "Kein Diagramm"));
  auto* view = chart.native()->findChild<QChartView*>();
  ASSERT_NE(view, nullptr);
  // The two bands and the line of values.
  EXPECT_EQ(view->chart()->series().size(), 3);
  data.points.push_back({1'700'172'800'000, 7});
  EXPECT_TRUE(chart.show_data(data, "Kein Diagramm"));
  EXPECT_EQ(chart.native()->findChildren<QChartView*>().size(), 1);
}
