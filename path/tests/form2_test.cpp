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
#include "wzoom.h"

namespace fs = std::filesystem;

namespace {

// The template places of the 28 cells, in dialog units: the homes of their slots.
constexpr struct {
  // Dialog units, not pixels; home_of_slot converts them when a test asks for a place.
  int x, y;
} kHomeSlots[28] = {
    {105, 90},  {160, 55},  {320, 60},  {250, 50},  {385, 85},  {195, 165}, {215, 95},
    {295, 110}, {350, 165}, {125, 135}, {270, 170}, {260, 225}, {360, 210}, {160, 215},
    {385, 130}, {235, 130}, {160, 100}, {415, 180}, {125, 175}, {305, 200}, {210, 200},
    {85, 50},   {385, 50},  {340, 115}, {90, 225},  {315, 250}, {185, 260}, {370, 260},
};

// Slots count from 1, so slot 1 reads entry 0, {105, 90}. Nothing checks the range, so callers
// pass 1 to 28 only.
QPoint home_of_slot(int slot) {
  const auto& home = kHomeSlots[slot - 1];
  return QPoint(dialog_units_to_pixels_x(home.x), dialog_units_to_pixels_y(home.y));
}

// Presses go to the window's native widgets through QTest as real mouse events. Places and colours
// are read back from the widgets themselves, so the tests check what the window shows and not only
// the exercise's state.
class Form2Test : public ExerciseWindowTest<Form2> {
 protected:
  // Lets the layout counter step `steps` times, as its 10 ms timer would.
  void step_layout_counter(int steps) {
    // Each step is one forced timeout of timer_fast and must succeed. From the tests, the counter
    // cycles 1, 2, 3, 4: four steps from a fresh window give 4 (no move), and two more give 2.
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(wtesting::tick(*form.timer_fast));
  }

  // Start takes a full click, a press and a release.
  void press_start() { QTest::mouseClick(form.cb_start->native(), Qt::LeftButton); }
  // Only a press is sent, with no release, and the tests rely on that press alone to mark or
  // finish a cell. With no position given, QTest presses in the middle of the widget.
  void press_cell(int k) { QTest::mousePress(form.cell(k)->native(), Qt::LeftButton); }
  // The place relative to the parent, in pixels, compared against home_of_slot.
  QPoint place_of(int k) const { return form.cell(k)->native()->pos(); }
  // The Window role of the cell's palette is the background that kNormal and kFound are checked
  // against.
  QColor background_of(int k) const {
    return form.cell(k)->native()->palette().color(QPalette::Window);
  }
};

// Background of a cell that is shown but not yet found. A finished round resets every cell to it.
const QColor kNormal(255, 255, 128);
// Background of a cell after an accepted press.
const QColor kFound(128, 255, 0);

}  // namespace

// Variant "5" uses all 28 cells, so every cell's text, place and visibility is checked.
TEST_F(Form2Test, OpensIdleWithTheVariantsHeadingsAndCellTexts) {
  open("5");

  EXPECT_TRUE(form.native()->isMaximized());
  // The window's own background colour while idle.
  EXPECT_EQ(form.native()->palette().color(QPalette::Window), QColor(177, 159, 185));
  EXPECT_EQ(form.label_titel->get_text(), WString("Zahlenstraße 3"));
  EXPECT_EQ(form.label_titel2->get_text(), WString("Zahlen bis 28"));
  for (int k = 1; k <= 28; ++k) {
    // A number variant shows each cell's number as its text, e.g. cell 7 shows "7".
    EXPECT_EQ(form.cell(k)->get_text(), WString(std::to_string(k)));
    EXPECT_FALSE(form.cell(k)->is_visible()) << k;
    // Before any round, cell k stands at the home of slot k.
    EXPECT_EQ(place_of(k), home_of_slot(k)) << k;
  }
  EXPECT_TRUE(form.cb_start->is_visible());
  EXPECT_FALSE(form.rtb_ergebnis->is_visible());
  EXPECT_EQ(form.label_zeit->get_text(), WString());
  // The 10 ms timer already runs while the window is idle, so the layout counter moves on before
  // Start is pressed.
  EXPECT_TRUE(form.timer_fast->is_running());
  EXPECT_EQ(form.timer_fast->interval(), 10);
  // The second timer runs only during a round.
  EXPECT_FALSE(form.timer_sec->is_running());
}

