// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the path exercise window, offscreen: opening, Start and the arrangements, presses
// as real mouse presses, the time count driven by the test, the result and closing.
#include "form2.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "exercise_window_test.h"
#include "path_layouts.h"
#include "wdialog_template.h"
#include "wtesting.h"

namespace fs = std::filesystem;

namespace {

// The template places of the 28 cells, in dialog units: the homes of their slots.
constexpr struct {
  int x, y;
} kHomeSlots[28] = {
    {105, 90},  {160, 55},  {320, 60},  {250, 50},  {385, 85},  {195, 165}, {215, 95},
    {295, 110}, {350, 165}, {125, 135}, {270, 170}, {260, 225}, {360, 210}, {160, 215},
    {385, 130}, {235, 130}, {160, 100}, {415, 180}, {125, 175}, {305, 200}, {210, 200},
    {85, 50},   {385, 50},  {340, 115}, {90, 225},  {315, 250}, {185, 260}, {370, 260},
};

QPoint HomeOfSlot(int slot) {
  const auto& home = kHomeSlots[slot - 1];
  return QPoint(DialogUnitsToPixelsX(home.x), DialogUnitsToPixelsY(home.y));
}

class Form2Test : public ExerciseWindowTest<Form2> {
 protected:
  // Lets the layout counter step `steps` times, as its 10 ms timer would.
  void StepLayoutCounter(int steps) {
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(wtesting::Tick(*form.timer_fast));
  }

  void PressStart() { QTest::mouseClick(form.cb_start->native(), Qt::LeftButton); }
  void PressCell(int k) { QTest::mousePress(form.cell(k)->native(), Qt::LeftButton); }
  QPoint PlaceOf(int k) const { return form.cell(k)->native()->pos(); }
  QColor BackgroundOf(int k) const {
    return form.cell(k)->native()->palette().color(QPalette::Window);
  }
};

const QColor kNormal(255, 255, 128);
const QColor kFound(128, 255, 0);

}  // namespace

TEST_F(Form2Test, OpensIdleWithTheVariantsHeadingsAndCellTexts) {
  Open("5");

  EXPECT_TRUE(form.native()->isMaximized());
  EXPECT_EQ(form.native()->palette().color(QPalette::Window), QColor(177, 159, 185));
  EXPECT_EQ(form.label_titel->GetText(), WString("Zahlenstraße 3"));
  EXPECT_EQ(form.label_titel2->GetText(), WString("Zahlen bis 28"));
  for (int k = 1; k <= 28; ++k) {
    EXPECT_EQ(form.cell(k)->GetText(), WString(std::to_string(k)));
    EXPECT_FALSE(form.cell(k)->IsVisible()) << k;
    EXPECT_EQ(PlaceOf(k), HomeOfSlot(k)) << k;
  }
  EXPECT_TRUE(form.cb_start->IsVisible());
  EXPECT_FALSE(form.rtb_ergebnis->IsVisible());
  EXPECT_EQ(form.label_zeit->GetText(), WString());
  EXPECT_TRUE(form.timer_fast->IsRunning());
  EXPECT_EQ(form.timer_fast->Interval(), 10);
  EXPECT_FALSE(form.timer_sec->IsRunning());
}

TEST_F(Form2Test, LetterVariantsShowLettersAndOnlyTheirCells) {
  Open("6");
  EXPECT_EQ(form.label_titel->GetText(), WString("Buchstabenstraße 3"));
  EXPECT_EQ(form.cell(1)->GetText(), WString("A"));
  EXPECT_EQ(form.cell(26)->GetText(), WString("Z"));
  EXPECT_EQ(form.cell(27)->GetText(), WString("27"));
  StepLayoutCounter(4);
  PressStart();
  EXPECT_TRUE(form.cell(26)->IsVisible());
  EXPECT_FALSE(form.cell(27)->IsVisible());
  EXPECT_FALSE(form.cell(28)->IsVisible());
}

