// SPDX-License-Identifier: GPL-3.0-or-later
// The soak: every exercise window opened and closed from the menu a thousand times, with
// rounds played part-way, leaves no memory, objects or windows behind; and an hour of play in
// simulated time (timer ticks fed in) keeps every counter in its cycle.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QPixmapCache>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <fstream>

#include "form1.h"
#include "menu_probe.h"
#include "wtesting.h"

namespace {

#ifdef DENKFALKE_SANITIZE
// The sanitizers find at exit what leaks; their allocator makes every opening much slower.
constexpr int kCountedCycles = 30;
#else
constexpr int kCountedCycles = 200;
#endif
constexpr int kMeasuredCycles = 1000;
constexpr int kWarmUpCycles = 10;
constexpr long kMiB = 1024 * 1024;

// The resident size once the caches that Qt fills up to a limit of their own (the pixmap cache)
// and the heap's free pages are given back, so that only what is still held counts.
long resident_bytes() {
  QPixmapCache::clear();
  ::malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

int count_tree(const QObject* object) {
  int count = 1;
  for (const QObject* child : object->children()) count += count_tree(child);
  return count;
}

// Every live QObject reachable from the application: its children and every top-level widget.
int live_objects() {
  int count = count_tree(qApp);
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->parent()) count += count_tree(widget);
  }
  return count;
}

class SoakTest : public testing::Test {
 protected:
  void SetUp() override {
    wtesting::confirm_next_message(nullptr);
    ASSERT_TRUE(menu.create());
  }
  void TearDown() override {
    menu.destroy();
    wtesting::flush_destroyed_windows();
  }

  // Presses the menu button of `entry`, as the player's mouse does.
  void open(const ExerciseEntry& entry) {
    QTest::mouseClick(menu.button(entry.button)->native(), Qt::LeftButton);
  }

  WTemplateForm& form_of(ExerciseForm form) const {
    switch (form) {
      case ExerciseForm::Form2:
        return *menu.form2_;
      case ExerciseForm::Form3:
        return *menu.form3_;
      case ExerciseForm::Form4:
        return *menu.form4_;
      case ExerciseForm::Form5:
        break;
    }
    return *menu.form5_;
  }

  // A few moves and ticks of a round, then the close box.
  void play_part_of_a_round(int moves) {
    for (int move = 0; move < moves; ++move) {
      const PlayerMove next = next_move(menu, 0, move + 1);
      if (next.click) QTest::mouseClick(next.click, Qt::LeftButton);
      for (WTimer* timer : running_timers(menu)) wtesting::tick(*timer);
    }
  }

  // Opens and closes each of the four windows once, through the buttons in turn.
  void one_cycle(int cycle) {
    const auto entries = ExerciseCatalogue::all_entries();
    for (ExerciseForm form :
         {ExerciseForm::Form2, ExerciseForm::Form3, ExerciseForm::Form4, ExerciseForm::Form5}) {
      std::vector<ExerciseEntry> buttons;
      for (const ExerciseEntry& entry : entries) {
        if (entry.form == form) buttons.push_back(entry);
      }
      open(buttons[static_cast<std::size_t>(cycle) % buttons.size()]);
      WTemplateForm& window = form_of(form);
      ASSERT_TRUE(window.has_window());
      if (cycle % 3 == 0) play_part_of_a_round(6);
      window.native()->close();
      ASSERT_FALSE(window.has_window());
      // What the event loop does between the player's actions: the window system's events and
      // those Qt posts to the widgets it makes (polish, layout) are handled, and the windows
      // gone are deleted.
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents();
      wtesting::flush_destroyed_windows();
    }
  }

  wtesting::TemporaryWorkingDirectory directory;
  Form1 menu;
};

}  // namespace

TEST_F(SoakTest, ManyOpeningsOfEveryWindowLeaveNoObjectOrWindowBehind) {
  // Qt makes some objects of its own on the first openings and keeps them: the count starts
  // after the warm-up.
  for (int cycle = 0; cycle < kWarmUpCycles; ++cycle) ASSERT_NO_FATAL_FAILURE(one_cycle(cycle));
  const int objects_at_start = live_objects();
  const auto windows_at_start = QApplication::topLevelWidgets().size();
  for (int cycle = kWarmUpCycles; cycle < kCountedCycles; ++cycle) {
    ASSERT_NO_FATAL_FAILURE(one_cycle(cycle));
  }
  EXPECT_EQ(live_objects(), objects_at_start);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows_at_start);
}

TEST_F(SoakTest, AThousandOpeningsOfEveryWindowKeepTheResidentMemory) {
#ifdef DENKFALKE_SANITIZE
  GTEST_SKIP() << "the sanitizers' allocator keeps freed memory on purpose";
#endif
  for (int cycle = 0; cycle < kWarmUpCycles; ++cycle) ASSERT_NO_FATAL_FAILURE(one_cycle(cycle));
  const long resident_after_warm_up = resident_bytes();
  for (int cycle = kWarmUpCycles; cycle < kMeasuredCycles; ++cycle) {
    ASSERT_NO_FATAL_FAILURE(one_cycle(cycle));
  }
  const long growth = resident_bytes() - resident_after_warm_up;
  std::printf(
      "soak: %d cycles of four windows; resident memory grew by %ld KiB after the first %d\n",
      kMeasuredCycles, growth / 1024, kWarmUpCycles);
  EXPECT_LE(growth, kMiB);
}

