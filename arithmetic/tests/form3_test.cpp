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

const ArithmeticTable& Level(int level) {
  return arithmetic_tables[static_cast<std::size_t>(level - 1)];
}

std::string_view TaskOf(int level, int k) {
  return Level(level).rows[static_cast<std::size_t>(k - 1)].task;
}

// The answer that does not score: the next button round the circle.
int WrongButtonFor(int k) {
  return k % arithmetic_task_count + 1;
}

// What the window should show after a round pressed by `button_for_task`, worked out by the
// rules themselves.
template <typename ButtonForTask>
std::string ExpectedResult(ButtonForTask button_for_task) {
  ArithmeticExercise reference;
  reference.select_variant("1");
  reference.start_round();
  for (int k = 1; k <= arithmetic_task_count; ++k) reference.press_answer(button_for_task(k));
  return reference.result_text();
}

class Form3Test : public ExerciseWindowTest<Form3> {
 protected:
  void PressAnswer(int k) { QTest::mouseClick(form.answer_button(k)->native(), Qt::LeftButton); }
  void PressRepeat() { QTest::mouseClick(form.cb_start->native(), Qt::LeftButton); }

  // Presses one button for each task, the right one for the first `right` tasks.
  void PlayRound(int right) {
    for (int k = 1; k <= arithmetic_task_count; ++k)
      PressAnswer(k <= right ? k : WrongButtonFor(k));
  }

  WString Task() const { return form.label_aufgabe->GetText(); }

  void ExpectButtonsOfLevel(int level) {
    for (int k = 1; k <= arithmetic_task_count; ++k) {
      const auto& row = Level(level).rows[static_cast<std::size_t>(k - 1)];
      EXPECT_EQ(form.answer_button(k)->GetText(), WString(row.button)) << k;
      EXPECT_TRUE(form.answer_button(k)->IsVisible()) << k;
    }
  }

  void ExpectAnswerButtonsVisible(bool visible) {
    for (int k = 1; k <= arithmetic_task_count; ++k) {
      EXPECT_EQ(form.answer_button(k)->IsVisible(), visible) << k;
    }
  }

  // The window of an opening without a round: template texts, no heading, no task.
  void ExpectNoRound() {
    EXPECT_EQ(form.label_1->GetText(), WString());
    EXPECT_EQ(Task(), WString());
    EXPECT_FALSE(form.cb_start->IsVisible());
    for (int k = 1; k <= arithmetic_task_count; ++k) {
      EXPECT_EQ(form.answer_button(k)->GetText(), WString(std::to_string(k))) << k;
      EXPECT_TRUE(form.answer_button(k)->IsVisible()) << k;
    }
  }
};

TEST_F(Form3Test, OpensMaximisedInItsColoursWithTheRepeatButtonHidden) {
  Open("1");

  EXPECT_TRUE(form.native()->isMaximized());
  EXPECT_EQ(form.native()->palette().color(QPalette::Window), QColor(102, 179, 179));
  const QPalette task_box = form.label_aufgabe->native()->palette();
  EXPECT_EQ(task_box.color(QPalette::Window), QColor(255, 255, 255));
  EXPECT_EQ(task_box.color(QPalette::WindowText), QColor(64, 128, 128));
  EXPECT_TRUE(form.label_aufgabe->native()->autoFillBackground());
  EXPECT_EQ(form.label_1->native()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_FALSE(form.label_1->native()->autoFillBackground());
  EXPECT_FALSE(form.cb_start->IsVisible());
  EXPECT_EQ(form.cb_start->GetText(), WString("Wiederholen"));
  EXPECT_EQ(form.cb_start->native()->font().pixelSize(), WFont("12.MS Sans Serif").PixelSize());
  EXPECT_FALSE(form.rtb_zs->IsVisible());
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
    Open(c.variant);
    EXPECT_EQ(form.label_1->GetText(), WString(c.heading));
    EXPECT_EQ(Task(), WString(c.first_task));
    ExpectButtonsOfLevel(c.level);
    Close();
  }
}

TEST_F(Form3Test, EachPressAsksTheNextTaskRightOrWrong) {
  Open("2");
  for (int k = 1; k < arithmetic_task_count; ++k) {
    PressAnswer(k % 2 == 0 ? k : WrongButtonFor(k));
    EXPECT_EQ(Task(), WString(TaskOf(2, k + 1))) << "after task " << k;
    ExpectAnswerButtonsVisible(true);
    EXPECT_FALSE(form.cb_start->IsVisible());
  }
}

TEST_F(Form3Test, TheFifteenthPressShowsTheGradeAndHidesTheAnswers) {
  struct Case {
    int right;
  };
  const Case cases[] = {{15}, {11}, {0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right);
    Open("1");
    PlayRound(c.right);
    const std::string expected =
        ExpectedResult([&](int k) { return k <= c.right ? k : WrongButtonFor(k); });
    EXPECT_EQ(Task(), WString(expected));
    EXPECT_NE(expected.find('\n'), std::string::npos);  // points and grade on two lines
    EXPECT_TRUE(form.cb_start->IsVisible());
    ExpectAnswerButtonsVisible(false);
    EXPECT_EQ(form.label_1->GetText(), WString("Rechenübung 1"));
    Close();
  }
}

