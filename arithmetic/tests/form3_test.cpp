// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the arithmetic exercise window, offscreen: opening, answers as real mouse clicks,
// the result, the repeat, closing and reopening, and openings without a usable hand-off.
#include "form3.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <string>
#include <string_view>

#include "exercise_window_test.h"
#include "wtesting.h"

namespace fs = std::filesystem;

namespace {

const ArithmeticTable& table_of_level(int level) {
  return kArithmeticTables[static_cast<std::size_t>(level - 1)];
}

std::string_view task_of(int level, int k) {
  return table_of_level(level).rows[static_cast<std::size_t>(k - 1)].task;
}

// The answer that does not score: the next button round the circle.
int wrong_button_for(int k) {
  return k % kArithmeticTaskCount + 1;
}

// What the window should show after a round pressed by `button_for_task`, worked out by the
// rules themselves.
template <typename ButtonForTask>
std::string expected_result(ButtonForTask button_for_task) {
  ArithmeticExercise reference;
  reference.select_variant("1");
  reference.start_round();
  for (int k = 1; k <= kArithmeticTaskCount; ++k) reference.press_answer(button_for_task(k));
  return reference.result_text();
}

class Form3Test : public ExerciseWindowTest<Form3> {
 protected:
  void press_answer(int k) { QTest::mouseClick(form.answer_button(k)->native(), Qt::LeftButton); }
  void press_repeat() { QTest::mouseClick(form.cb_start->native(), Qt::LeftButton); }

  // Presses one button for each task, the right one for the first `right` tasks.
  void play_round(int right) {
    for (int k = 1; k <= kArithmeticTaskCount; ++k)
      press_answer(k <= right ? k : wrong_button_for(k));
  }

  // Presses every right answer, the last when the recorder's clock says `end`.
  void play_round_ending_at(LocalTime end) {
    for (int k = 1; k < kArithmeticTaskCount; ++k) press_answer(k);
    clock_now = end;
    press_answer(kArithmeticTaskCount);
  }

  WString task() const { return form.label_aufgabe->get_text(); }

  void expect_buttons_of_level(int level) {
    for (int k = 1; k <= kArithmeticTaskCount; ++k) {
      const auto& row = table_of_level(level).rows[static_cast<std::size_t>(k - 1)];
      EXPECT_EQ(form.answer_button(k)->get_text(), WString(row.button)) << k;
      EXPECT_TRUE(form.answer_button(k)->is_visible()) << k;
    }
  }

  void expect_answer_buttons_visible(bool visible) {
    for (int k = 1; k <= kArithmeticTaskCount; ++k) {
      EXPECT_EQ(form.answer_button(k)->is_visible(), visible) << k;
    }
  }