TEST_F(Form2Test, StartArrangesTheCellsByTheLayoutCounter) {
  Open("5");

  // Counter at 4: the cells stay in their template places.
  StepLayoutCounter(4);
  PressStart();
  EXPECT_FALSE(form.cb_start->IsVisible());
  EXPECT_TRUE(form.timer_sec->IsRunning());
  EXPECT_EQ(form.timer_sec->Interval(), 1500);
  for (int k = 1; k <= 28; ++k) {
    EXPECT_TRUE(form.cell(k)->IsVisible()) << k;
    EXPECT_EQ(PlaceOf(k), HomeOfSlot(k)) << k;
  }
  for (int k = 1; k <= 28; ++k) PressCell(k);

  // Counter at 2: every cell takes the home of the slot layout 2 gives it.
  StepLayoutCounter(2);
  PressStart();
  const auto layout = PathLayouts::find(PathGroup::C, 2);
  ASSERT_TRUE(layout.has_value());
  for (int slot = 1; slot <= 28; ++slot) {
    const int cell = layout->cells[static_cast<std::size_t>(slot - 1)];
    EXPECT_EQ(PlaceOf(cell), HomeOfSlot(slot)) << "cell " << cell << " in slot " << slot;
  }
  const QPoint cell_1_in_layout_2 = PlaceOf(1);
  for (int k = 1; k <= 28; ++k) PressCell(k);

  // Counter at 4 again: the cells keep the places of the round before.
  StepLayoutCounter(2);
  PressStart();
  EXPECT_EQ(PlaceOf(1), cell_1_in_layout_2);
}

TEST_F(Form2Test, StartAfterAYearWithTheWindowOpenCatchesTheCounterUpInOneStep) {
  Open("5");
  // A year of the counter's steps, owed at once.
  wtesting::AdvanceClock(std::chrono::hours(24 * 365));
  PressStart();
  // 3,153,600,000 steps from 0 end at the last of the cycle of four, which moves no cell.
  EXPECT_EQ(form.layout_counter().value(), 4);
  EXPECT_EQ(PlaceOf(7), HomeOfSlot(7));
}

TEST_F(Form2Test, PressesInOrderMarkCellsAndOthersChangeNothing) {
  Open("1");
  StepLayoutCounter(4);
  PressStart();

  PressCell(2);
  EXPECT_EQ(BackgroundOf(2), kNormal);
  PressCell(1);
  EXPECT_EQ(BackgroundOf(1), kFound);
  PressCell(1);
  EXPECT_EQ(BackgroundOf(1), kFound);
  PressCell(2);
  EXPECT_EQ(BackgroundOf(2), kFound);
  EXPECT_EQ(BackgroundOf(3), kNormal);
  EXPECT_TRUE(form.timer_sec->IsRunning());
}

TEST_F(Form2Test, TheTimeCountShowsEveryTickAndTheLastCellShowsTheResult) {
  Open("1");
  StepLayoutCounter(4);
  PressStart();
  EXPECT_EQ(form.label_zeit->GetText(), WString());
  ASSERT_TRUE(wtesting::Tick(*form.timer_sec));
  EXPECT_EQ(form.label_zeit->GetText(), WString("Zeit: 1"));
  ASSERT_TRUE(wtesting::Tick(*form.timer_sec));
  EXPECT_EQ(form.label_zeit->GetText(), WString("Zeit: 2"));

  for (int k = 1; k <= 15; ++k) PressCell(k);

  EXPECT_FALSE(form.timer_sec->IsRunning());
  EXPECT_TRUE(form.cb_start->IsVisible());
  EXPECT_TRUE(form.rtb_ergebnis->IsVisible());
  EXPECT_EQ(form.rtb_ergebnis->GetText(),
            WString("Du hast 2 Sekunden benötigt um 15 Ziffern zu finden.\n"
                    "Deine Leistung ist spitze.\nNote 1"));
  EXPECT_EQ(form.rtb_ergebnis->GetLineCount(), 3);
  for (int k = 1; k <= 28; ++k) {
    EXPECT_FALSE(form.cell(k)->IsVisible()) << k;
    EXPECT_EQ(BackgroundOf(k), kNormal) << k;
  }

  // A new round hides the result at once; the old count stays until the first tick.
  PressStart();
  EXPECT_FALSE(form.rtb_ergebnis->IsVisible());
  EXPECT_EQ(form.label_zeit->GetText(), WString("Zeit: 2"));
  ASSERT_TRUE(wtesting::Tick(*form.timer_sec));
  EXPECT_EQ(form.label_zeit->GetText(), WString("Zeit: 1"));
}

