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
long ResidentBytes() {
  QPixmapCache::clear();
  ::malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

int CountTree(const QObject* object) {
  int count = 1;
  for (const QObject* child : object->children()) count += CountTree(child);
  return count;
}

// Every live QObject reachable from the application: its children and every top-level widget.
int LiveObjects() {
  int count = CountTree(qApp);
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->parent()) count += CountTree(widget);
  }
  return count;
}

class SoakTest : public testing::Test {
 protected:
  void SetUp() override {
    wtesting::ConfirmNextMessage(nullptr);
    ASSERT_TRUE(menu.Create());
  }
  void TearDown() override {
    menu.Destroy();
    wtesting::FlushDestroyedWindows();
  }

  // Presses the menu button of `entry`, as the player's mouse does.
  void Open(const ExerciseEntry& entry) {
    QTest::mouseClick(menu.button(entry.button)->native(), Qt::LeftButton);
  }

  WTemplateForm& FormOf(ExerciseForm form) const {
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
  void PlayPartOfARound(int moves) {
    for (int move = 0; move < moves; ++move) {
      const PlayerMove next = NextMove(menu, 0, move + 1);
      if (next.click) QTest::mouseClick(next.click, Qt::LeftButton);
      for (WTimer* timer : RunningTimers(menu)) wtesting::Tick(*timer);
    }
  }

  // Opens and closes each of the four windows once, through the buttons in turn.
  void OneCycle(int cycle) {
    const auto entries = ExerciseCatalogue::all_entries();
    for (ExerciseForm form :
         {ExerciseForm::Form2, ExerciseForm::Form3, ExerciseForm::Form4, ExerciseForm::Form5}) {
      std::vector<ExerciseEntry> buttons;
      for (const ExerciseEntry& entry : entries) {
        if (entry.form == form) buttons.push_back(entry);
      }
      Open(buttons[static_cast<std::size_t>(cycle) % buttons.size()]);
      WTemplateForm& window = FormOf(form);
      ASSERT_TRUE(window.HasWindow());
      if (cycle % 3 == 0) PlayPartOfARound(6);
      window.native()->close();
      ASSERT_FALSE(window.HasWindow());
      // What the event loop does between the player's actions: the window system's events and
      // those Qt posts to the widgets it makes (polish, layout) are handled, and the windows
      // gone are deleted.
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents();
      wtesting::FlushDestroyedWindows();
    }
  }

  wtesting::TemporaryWorkingDirectory directory;
  Form1 menu;
};

}  // namespace

TEST_F(SoakTest, ManyOpeningsOfEveryWindowLeaveNoObjectOrWindowBehind) {
  // Qt makes some objects of its own on the first openings and keeps them: the count starts
  // after the warm-up.
  for (int cycle = 0; cycle < kWarmUpCycles; ++cycle) ASSERT_NO_FATAL_FAILURE(OneCycle(cycle));
  const int objects_at_start = LiveObjects();
  const auto windows_at_start = QApplication::topLevelWidgets().size();
  for (int cycle = kWarmUpCycles; cycle < kCountedCycles; ++cycle) {
    ASSERT_NO_FATAL_FAILURE(OneCycle(cycle));
  }
  EXPECT_EQ(LiveObjects(), objects_at_start);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows_at_start);
}

TEST_F(SoakTest, AThousandOpeningsOfEveryWindowKeepTheResidentMemory) {
#ifdef DENKFALKE_SANITIZE
  GTEST_SKIP() << "the sanitizers' allocator keeps freed memory on purpose";
#endif
  for (int cycle = 0; cycle < kWarmUpCycles; ++cycle) ASSERT_NO_FATAL_FAILURE(OneCycle(cycle));
  const long resident_after_warm_up = ResidentBytes();
  for (int cycle = kWarmUpCycles; cycle < kMeasuredCycles; ++cycle) {
    ASSERT_NO_FATAL_FAILURE(OneCycle(cycle));
  }
  const long growth = ResidentBytes() - resident_after_warm_up;
  std::printf(
      "soak: %d cycles of four windows; resident memory grew by %ld KiB after the first %d\n",
      kMeasuredCycles, growth / 1024, kWarmUpCycles);
  EXPECT_LE(growth, kMiB);
}