  // The window of an opening without a round: template texts, no heading, no task.
  void expect_no_round() {
    EXPECT_EQ(form.label_1->get_text(), WString());
    EXPECT_EQ(task(), WString());
    EXPECT_FALSE(form.cb_start->is_visible());
    for (int k = 1; k <= kArithmeticTaskCount; ++k) {
      EXPECT_EQ(form.answer_button(k)->get_text(), WString(std::to_string(k))) << k;
      EXPECT_TRUE(form.answer_button(k)->is_visible()) << k;
    }
  }
};

TEST_F(Form3Test, OpensMaximisedInItsColoursWithTheRepeatButtonHidden) {
  open("1");

  EXPECT_TRUE(form.native()->isMaximized());
  EXPECT_EQ(form.native()->palette().color(QPalette::Window), QColor(102, 179, 179));
  const QPalette task_box = form.label_aufgabe->native()->palette();
  EXPECT_EQ(task_box.color(QPalette::Window), QColor(255, 255, 255));
  EXPECT_EQ(task_box.color(QPalette::WindowText), QColor(64, 128, 128));
  EXPECT_TRUE(form.label_aufgabe->native()->autoFillBackground());
  EXPECT_EQ(form.label_1->native()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_FALSE(form.label_1->native()->autoFillBackground());
  EXPECT_FALSE(form.cb_start->is_visible());
  EXPECT_EQ(form.cb_start->get_text(), WString("Wiederholen"));
  EXPECT_EQ(form.cb_start->native()->font().pixelSize(), WFont("12.MS Sans Serif").pixel_size());
  EXPECT_FALSE(form.rtb_zs->is_visible());
  EXPECT_FALSE(static_cast<QPushButton*>(form.answer_button(1)->native())->isDown());
}

TEST_F(Form3Test, OpensWithTheLevelsHeadingFirstTaskAndButtonTexts) {
  struct Case {
    const char* variant;
    int level;
    const char* heading;
    const char* first_task;
  };
  const Case cases[] = {{"1", 1, "Rechenübung 1", "12+14"}, {"2", 2, "Rechenübung 2", "3*14"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    open(c.variant);
    EXPECT_EQ(form.label_1->get_text(), WString(c.heading));
    EXPECT_EQ(task(), WString(c.first_task));
    expect_buttons_of_level(c.level);
    close();
  }
}

TEST_F(Form3Test, EachPressAsksTheNextTaskRightOrWrong) {
  open("2");
  for (int k = 1; k < kArithmeticTaskCount; ++k) {
    press_answer(k % 2 == 0 ? k : wrong_button_for(k));
    EXPECT_EQ(task(), WString(task_of(2, k + 1))) << "after task " << k;
    expect_answer_buttons_visible(true);
    EXPECT_FALSE(form.cb_start->is_visible());
  }
}

TEST_F(Form3Test, TheFifteenthPressShowsTheGradeAndHidesTheAnswers) {
  struct Case {
    int right;
  };
  const Case cases[] = {{15}, {11}, {0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right);
    open("1");
    play_round(c.right);
    const std::string expected =
        expected_result([&](int k) { return k <= c.right ? k : wrong_button_for(k); });
    EXPECT_EQ(task(), WString(expected));
    EXPECT_NE(expected.find('\n'), std::string::npos);  // points and grade on two lines
    EXPECT_TRUE(form.cb_start->is_visible());
    expect_answer_buttons_visible(false);
    EXPECT_EQ(form.label_1->get_text(), WString("Rechenübung 1"));
    close();
  }
}

TEST_F(Form3Test, EachFinishedRoundIsRecordedOnceAndABrokenOffOrUnknownOneNot) {
  open("2");
  play_round(11);
  // The answer buttons are gone; their click, were it to come, neither judges nor records.
  form.answer_button(1)->ClickEvent.fire();
  press_repeat();
  play_round(15);
  const std::vector<RoundRecord> expected = {recorded("Rechenübung 2", 11, "Note 3  befriedigend"),
                                             recorded("Rechenübung 2", 15, "Note 1   Sehr gut")};
  EXPECT_EQ(recorded_rounds(), expected);

  press_repeat();
  for (int k = 1; k <= 4; ++k) press_answer(k);
  close();
  // An unknown variant plays the level-2 tasks again, but is no exercise of the menu.
  open("7");
  play_round(15);
  EXPECT_TRUE(form.cb_start->is_visible());
  EXPECT_EQ(recorded_rounds(), expected);
}

TEST_F(Form3Test, EachRoundIsRecordedWithTheSecondsFromItsFirstAnswerToItsLast) {
  clock_now = before_round_end(500);
  open("1");
  clock_now = before_round_end(30);
  play_round_ending_at(kRoundEnd);
  clock_now = before_round_end(-100);
  press_repeat();
  clock_now = before_round_end(-160);
  play_round_ending_at(before_round_end(-220));

  const std::vector<RoundRecord> rounds = recorded_rounds();
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[0].duration_seconds, 30);
  EXPECT_EQ(rounds[1].duration_seconds, 60);
  EXPECT_EQ(rounds[1].played_at, before_round_end(-220));
}

TEST_F(Form3Test, RepeatRestartsTheVariantOfThisOpening) {
  open("2");
  play_round(3);
  // The menu may write another variant meanwhile; the open window keeps its own.
  hand_off.write_variant("1");
  press_repeat();

  EXPECT_FALSE(form.cb_start->is_visible());
  EXPECT_EQ(task(), WString("3*14"));
  expect_buttons_of_level(2);
  EXPECT_EQ(form.label_1->get_text(), WString("Rechenübung 2"));

  // The new round counts from 0 points.
  play_round(0);
  const std::string none_right = expected_result(wrong_button_for);
  EXPECT_EQ(task(), WString(none_right));
  EXPECT_TRUE(form.cb_start->is_visible());
}

TEST_F(Form3Test, ASecondOpeningWhileOpenChangesNothing) {
  open("1");
  press_answer(1);
  hand_off.write_variant("2");
  EXPECT_FALSE(form.create(nullptr));
  EXPECT_EQ(form.label_1->get_text(), WString("Rechenübung 1"));
  EXPECT_EQ(task(), WString("17+19"));
}

TEST_F(Form3Test, ClosingMidRoundAndReopeningStartsAtTaskOneWithNoPoints) {
  open("1");
  for (int k = 1; k <= 5; ++k) press_answer(k);
  close();

  open("1");
  EXPECT_EQ(task(), WString("12+14"));
  EXPECT_FALSE(form.cb_start->is_visible());
  expect_buttons_of_level(1);
  play_round(0);
  EXPECT_EQ(task(), WString(expected_result(wrong_button_for)));
}

// Whatever an earlier opening left in the exercise, an opening without a hand-off has no round,
// and answer presses change nothing visible.
TEST_F(Form3Test, WithoutAHandOffNoRoundStartsAndPressesChangeNothing) {
  struct Case {
    const char* earlier;
    int presses;  // made in the earlier opening
  };
  const Case cases[] = {{"no earlier opening", 0}, {"round cut short", 4}, {"round finished", 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.earlier);
    if (c.presses > 0) {
      open("1");
      for (int k = 1; k <= c.presses; ++k) press_answer(k);
      close();
    }
    fs::remove("z.txt");
    open_without_hand_off();
    EXPECT_TRUE(form.native()->isMaximized());
    expect_no_round();
    for (int k = 1; k <= kArithmeticTaskCount; ++k) press_answer(k);
    for (int k = kArithmeticTaskCount; k >= 1; --k) press_answer(k);
    expect_no_round();
    close();
  }
}

TEST_F(Form3Test, UnknownVariantFirstPlaysEmptyTextsUnderAnEmptyHeading) {
  open("7");
  EXPECT_EQ(form.label_1->get_text(), WString());
  EXPECT_EQ(task(), WString());
  for (int k = 1; k <= kArithmeticTaskCount; ++k) {
    EXPECT_EQ(form.answer_button(k)->get_text(), WString()) << k;
  }
  expect_answer_buttons_visible(true);

  play_round(15);
  EXPECT_EQ(task(), WString(expected_result([](int k) { return k; })));
  expect_answer_buttons_visible(false);
  EXPECT_TRUE(form.cb_start->is_visible());
}

TEST_F(Form3Test, UnknownVariantAfterALevelTwoRoundAsksLevelTwoAgain) {
  open("2");
  play_round(15);
  close();

  open("1\n");  // a digit with a line end matches no level
  EXPECT_EQ(form.label_1->get_text(), WString());
  EXPECT_EQ(task(), WString("3*14"));
  expect_buttons_of_level(2);
  play_round(12);
  EXPECT_EQ(task(),
            WString(expected_result([](int k) { return k <= 12 ? k : wrong_button_for(k); })));

  press_repeat();
  EXPECT_EQ(task(), WString("3*14"));
}

}  // namespace

TEST_F(Form3Test, TheAnswerButtonsAreReachedWithTabInTemplateOrderAndPressedWithSpace) {
  open("1");
  activate();

  // Template order: cb_1 (103), then past the task box to cb_2 (105), cb_3 (106).
  form.answer_button(1)->set_focus();
  press_key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form.answer_button(2)->native());
  press_key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form.answer_button(3)->native());

  // Space on the right answer's button judges it: task 2 is asked next.
  form.answer_button(1)->set_focus();
  press_key(Qt::Key_Space);
  EXPECT_EQ(task(), WString(task_of(1, 2)));
}