TEST_F(Form2Test, ClosingDuringARoundAndReopeningStartsIdle) {
  Open("3");
  StepLayoutCounter(2);
  PressStart();
  ASSERT_TRUE(wtesting::Tick(*form.timer_sec));
  PressCell(1);

  form.native()->close();
  EXPECT_FALSE(form.HasWindow());
  EXPECT_EQ(form.timer_sec.get(), nullptr);

  Open("4");
  EXPECT_EQ(form.label_titel->GetText(), WString("Buchstabenstraße 2"));
  EXPECT_TRUE(form.cb_start->IsVisible());
  EXPECT_FALSE(form.rtb_ergebnis->IsVisible());
  EXPECT_EQ(form.label_zeit->GetText(), WString());
  for (int k = 1; k <= 28; ++k) {
    EXPECT_FALSE(form.cell(k)->IsVisible()) << k;
    EXPECT_EQ(PlaceOf(k), HomeOfSlot(k)) << k;
  }
}

TEST_F(Form2Test, ASecondOpeningWhileOpenChangesNothing) {
  Open("1");
  hand_off.write_variant("6");
  EXPECT_FALSE(form.Create(nullptr));
  EXPECT_EQ(form.label_titel->GetText(), WString("Zahlenstraße 1"));
}

TEST_F(Form2Test, WithoutAHandOffTheHeadingsStayEmptyAndThePreviousVariantJudges) {
  Open("1");
  form.native()->close();
  fs::remove("z.txt");
  OpenWithoutHandOff();

  EXPECT_EQ(form.label_titel->GetText(), WString());
  EXPECT_EQ(form.cell(1)->GetText(), WString("1"));
  StepLayoutCounter(4);
  PressStart();
  for (int k = 1; k <= 15; ++k) PressCell(k);
  // Variant "1" still ends the round at cell 15.
  EXPECT_TRUE(form.rtb_ergebnis->IsVisible());
}

namespace {

class Form2KeyboardTest : public Form2Test {
 protected:
  // The cells, by number, that Tab visits from cell 1 until it comes back to it.
  std::vector<int> CellsInTabOrder() {
    form.cell(1)->SetFocus();
    std::vector<int> cells;
    for (int presses = 0; presses < 40; ++presses) {
      for (int k = 1; k <= 28; ++k) {
        if (QApplication::focusWidget() == form.cell(k)->native()) cells.push_back(k);
      }
      PressKey(Qt::Key_Tab);
      if (QApplication::focusWidget() == form.cell(1)->native()) break;
    }
    return cells;
  }
};

}  // namespace

TEST_F(Form2KeyboardTest, TheTimeCountIsReadByItsTextAndTheHeadingsBeforeTheCells) {
  Open("1");
  StepLayoutCounter(4);
  PressStart();
  ASSERT_TRUE(wtesting::Tick(*form.timer_sec));

  EXPECT_EQ(wtesting::AccessibleName(form.label_zeit->native()), QString("Zeit: 1"));
  const QStringList order = wtesting::AccessibleReadingOrder(form.native());
  EXPECT_LT(order.indexOf("label_titel"), order.indexOf("label_titel2"));
  for (int k = 1; k <= 15; ++k) {
    EXPECT_LT(order.indexOf("label_titel2"), order.indexOf(QString("label_%1").arg(k))) << k;
  }
}