TEST_F(Form2Test, LetterVariantsShowLettersAndOnlyTheirCells) {
  open("6");
  EXPECT_EQ(form.label_titel->get_text(), WString("Buchstabenstraße 3"));
  EXPECT_EQ(form.cell(1)->get_text(), WString("A"));
  EXPECT_EQ(form.cell(26)->get_text(), WString("Z"));
  // Variant "6" has 26 cells, so cell 27 keeps its number text instead of a letter.
  EXPECT_EQ(form.cell(27)->get_text(), WString("27"));
  // Four steps bring the counter to 4, which leaves the cells in their template places.
  step_layout_counter(4);
  press_start();
  EXPECT_TRUE(form.cell(26)->is_visible());
  // Cells beyond N stay hidden even during a round.
  EXPECT_FALSE(form.cell(27)->is_visible());
  EXPECT_FALSE(form.cell(28)->is_visible());
}

TEST_F(Form2Test, StartArrangesTheCellsByTheLayoutCounter) {
  open("5");

  // Counter at 4: the cells stay in their template places.
  step_layout_counter(4);
  press_start();
  EXPECT_FALSE(form.cb_start->is_visible());
  EXPECT_TRUE(form.timer_sec->is_running());
  // The time-count timer fires every 1500 ms.
  EXPECT_EQ(form.timer_sec->interval(), 1500);
  for (int k = 1; k <= 28; ++k) {
    EXPECT_TRUE(form.cell(k)->is_visible()) << k;
    EXPECT_EQ(place_of(k), home_of_slot(k)) << k;
  }
  // Pressing 1 to 28 in order ends the round, so the next Start begins a fresh one.
  for (int k = 1; k <= 28; ++k) press_cell(k);

  // Counter at 2: every cell takes the home of the slot layout 2 gives it.
  step_layout_counter(2);
  press_start();
  const auto layout = PathLayouts::find(PathGroup::C, 2);
  ASSERT_TRUE(layout.has_value());
  for (int slot = 1; slot <= 28; ++slot) {
    // Slot s takes entry s-1 of the row. In group C layout 2, slot 1 holds cell 21, which must
    // stand at {105, 90}.
    const int cell = layout->cells[static_cast<std::size_t>(slot - 1)];
    EXPECT_EQ(place_of(cell), home_of_slot(slot)) << "cell " << cell << " in slot " << slot;
  }
  // In C layout 2, cell 1 is entry 4, so it stands at the home of slot 5, {385, 85}.
  const QPoint cell_1_in_layout_2 = place_of(1);
  for (int k = 1; k <= 28; ++k) press_cell(k);

  // Counter at 4 again: the cells keep the places of the round before.
  step_layout_counter(2);
  press_start();
  // Layout 4 moves nothing, so cell 1 stays in slot 5 and does not go back to slot 1.
  EXPECT_EQ(place_of(1), cell_1_in_layout_2);
}