TEST_F(Form3Test, TheWindowAndEveryShownControlHaveNamesAndRoles) {
  open("2");
  EXPECT_EQ(wtesting::accessible_name(form.native()), QString("Rechenübung 2"));
  EXPECT_EQ(form.native()->windowTitle(), QString("Rechenübung 2"));
  EXPECT_EQ(wtesting::shown_controls_without_accessible_name(form.native()), QStringList());
  for (int k = 1; k <= kArithmeticTaskCount; ++k) {
    const auto& row = table_of_level(2).rows[static_cast<std::size_t>(k - 1)];
    QWidget* button = form.answer_button(k)->native();
    EXPECT_EQ(wtesting::accessible_name(button),
              QString::fromUtf8(row.button.data(), static_cast<qsizetype>(row.button.size())))
        << k;
    EXPECT_EQ(wtesting::accessible_role(button), QAccessible::Button) << k;
  }
  EXPECT_EQ(wtesting::accessible_name(form.label_aufgabe->native()),
            QString::fromStdString(task().str()));
  EXPECT_EQ(wtesting::accessible_role(form.label_aufgabe->native()), QAccessible::StaticText);
  close();

  fs::remove("z.txt");
  open_without_hand_off();
  EXPECT_EQ(wtesting::accessible_name(form.native()), QString("Rechenübung"));
}