TEST_F(Form2KeyboardTest, TheWindowAndEveryShownControlHaveNamesAndRoles) {
  Open("2");
  EXPECT_EQ(wtesting::AccessibleName(form.native()), QString("Buchstabenstraße 1"));
  EXPECT_EQ(form.native()->windowTitle(), QString("Buchstabenstraße 1"));
  StepLayoutCounter(2);
  PressStart();
  EXPECT_EQ(wtesting::ShownControlsWithoutAccessibleName(form.native()), QStringList());
  EXPECT_EQ(wtesting::AccessibleName(form.cell(1)->native()), QString("A"));
  EXPECT_EQ(wtesting::AccessibleName(form.cell(15)->native()), QString("O"));
  EXPECT_EQ(wtesting::AccessibleRole(form.cell(15)->native()), QAccessible::Button);
  EXPECT_EQ(wtesting::AccessibleName(form.label_titel2->native()), QString("15 Buchstaben"));
  EXPECT_EQ(wtesting::AccessibleRole(form.label_titel2->native()), QAccessible::StaticText);
  EXPECT_EQ(wtesting::AccessibleName(form.cb_farbe->native()),
            QString::fromStdString(form.cb_farbe->GetText().str()));
  EXPECT_EQ(wtesting::AccessibleRole(form.cb_farbe->native()), QAccessible::Button);
  for (int k = 1; k <= 15; ++k) PressCell(k);
  EXPECT_EQ(wtesting::AccessibleName(form.rtb_ergebnis->native()), QString("Ergebnis"));
  EXPECT_EQ(wtesting::ShownControlsWithoutAccessibleName(form.native()), QStringList());
  Close();

  fs::remove("z.txt");
  OpenWithoutHandOff();
  EXPECT_EQ(wtesting::AccessibleName(form.native()), QString("Zahlen- und Buchstabenstraße"));
}

TEST_F(Form2KeyboardTest, ARoundIsPlayedWithTabAndSpaceAlone) {
  Open("1");
  StepLayoutCounter(2);
  Activate();
  TabTo(form.cb_start->native());
  PressKey(Qt::Key_Space);
  ASSERT_TRUE(form.timer_sec->IsRunning());
  ASSERT_TRUE(wtesting::Tick(*form.timer_sec));

  for (int k = 1; k <= 15; ++k) {
    SCOPED_TRACE(k);
    TabTo(form.cell(k)->native());
    PressKey(Qt::Key_Space);
    // The last press ends the round and hides every cell.
    if (k < 15) {
      EXPECT_EQ(BackgroundOf(k), kFound);
    }
  }
  EXPECT_FALSE(form.timer_sec->IsRunning());
  EXPECT_TRUE(form.rtb_ergebnis->IsVisible());
  EXPECT_EQ(form.rtb_ergebnis->GetLine(0),
            WString("Du hast 1 Sekunden benötigt um 15 Ziffern zu finden."));
}

TEST_F(Form2KeyboardTest, TabGoesOverTheCellsAsTheyStandNotInTheirOrder) {
  Open("1");
  // Counter at 4: the cells stay in their template places, cell k in slot k.
  StepLayoutCounter(4);
  Activate();
  PressStart();
  std::vector<int> visited = CellsInTabOrder();
  // Row by row from the top, each row from the left; a cell whose middle is above the lower edge
  // of a row's highest cell belongs to that row.
  const std::vector<int> reading_order = {2, 4, 3, 1, 7, 5, 8, 10, 15, 6, 11, 9, 14, 13, 12};
  std::ranges::rotate(visited, std::ranges::find(visited, reading_order[0]));
  EXPECT_EQ(visited, reading_order);
}