TEST_F(Form2Test, AtEveryZoomTheCellsTakeTheirArrangementAndPressesInTheirMiddleFinish) {
  // Zoom percentages below, at and well above the usual sizes, each in its own window.
  for (int step : {67, 150, 300}) {
    SCOPED_TRACE(step);
    WZoom::set_percent(step);
    open("5");
    step_layout_counter(2);
    press_start();
    const auto layout = PathLayouts::find(PathGroup::C, 2);
    for (int slot = 1; slot <= 28; ++slot) {
      // The expected place is the unzoomed home scaled by the zoom. At 150, slot 1's home is
      // multiplied by 1.5.
      const QPoint expected = home_of_slot(slot) * (step / 100.0);
      const QPoint shown = place_of(layout->cells[static_cast<std::size_t>(slot - 1)]);
      // Two pixels of Manhattan distance allow for rounding when the place is scaled.
      EXPECT_LE((shown - expected).manhattanLength(), 2) << "slot " << slot;
    }
    // A change of the zoom in the middle of the round keeps every cell in its slot.
    WZoom::set_percent(100);
    // After going back to 100 the first slot's cell, cell 21, is exactly at slot 1's home again.
    EXPECT_EQ(place_of(layout->cells[0]), home_of_slot(1));
    // The zoom is restored before the presses, so each press lands in the middle of the cell as it
    // stands at that zoom.
    WZoom::set_percent(step);
    for (int k = 1; k <= 28; ++k) press_cell(k);
    EXPECT_FALSE(form.exercise().running());
    EXPECT_TRUE(form.cb_start->is_visible());
    // Closing gives each zoom a fresh window and round.
    close();
  }
}

TEST_F(Form2Test, StartAfterAYearWithTheWindowOpenCatchesTheCounterUpInOneStep) {
  open("5");
  // A year of the counter's steps, owed at once.
  wtesting::advance_clock(std::chrono::hours(24 * 365));
  press_start();
  // 3,153,600,000 steps from 0 end at the last of the cycle of four, which moves no cell.
  EXPECT_EQ(form.layout_counter().value(), 4);
  // Layout 4 leaves cell 7 in its own slot.
  EXPECT_EQ(place_of(7), home_of_slot(7));
}

TEST_F(Form2Test, PressesInOrderMarkCellsAndOthersChangeNothing) {
  open("1");
  step_layout_counter(4);
  press_start();

  // Cell 2 is pressed before cell 1, so the press is ignored and the colour stays.
  press_cell(2);
  EXPECT_EQ(background_of(2), kNormal);
  press_cell(1);
  EXPECT_EQ(background_of(1), kFound);
  // A second press on a found cell keeps it found.
  press_cell(1);
  EXPECT_EQ(background_of(1), kFound);
  press_cell(2);
  EXPECT_EQ(background_of(2), kFound);
  EXPECT_EQ(background_of(3), kNormal);
  // The round is still running because its last cell has not been pressed.
  EXPECT_TRUE(form.timer_sec->is_running());
}

TEST_F(Form2Test, TheTimeCountShowsEveryTickAndTheLastCellShowsTheResult) {
  open("1");
  step_layout_counter(4);
  press_start();
  // The label stays empty until the first tick of a new window's first round.
  EXPECT_EQ(form.label_zeit->get_text(), WString());
  ASSERT_TRUE(wtesting::tick(*form.timer_sec));
  EXPECT_EQ(form.label_zeit->get_text(), WString("Zeit: 1"));
  ASSERT_TRUE(wtesting::tick(*form.timer_sec));
  EXPECT_EQ(form.label_zeit->get_text(), WString("Zeit: 2"));

  for (int k = 1; k <= 15; ++k) press_cell(k);

  EXPECT_FALSE(form.timer_sec->is_running());
  EXPECT_TRUE(form.cb_start->is_visible());
  EXPECT_TRUE(form.rtb_ergebnis->is_visible());
  // The seconds in the message are the tick count, 2. Table A puts 0 to 3 in "Note 1".
  EXPECT_EQ(form.rtb_ergebnis->get_text(),
            WString("Du hast 2 Sekunden benötigt um 15 Ziffern zu finden.\n"
                    "Deine Leistung ist spitze.\nNote 1"));
  // The result has three lines: the count, the judgement and the grade.
  EXPECT_EQ(form.rtb_ergebnis->get_line_count(), 3);
  for (int k = 1; k <= 28; ++k) {
    // The finished round hides every cell and resets each background to kNormal.
    EXPECT_FALSE(form.cell(k)->is_visible()) << k;
    EXPECT_EQ(background_of(k), kNormal) << k;
  }

  // A new round hides the result at once; the old count stays until the first tick.
  press_start();
  EXPECT_FALSE(form.rtb_ergebnis->is_visible());
  // The old count stays shown after Start. The first tick then shows 1, so the count restarted at
  // 0.
  EXPECT_EQ(form.label_zeit->get_text(), WString("Zeit: 2"));
  ASSERT_TRUE(wtesting::tick(*form.timer_sec));
  EXPECT_EQ(form.label_zeit->get_text(), WString("Zeit: 1"));
}

