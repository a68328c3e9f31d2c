// SPDX-License-Identifier: GPL-3.0-or-later
// The timers keep true time: the path window's time count and the word window's tempo,
// measured with the real event loop against the monotonic clock.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <cmath>
#include <vector>

#include "exercise_window_test.h"
#include "form2.h"
#include "form5.h"
#include "wtesting.h"

namespace {

// Real timers for the whole of each test.
class RealTimers {
 public:
  RealTimers() { wtesting::use_manual_timers(false); }
  ~RealTimers() { wtesting::use_manual_timers(true); }
};

// Records, on the monotonic clock, when each tick of `timer` came.
class TickLog {
 public:
  explicit TickLog(WTimer& timer) {
    clock_.start();
    timer.TimerEvent.add([this] {
      at_ms_.push_back(clock_.nsecsElapsed() / 1e6);
      return false;
    });
  }
  // Waits until `count` ticks have come, or a tenth longer than they should take.
  bool wait_for(std::size_t count, int interval_ms) {
    return QTest::qWaitFor([&] { return at_ms_.size() >= count; },
                           static_cast<int>(count * interval_ms * 1.1) + 1000);
  }
  double at_ms(std::size_t tick) const { return at_ms_[tick - 1]; }

 private:
  QElapsedTimer clock_;
  std::vector<double> at_ms_;
};

class PathTimeCountTest : public ExerciseWindowTest<Form2> {
 protected:
  RealTimers real_timers;
};

class WordTempoTest : public ExerciseWindowTest<Form5> {
 protected:
  RealTimers real_timers;
};

}  // namespace

TEST_F(PathTimeCountTest, TwentyCountsTakeThirtySecondsWithinHalfAPercent) {
  open("5");
  QTest::mouseClick(form.cb_start->native(), Qt::LeftButton);
  TickLog log(*form.timer_sec);

  ASSERT_TRUE(log.wait_for(20, 1500));
  const double expected_ms = 20 * 1500.0;
  EXPECT_LT(std::abs(log.at_ms(20) - expected_ms), expected_ms * 0.005) << log.at_ms(20);
  EXPECT_EQ(form.label_zeit->get_text(), WString("Zeit: 20"));
}

TEST_F(WordTempoTest, AWholeListAtOneSecondAWordKeepsItsTempoWithinOnePercent) {
  open("1");
  QTest::qWait(50);  // the group counter has left 0, where it chooses no list
  form.combo_1->set_text("1000");
  QTest::mouseClick(form.cb_1->native(), Qt::LeftButton);
  TickLog log(*form.timer_word);

  // Each word of the list, then the prompt one interval after the last.
  const std::size_t ticks = static_cast<std::size_t>(form.rtb_1->get_line_count()) + 1;
  ASSERT_GE(ticks, 10u);
  ASSERT_TRUE(log.wait_for(ticks, 1000));
  const double expected_ms = ticks * 1000.0;
  EXPECT_LT(std::abs(log.at_ms(ticks) - expected_ms), expected_ms * 0.01) << log.at_ms(ticks);
  EXPECT_EQ(form.label_1->get_text(),
            WString("Schreibe jetzt die Objekte die dir noch einfallen!"));
}