TEST_F(Form3Test, RepeatRestartsTheVariantOfThisOpening) {
  Open("2");
  PlayRound(3);
  // The menu may write another variant meanwhile; the open window keeps its own.
  hand_off.write_variant("1");
  PressRepeat();

  EXPECT_FALSE(form.cb_start->IsVisible());
  EXPECT_EQ(Task(), WString("3*14"));
  ExpectButtonsOfLevel(2);
  EXPECT_EQ(form.label_1->GetText(), WString("Rechenübung 2"));

  // The new round counts from 0 points.
  PlayRound(0);
  const std::string none_right = ExpectedResult(WrongButtonFor);
  EXPECT_EQ(Task(), WString(none_right));
  EXPECT_TRUE(form.cb_start->IsVisible());
}

TEST_F(Form3Test, ASecondOpeningWhileOpenChangesNothing) {
  Open("1");
  PressAnswer(1);
  hand_off.write_variant("2");
  EXPECT_FALSE(form.Create(nullptr));
  EXPECT_EQ(form.label_1->GetText(), WString("Rechenübung 1"));
  EXPECT_EQ(Task(), WString("17+19"));
}

TEST_F(Form3Test, ClosingMidRoundAndReopeningStartsAtTaskOneWithNoPoints) {
  Open("1");
  for (int k = 1; k <= 5; ++k) PressAnswer(k);
  Close();

  Open("1");
  EXPECT_EQ(Task(), WString("12+14"));
  EXPECT_FALSE(form.cb_start->IsVisible());
  ExpectButtonsOfLevel(1);
  PlayRound(0);
  EXPECT_EQ(Task(), WString(ExpectedResult(WrongButtonFor)));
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
      Open("1");
      for (int k = 1; k <= c.presses; ++k) PressAnswer(k);
      Close();
    }
    fs::remove("z.txt");
    OpenWithoutHandOff();
    EXPECT_TRUE(form.native()->isMaximized());
    ExpectNoRound();
    for (int k = 1; k <= arithmetic_task_count; ++k) PressAnswer(k);
    for (int k = arithmetic_task_count; k >= 1; --k) PressAnswer(k);
    ExpectNoRound();
    Close();
  }
}

TEST_F(Form3Test, UnknownVariantFirstPlaysEmptyTextsUnderAnEmptyHeading) {
  Open("7");
  EXPECT_EQ(form.label_1->GetText(), WString());
  EXPECT_EQ(Task(), WString());
  for (int k = 1; k <= arithmetic_task_count; ++k) {
    EXPECT_EQ(form.answer_button(k)->GetText(), WString()) << k;
  }
  ExpectAnswerButtonsVisible(true);

  PlayRound(15);
  EXPECT_EQ(Task(), WString(ExpectedResult([](int k) { return k; })));
  ExpectAnswerButtonsVisible(false);
  EXPECT_TRUE(form.cb_start->IsVisible());
}

TEST_F(Form3Test, UnknownVariantAfterALevelTwoRoundAsksLevelTwoAgain) {
  Open("2");
  PlayRound(15);
  Close();

  Open("1\n");  // a digit with a line end matches no level
  EXPECT_EQ(form.label_1->GetText(), WString());
  EXPECT_EQ(Task(), WString("3*14"));
  ExpectButtonsOfLevel(2);
  PlayRound(12);
  EXPECT_EQ(Task(), WString(ExpectedResult([](int k) { return k <= 12 ? k : WrongButtonFor(k); })));

  PressRepeat();
  EXPECT_EQ(Task(), WString("3*14"));
}

}  // namespace

TEST_F(Form3Test, TheAnswerButtonsAreReachedWithTabInTemplateOrderAndPressedWithSpace) {
  Open("1");
  Activate();

  // Template order: cb_1 (103), then past the task box to cb_2 (105), cb_3 (106).
  form.answer_button(1)->SetFocus();
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form.answer_button(2)->native());
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form.answer_button(3)->native());

  // Space on the right answer's button judges it: task 2 is asked next.
  form.answer_button(1)->SetFocus();
  PressKey(Qt::Key_Space);
  EXPECT_EQ(Task(), WString(TaskOf(1, 2)));
}

TEST_F(Form3Test, TheWindowAndEveryShownControlHaveNamesAndRoles) {
  Open("2");
  EXPECT_EQ(wtesting::AccessibleName(form.native()), QString("Rechenübung 2"));
  EXPECT_EQ(form.native()->windowTitle(), QString("Rechenübung 2"));
  EXPECT_EQ(wtesting::ShownControlsWithoutAccessibleName(form.native()), QStringList());
  for (int k = 1; k <= arithmetic_task_count; ++k) {
    const auto& row = Level(2).rows[static_cast<std::size_t>(k - 1)];
    QWidget* button = form.answer_button(k)->native();
    EXPECT_EQ(wtesting::AccessibleName(button),
              QString::fromUtf8(row.button.data(), static_cast<qsizetype>(row.button.size())))
        << k;
    EXPECT_EQ(wtesting::AccessibleRole(button), QAccessible::Button) << k;
  }
  EXPECT_EQ(wtesting::AccessibleName(form.label_aufgabe->native()),
            QString::fromStdString(Task().str()));
  EXPECT_EQ(wtesting::AccessibleRole(form.label_aufgabe->native()), QAccessible::StaticText);
  Close();

  fs::remove("z.txt");
  OpenWithoutHandOff();
  EXPECT_EQ(wtesting::AccessibleName(form.native()), QString("Rechenübung"));
}