TEST_F(Form2Test, EachFinishedRoundIsRecordedWithItsCountAndGradeAndOneBrokenOffIsNot) {
  struct Case {
    const char* variant;
    int cells;
    int ticks;
    RoundRecord round;
  };
  // Variant "6" with 31 ticks falls in table D's 31 to 36 band, "Note 4.". Variant "3" with 28
  // ticks is past table B's last band, so it gets "Ohne Bewertung.".
  const Case cases[] = {
      {"1", 15, 2, recorded("Zahlenstraße 1", 2, "Note 1")},
      {"6", 26, 31, recorded("Buchstabenstraße 3", 31, "Note 4.")},
      {"3", 20, 28, recorded("Zahlenstraße 2", 28, "Ohne Bewertung.")},
  };
  std::vector<RoundRecord> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    open(c.variant);
    step_layout_counter(4);
    press_start();
    for (int tick = 0; tick < c.ticks; ++tick) ASSERT_TRUE(wtesting::tick(*form.timer_sec));
    for (int k = 1; k < c.cells; ++k) press_cell(k);
    // Nothing is recorded until the last cell.
    EXPECT_EQ(recorded_rounds(), expected) << "before the last cell";
    press_cell(c.cells);
    // `expected` gathers across cases, so each finished round adds exactly one record to those
    // before it.
    expected.push_back(c.round);
    EXPECT_EQ(recorded_rounds(), expected);
    close();
  }

  open("5");
  // This round is started without stepping the counter; its arrangement does not matter here.
  press_start();
  ASSERT_TRUE(wtesting::tick(*form.timer_sec));
  // Cells 1 to 27 only: the round is broken off by the close and must not add a record.
  for (int k = 1; k < 28; ++k) press_cell(k);
  close();
  EXPECT_EQ(recorded_rounds(), expected);
}

TEST_F(Form2Test, ARoundIsRecordedWithTheSecondsFromItsStartToItsLastCell) {
  // A round started and closed unfinished before this one adds nothing.
  clock_now = before_round_end(400);
  open("1");
  clock_now = before_round_end(300);
  press_start();
  close();

  // Opening the window does not start the duration; only Start does.
  clock_now = before_round_end(200);
  open("1");
  clock_now = before_round_end(40);
  press_start();
  for (int tick = 0; tick < 2; ++tick) ASSERT_TRUE(wtesting::tick(*form.timer_sec));
  for (int k = 1; k < 15; ++k) press_cell(k);
  // The last press comes 40 seconds after Start, while the tick count is only 2.
  clock_now = kRoundEnd;
  press_cell(15);

  RoundRecord expected = recorded("Zahlenstraße 1", 2, "Note 1");
  // The record keeps the tick count 2 and grade "Note 1", but its duration is the clock's 40
  // seconds from Start to the last cell.
  expected.duration_seconds = 40;
  EXPECT_EQ(recorded_rounds(), std::vector<RoundRecord>{expected});
}