namespace {

// Ticks in an hour of a timer of `interval_ms`.
constexpr int TicksPerHour(int interval_ms) {
  return 3600 * 1000 / interval_ms;
}

// Feeds `ticks` ticks to `timer`; after each the counter must show the next value of its cycle
// 1 .. top, as it started from 0. The first tick that breaks it, or 0.
template <typename Counter>
int TickThroughCycles(WTimer& timer, const Counter& counter, int top, int ticks) {
  for (int tick = 1; tick <= ticks; ++tick) {
    if (!wtesting::Tick(timer) || counter.value() != (tick - 1) % top + 1) return tick;
  }
  return 0;
}

const ExerciseEntry& EntryOf(std::string_view button) {
  for (const ExerciseEntry& entry : ExerciseCatalogue::all_entries()) {
    if (entry.button == button) return entry;
  }
  return ExerciseCatalogue::all_entries().front();
}

void PressCell(const Form2& path, int k) {
  path.cell(k)->LeftButtonDownEvent.Fire(WMouseEvent{});
}

void PickCard(const Form4& memory, int k) {
  memory.card_box(k)->LeftButtonDownEvent.Fire(WMouseEvent{});
}

}  // namespace

TEST_F(SoakTest, AnHourInThePathWindowCountsAndGradesItsTime) {
  Open(EntryOf("cb_12"));  // Zahlenstraße 3: 28 cells
  const Form2& path = *menu.form2_;
  EXPECT_EQ(TickThroughCycles(*path.timer_fast, path.layout_counter(), 4, TicksPerHour(10)), 0);

  QTest::mouseClick(path.cb_start->native(), Qt::LeftButton);
  const int seconds_ticks = TicksPerHour(1500);
  for (int tick = 0; tick < seconds_ticks; ++tick) ASSERT_TRUE(wtesting::Tick(*path.timer_sec));
  EXPECT_EQ(path.exercise().ticks(), seconds_ticks);
  EXPECT_EQ(path.label_zeit->GetText(), WString("Zeit: 2400"));
  for (int k = 1; k <= path.exercise().cell_count(); ++k) PressCell(path, k);
  EXPECT_FALSE(path.exercise().running());
  EXPECT_NE(path.rtb_ergebnis->GetText().str().find("2400"), std::string::npos);
}

TEST_F(SoakTest, AnHourOfFailedAttemptsInTheMemoryWindowIsCountedAndGraded) {
  Open(EntryOf("cb_5"));
  const Form4& memory = *menu.form4_;
  wtesting::Tick(*memory.timer_wait);  // the set-up wait
  EXPECT_EQ(TickThroughCycles(*memory.timer_layout, memory.layout_counter(), 6, TicksPerHour(100)),
            0);

  QTest::mouseClick(memory.cb_start->native(), Qt::LeftButton);
  for (int tick = 0; tick < memory_wait_ticks; ++tick) wtesting::Tick(*memory.timer_wait);
  // Each failed attempt costs a wait of 50 ticks at 10 ms: 7,200 of them fill an hour.
  const int attempts = TicksPerHour(memory_failed_interval_ms) / memory_wait_ticks;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    PickCard(memory, 1);
    PickCard(memory, 2);
    for (int tick = 0; tick < memory_wait_ticks; ++tick) wtesting::Tick(*memory.timer_wait);
    ASSERT_FALSE(memory.timer_wait->IsRunning());
  }
  EXPECT_EQ(memory.exercise().failed_attempts(), attempts);
  EXPECT_EQ(memory.label_m->GetText(), WString("7200"));

  WString result;
  wtesting::ConfirmNextMessage([&](const WString&, const WString& text) { result = text; });
  for (int pair = 1; pair <= memory_pair_count; ++pair) {
    PickCard(memory, pair);
    PickCard(memory, pair + memory_pair_count);
  }
  EXPECT_NE(result.str().find("7200"), std::string::npos) << result.str();
}

TEST_F(SoakTest, AnHourInTheWordWindowEndsThePresentationOnce) {
  Open(EntryOf("cb_15"));
  const Form5& words = *menu.form5_;
  EXPECT_EQ(TickThroughCycles(*words.timer_fast, words.group_counter(), 5, TicksPerHour(10)), 0);

  words.combo_1->SetText(WString("500"));
  QTest::mouseClick(words.cb_1->native(), Qt::LeftButton);
  EXPECT_EQ(words.timer_word->Interval(), 500);
  int ticks = 0;
  while (ticks < TicksPerHour(500) && wtesting::Tick(*words.timer_word)) ++ticks;
  // Fifteen words, and the tick after the last one ends the presentation.
  EXPECT_EQ(words.exercise().shown(), 15);
  EXPECT_EQ(ticks, 16);
  EXPECT_TRUE(words.textb_1->IsVisible());
}