namespace {

// Ticks in an hour of a timer of `interval_ms`.
constexpr int ticks_per_hour(int interval_ms) {
  return 3600 * 1000 / interval_ms;
}

// Feeds `ticks` ticks to `timer`; after each the counter must show the next value of its cycle
// 1 .. top, as it started from 0. The first tick that breaks it, or 0.
template <typename Counter>
int tick_through_cycles(WTimer& timer, const Counter& counter, int top, int ticks) {
  for (int tick = 1; tick <= ticks; ++tick) {
    if (!wtesting::tick(timer) || counter.value() != (tick - 1) % top + 1) return tick;
  }
  return 0;
}

const ExerciseEntry& entry_of(std::string_view button) {
  for (const ExerciseEntry& entry : ExerciseCatalogue::all_entries()) {
    if (entry.button == button) return entry;
  }
  return ExerciseCatalogue::all_entries().front();
}

void press_cell(const Form2& path, int k) {
  path.cell(k)->LeftButtonDownEvent.fire(WMouseEvent{});
}

void pick_card(const Form4& memory, int k) {
  memory.card_box(k)->LeftButtonDownEvent.fire(WMouseEvent{});
}

}  // namespace

TEST_F(SoakTest, AnHourInThePathWindowCountsAndGradesItsTime) {
  open(entry_of("cb_12"));  // Zahlenstraße 3: 28 cells
  const Form2& path = *menu.form2_;
  EXPECT_EQ(tick_through_cycles(*path.timer_fast, path.layout_counter(), 4, ticks_per_hour(10)), 0);

  QTest::mouseClick(path.cb_start->native(), Qt::LeftButton);
  const int seconds_ticks = ticks_per_hour(1500);
  for (int tick = 0; tick < seconds_ticks; ++tick) ASSERT_TRUE(wtesting::tick(*path.timer_sec));
  EXPECT_EQ(path.exercise().ticks(), seconds_ticks);
  EXPECT_EQ(path.label_zeit->get_text(), WString("Zeit: 2400"));
  for (int k = 1; k <= path.exercise().cell_count(); ++k) press_cell(path, k);
  EXPECT_FALSE(path.exercise().running());
  EXPECT_NE(path.rtb_ergebnis->get_text().str().find("2400"), std::string::npos);
}

TEST_F(SoakTest, AnHourOfFailedAttemptsInTheMemoryWindowIsCountedAndGraded) {
  open(entry_of("cb_5"));
  const Form4& memory = *menu.form4_;
  wtesting::tick(*memory.timer_wait);  // the set-up wait
  EXPECT_EQ(
      tick_through_cycles(*memory.timer_layout, memory.layout_counter(), 6, ticks_per_hour(100)),
      0);

  QTest::mouseClick(memory.cb_start->native(), Qt::LeftButton);
  for (int tick = 0; tick < kMemoryWaitTicks; ++tick) wtesting::tick(*memory.timer_wait);
  // Each failed attempt costs a wait of 50 ticks at 10 ms: 7,200 of them fill an hour.
  const int attempts = ticks_per_hour(kMemoryFailedIntervalMs) / kMemoryWaitTicks;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    pick_card(memory, 1);
    pick_card(memory, 2);
    for (int tick = 0; tick < kMemoryWaitTicks; ++tick) wtesting::tick(*memory.timer_wait);
    ASSERT_FALSE(memory.timer_wait->is_running());
  }
  EXPECT_EQ(memory.exercise().failed_attempts(), attempts);
  EXPECT_EQ(memory.label_m->get_text(), WString("7200"));

  WString result;
  wtesting::confirm_next_message([&](const WString&, const WString& text) { result = text; });
  for (int pair = 1; pair <= kMemoryPairCount; ++pair) {
    pick_card(memory, pair);
    pick_card(memory, pair + kMemoryPairCount);
  }
  EXPECT_NE(result.str().find("7200"), std::string::npos) << result.str();
}

TEST_F(SoakTest, AnHourInTheWordWindowEndsThePresentationOnce) {
  open(entry_of("cb_15"));
  const Form5& words = *menu.form5_;
  EXPECT_EQ(tick_through_cycles(*words.timer_fast, words.group_counter(), 5, ticks_per_hour(10)),
            0);

  words.combo_1->set_text(WString("500"));
  QTest::mouseClick(words.cb_1->native(), Qt::LeftButton);
  EXPECT_EQ(words.timer_word->interval(), 500);
  int ticks = 0;
  while (ticks < ticks_per_hour(500) && wtesting::tick(*words.timer_word)) ++ticks;
  // Fifteen words, and the tick after the last one ends the presentation.
  EXPECT_EQ(words.exercise().shown(), 15);
  EXPECT_EQ(ticks, 16);
  EXPECT_TRUE(words.textb_1->is_visible());
}