TEST_F(Form2Test, ClosingDuringARoundAndReopeningStartsIdle) {
  open("3");
  step_layout_counter(2);
  press_start();
  ASSERT_TRUE(wtesting::tick(*form.timer_sec));
  press_cell(1);

  // The window is closed in the middle of a round, with one cell found.
  form.native()->close();
  EXPECT_FALSE(form.has_window());
  // The time-count timer goes with the window, so it cannot tick into a closed round.
  EXPECT_EQ(form.timer_sec.get(), nullptr);

  open("4");
  EXPECT_EQ(form.label_titel->get_text(), WString("Buchstabenstraße 2"));
  EXPECT_TRUE(form.cb_start->is_visible());
  EXPECT_FALSE(form.rtb_ergebnis->is_visible());
  EXPECT_EQ(form.label_zeit->get_text(), WString());
  for (int k = 1; k <= 28; ++k) {
    EXPECT_FALSE(form.cell(k)->is_visible()) << k;
    // Reopening with variant "4" leaves no trace of the old arrangement or presses.
    EXPECT_EQ(place_of(k), home_of_slot(k)) << k;
  }
}

TEST_F(Form2Test, ASecondOpeningWhileOpenChangesNothing) {
  open("1");
  // The hand-off now names "6", but the window is still open.
  hand_off.write_variant("6");
  // create refuses while a window exists and leaves the open one as it was.
  EXPECT_FALSE(form.create(nullptr));
  EXPECT_EQ(form.label_titel->get_text(), WString("Zahlenstraße 1"));
}

TEST_F(Form2Test, WithoutAHandOffTheHeadingsStayEmptyAndThePreviousVariantJudges) {
  open("1");
  form.native()->close();
  fs::remove("z.txt");
  // The variant selected at the first opening still judges the round, while the headings stay
  // empty.
  open_without_hand_off();

  EXPECT_EQ(form.label_titel->get_text(), WString());
  EXPECT_EQ(form.cell(1)->get_text(), WString("1"));
  step_layout_counter(4);
  press_start();
  for (int k = 1; k <= 15; ++k) press_cell(k);
  // Variant "1" still ends the round at cell 15.
  EXPECT_TRUE(form.rtb_ergebnis->is_visible());
}

namespace {

class Form2KeyboardTest : public Form2Test {
 protected:
  // The cells, by number, that Tab visits from cell 1 until it comes back to it.
  std::vector<int> cells_in_tab_order() {
    // Starts from cell 1 so the walk begins and ends at a known control.
    form.cell(1)->set_focus();
    std::vector<int> cells;
    // Forty presses is a bound, so the loop ends even if Tab never comes back to cell 1.
    for (int presses = 0; presses < 40; ++presses) {
      // Only cells are recorded; other focusable controls such as Start are passed over.
      for (int k = 1; k <= 28; ++k) {
        if (QApplication::focusWidget() == form.cell(k)->native()) cells.push_back(k);
      }
      press_key(Qt::Key_Tab);
      // The walk stops on returning to cell 1, so cell 1 is recorded once.
      if (QApplication::focusWidget() == form.cell(1)->native()) break;
    }
    return cells;
  }
};

}  // namespace

TEST_F(Form2KeyboardTest, TheTimeCountIsReadByItsTextAndTheHeadingsBeforeTheCells) {
  open("1");
  step_layout_counter(4);
  press_start();
  ASSERT_TRUE(wtesting::tick(*form.timer_sec));

  // After one tick, the label's accessible name follows its shown text.
  EXPECT_EQ(wtesting::accessible_name(form.label_zeit->native()), QString("Zeit: 1"));
  const QStringList order = wtesting::accessible_reading_order(form.native());
  EXPECT_LT(order.indexOf("label_titel"), order.indexOf("label_titel2"));
  for (int k = 1; k <= 15; ++k) {
    // Cells are found in the reading order by their object names, "label_" followed by the cell
    // number.
    EXPECT_LT(order.indexOf("label_titel2"), order.indexOf(QString("label_%1").arg(k))) << k;
  }
}

TEST_F(Form2KeyboardTest, TheWindowAndEveryShownControlHaveNamesAndRoles) {
  open("2");
  // The window's accessible name and its title are both the variant's title.
  EXPECT_EQ(wtesting::accessible_name(form.native()), QString("Buchstabenstraße 1"));
  EXPECT_EQ(form.native()->windowTitle(), QString("Buchstabenstraße 1"));
  step_layout_counter(2);
  press_start();
  // Every shown control has an accessible name, both before and after the round ends.
  EXPECT_EQ(wtesting::shown_controls_without_accessible_name(form.native()), QStringList());
  EXPECT_EQ(wtesting::accessible_name(form.cell(1)->native()), QString("A"));
  // Cell 15 of a letter variant is named by its letter, "O".
  EXPECT_EQ(wtesting::accessible_name(form.cell(15)->native()), QString("O"));
  // A cell is exposed as a button, so it can be pressed.
  EXPECT_EQ(wtesting::accessible_role(form.cell(15)->native()), QAccessible::Button);
  EXPECT_EQ(wtesting::accessible_name(form.label_titel2->native()), QString("15 Buchstaben"));
  EXPECT_EQ(wtesting::accessible_role(form.label_titel2->native()), QAccessible::StaticText);
  EXPECT_EQ(wtesting::accessible_name(form.cb_farbe->native()),
            QString::fromStdString(form.cb_farbe->get_text().str()));
  EXPECT_EQ(wtesting::accessible_role(form.cb_farbe->native()), QAccessible::Button);
  for (int k = 1; k <= 15; ++k) press_cell(k);
  EXPECT_EQ(wtesting::accessible_name(form.rtb_ergebnis->native()), QString("Ergebnis"));
  EXPECT_EQ(wtesting::shown_controls_without_accessible_name(form.native()), QStringList());
  close();

  fs::remove("z.txt");
  open_without_hand_off();
  // Without a hand-off, the window takes a name common to all variants.
  EXPECT_EQ(wtesting::accessible_name(form.native()), QString("Zahlen- und Buchstabenstraße"));
}

TEST_F(Form2KeyboardTest, ARoundIsPlayedWithTabAndSpaceAlone) {
  open("1");
  // Two steps move the cells into layout 2, so Tab must find each cell where it stands.
  step_layout_counter(2);
  activate();
  tab_to(form.cb_start->native());
  // Space on the focused Start button starts the round, just as a click would.
  press_key(Qt::Key_Space);
  ASSERT_TRUE(form.timer_sec->is_running());
  ASSERT_TRUE(wtesting::tick(*form.timer_sec));

  for (int k = 1; k <= 15; ++k) {
    SCOPED_TRACE(k);
    // Each cell is reached by Tab alone before Space presses it.
    tab_to(form.cell(k)->native());
    press_key(Qt::Key_Space);
    // The last press ends the round and hides every cell.
    if (k < 15) {
      EXPECT_EQ(background_of(k), kFound);
    }
  }
  EXPECT_FALSE(form.timer_sec->is_running());
  EXPECT_TRUE(form.rtb_ergebnis->is_visible());
  // After one tick the first result line reports 1 second.
  EXPECT_EQ(form.rtb_ergebnis->get_line(0),
            WString("Du hast 1 Sekunden benötigt um 15 Ziffern zu finden."));
}

TEST_F(Form2KeyboardTest, TabGoesOverTheCellsAsTheyStandNotInTheirOrder) {
  open("1");
  // Counter at 4: the cells stay in their template places, cell k in slot k.
  step_layout_counter(4);
  activate();
  press_start();
  std::vector<int> visited = cells_in_tab_order();
  // Row by row from the top, each row from the left; a cell whose middle is above the lower edge
  // of a row's highest cell belongs to that row.
  const std::vector<int> reading_order = {2, 4, 3, 1, 7, 5, 8, 10, 15, 6, 11, 9, 14, 13, 12};
  // The rotation makes the list start at cell 2, so the check does not depend on the walk starting
  // at cell 1.
  std::ranges::rotate(visited, std::ranges::find(visited, reading_order[0]));
  EXPECT_EQ(visited, reading_order);
}
