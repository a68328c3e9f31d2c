// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the word retention window, offscreen: opening, tempo and Start, the presentation
// driven tick by tick by the test, entries typed and confirmed with real key and mouse events,
// the result, and openings without a hand-off.
#include "form5.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "exercise_window_test.h"
#include "wtesting.h"

namespace fs = std::filesystem;

namespace {

const WString kPrompt("Schreibe jetzt die Objekte die dir noch einfallen!");

class Form5Test : public ExerciseWindowTest<Form5> {
 protected:
  void Open(const char* variant) {
    hand_off.write_variant(variant);
    OpenWithoutWriting();
  }

  // Opens the window with whatever hand-off file there is, and makes it the active window so
  // that keyboard focus can be checked.
  void OpenWithoutWriting() {
    OpenWithoutHandOff();
    Activate();
  }

  void Reopen(const char* variant) {
    form.native()->close();
    ASSERT_FALSE(form.HasWindow());
    Open(variant);
  }

  // Lets the group counter step `steps` times, as its 10 ms timer would.
  void StepGroupCounter(int steps) {
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(wtesting::Tick(*form.timer_fast));
  }

  QComboBox* TempoBox() const { return qobject_cast<QComboBox*>(form.combo_1->native()); }

  // Picks offered tempo `index` (0 = "500") from the drop-down.
  void ChooseTempo(int index) { TempoBox()->setCurrentIndex(index); }

  // Replaces the drop-down's edit text by `text`, typed key by key into the focused box, as
  // the player types it.
  void TypeTempo(const QString& text) {
    QLineEdit* edit = TempoBox()->lineEdit();
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    edit->clear();
    QTest::keyClicks(edit, text);
  }

  void PressStart() { QTest::mouseClick(form.cb_1->native(), Qt::LeftButton); }

  // Ticks the presentation timer until the prompt comes; the words it showed on the way.
  std::vector<std::string> PresentAll() {
    std::vector<std::string> words;
    for (int tick = 0; tick < 20; ++tick) {
      if (!wtesting::Tick(*form.timer_word)) break;
      const WString shown = form.label_1->GetText();
      if (shown == kPrompt) return words;
      words.push_back(shown.str());
    }
    ADD_FAILURE() << "the prompt never came";
    return words;
  }

  // Types `entry` into the entry box and presses ok.
  void Enter(const QString& entry) {
    QTest::keyClicks(form.textb_1->native(), entry);
    QTest::mouseClick(form.cb_2->native(), Qt::LeftButton);
  }

  QColor TextColourOf(const WControl& control) const {
    return control.native()->palette().color(QPalette::WindowText);
  }
};

const std::vector<std::string> kGroup1Level1{"auto", "vogel", "sicherung", "hof",    "fahrrad",
                                             "baum", "hund",  "stempel",   "balkon", "laub"};

}  // namespace

TEST_F(Form5Test, OpensWaitingWithTheVariantsHeadingsTempoAndStart) {
  struct Case {
    const char* variant;
    const char* title;
    const char* subtitle;
  };
  const Case cases[] = {
      {"1", "Merkfähigkeitsübung 1", "10 Wörter- Bewertung nach Korrektheit"},
      {"2", "Merkfähigkeitsübung 2", "15 Wörter- Bewertung nach Korrektheit"},
      {"3", "Merkfähigkeitsübung 3", "15 schwierige Wörter- Bewertung nach Korrektheit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    if (form.HasWindow()) form.native()->close();
    Open(c.variant);

    EXPECT_TRUE(form.native()->isMaximized());
    EXPECT_EQ(form.native()->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(form.label_2->GetText(), WString(c.title));
    EXPECT_EQ(form.label_3->GetText(), WString(c.subtitle));
    EXPECT_EQ(form.combo_1->GetText(), WString("Tempo"));
    EXPECT_TRUE(form.combo_1->IsVisible());
    EXPECT_EQ(form.cb_1->GetText(), WString("Start"));
    EXPECT_TRUE(form.cb_1->IsVisible());
    for (const WControl* hidden : std::initializer_list<const WControl*>{
             form.textb_1.get(), form.cb_2.get(), form.rtb_1.get(), form.rtb_zs.get()}) {
      EXPECT_FALSE(hidden->IsVisible()) << hidden->GetName().str();
    }
    EXPECT_EQ(form.label_1->GetText(), WString());
    EXPECT_EQ(form.label_p->GetText(), WString());
    EXPECT_TRUE(form.timer_fast->IsRunning());
    EXPECT_EQ(form.timer_fast->Interval(), 10);
    EXPECT_FALSE(form.timer_word->IsRunning());
  }
}

TEST_F(Form5Test, TheTempoDropDownOffersItsChoicesInOrderAndTheTextsHaveTheirColours) {
  Open("1");
  QStringList items;
  for (int i = 0; i < TempoBox()->count(); ++i) items << TempoBox()->itemText(i);
  EXPECT_EQ(items, QStringList({"500", "1000", "2000", "5000", "7000", "8000"}));
  EXPECT_TRUE(TempoBox()->isEditable());

  const QColor white(255, 255, 255);
  EXPECT_EQ(TextColourOf(*form.label_1), white);
  EXPECT_EQ(TextColourOf(*form.label_2), white);
  EXPECT_EQ(TextColourOf(*form.label_3), white);
  EXPECT_EQ(TextColourOf(*form.label_p), QColor(255, 255, 0));
}

TEST_F(Form5Test, PresentsTheWordsOneATickThenAsksForThemWithTheEntryLineFocused) {
  Open("1");
  StepGroupCounter(1);
  ChooseTempo(1);
  PressStart();

  EXPECT_FALSE(form.cb_1->IsVisible());
  EXPECT_FALSE(form.combo_1->IsVisible());
  EXPECT_FALSE(form.rtb_1->IsVisible());
  EXPECT_EQ(form.rtb_1->GetLineCount(), 10);
  EXPECT_EQ(form.rtb_1->GetLine(9), WString("laub"));
  EXPECT_TRUE(form.timer_word->IsRunning());
  EXPECT_EQ(form.timer_word->Interval(), 1000);
  // The first word comes one interval after Start.
  EXPECT_EQ(form.label_1->GetText(), WString());

  ASSERT_TRUE(wtesting::Tick(*form.timer_word));
  EXPECT_EQ(form.label_1->GetText(), WString("auto"));
  EXPECT_FALSE(form.textb_1->IsVisible());
  ASSERT_TRUE(wtesting::Tick(*form.timer_word));
  EXPECT_EQ(form.label_1->GetText(), WString("vogel"));

  std::vector<std::string> words{"auto", "vogel"};
  for (const std::string& word : PresentAll()) words.push_back(word);
  EXPECT_EQ(words, kGroup1Level1);

  EXPECT_EQ(form.label_1->GetText(), kPrompt);
  EXPECT_FALSE(form.timer_word->IsRunning());
  EXPECT_TRUE(form.textb_1->IsVisible());
  EXPECT_TRUE(form.cb_2->IsVisible());
  EXPECT_EQ(form.cb_2->GetText(), WString("ok"));
  EXPECT_EQ(form.textb_1->GetText(), WString());
  EXPECT_EQ(QApplication::focusWidget(), form.textb_1->native());
  EXPECT_FALSE(form.cb_1->IsVisible());
  EXPECT_TRUE(form.timer_fast->IsRunning());
}

TEST_F(Form5Test, TheTimerRunsAtTheTempoTheDropDownShowsAsTyped) {
  struct Case {
    const char* typed;  // nullptr: the drop-down is left as it opened
    int tempo_ms;
    int interval_ms;
  };
  const Case cases[] = {
      {nullptr, 5000, 5000},
      {"", 5000, 5000},
      {"8000", 8000, 8000},
      {"2000 ms", 2000, 2000},
      // What is typed is read as it stands, never completed to one of the offered tempos.
      {"50", 50, 50},
      {"5", 5, 10},
      // A text that is no number, or a fraction of a millisecond, asks for an interval below
      // the timer's least, at which it runs instead.
      {"8", 8, 10},
      {"schnell", 0, 10},
      {"2.9", 2, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "(Tempo)");
    if (form.HasWindow()) form.native()->close();
    Open("2");
    if (c.typed) TypeTempo(QString::fromUtf8(c.typed));
    if (c.typed) {
      EXPECT_EQ(form.combo_1->GetText(), WString(c.typed));
    }
    PressStart();
    EXPECT_EQ(form.exercise().tempo_ms(), c.tempo_ms);
    EXPECT_TRUE(form.timer_word->IsRunning());
    EXPECT_EQ(form.timer_word->Interval(), c.interval_ms);
  }
}

TEST_F(Form5Test, StartAfterAYearWithTheWindowOpenCatchesTheCounterUpInOneStep) {
  Open("2");
  // A year of the counter's steps, owed at once.
  wtesting::AdvanceClock(std::chrono::hours(24 * 365));
  PressStart();
  // 3,153,600,000 steps from 0 end at the last of the cycle of five.
  EXPECT_EQ(form.group_counter().value(), 5);
  ASSERT_TRUE(wtesting::Tick(*form.timer_word));
  EXPECT_EQ(form.label_1->GetText(), WString("eisbrecher"));
}

TEST_F(Form5Test, StartTakesTheListOfTheGroupCounterWhichRestartsAtEveryOpening) {
  struct Case {
    int steps;
    const char* first_word;  // of the level 2 list of the group
  };
  const Case cases[] = {{1, "mofa"}, {2, "wecker"},     {3, "schiff"},
                        {4, "tuch"}, {5, "eisbrecher"}, {6, "mofa"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    if (form.HasWindow()) form.native()->close();
    Open("2");
    StepGroupCounter(c.steps);
    PressStart();
    ASSERT_TRUE(wtesting::Tick(*form.timer_word));
    EXPECT_EQ(form.label_1->GetText(), WString(c.first_word));
  }
}

TEST_F(Form5Test, TypedEntriesAreJudgedInLowerCaseAndScored) {
  Open("1");
  StepGroupCounter(1);
  ChooseTempo(0);
  PressStart();
  PresentAll();

  Enter("Auto");
  EXPECT_EQ(form.label_p->GetText(), WString("Richtig 1  Falsch 0"));
  EXPECT_EQ(form.textb_1->GetText(), WString());
  EXPECT_EQ(QApplication::focusWidget(), form.textb_1->native());

  // The Enter key does what "ok" does.
  QTest::keyClicks(form.textb_1->native(), "sonne");
  QTest::keyClick(form.textb_1->native(), Qt::Key_Return);
  EXPECT_EQ(form.label_p->GetText(), WString("Richtig 1  Falsch 1"));
  EXPECT_EQ(form.textb_1->GetText(), WString());

  // Ignored entries: a word named before, and nothing at all. The score stays; the box empties.
  for (const QString& ignored : {QString("auto"), QString()}) {
    SCOPED_TRACE(ignored.toStdString());
    Enter(ignored);
    EXPECT_EQ(form.label_p->GetText(), WString("Richtig 1  Falsch 1"));
    EXPECT_EQ(form.textb_1->GetText(), WString());
    EXPECT_TRUE(form.cb_2->IsVisible());
  }

  Enter("auto ");
  EXPECT_EQ(form.label_p->GetText(), WString("Richtig 1  Falsch 2"));
  EXPECT_EQ(form.label_1->GetText(), kPrompt);
}

TEST_F(Form5Test, TheLastEntryShowsTheResultAndLeavesOnlyTheCloseBox) {
  Open("1");
  StepGroupCounter(5);
  PressStart();
  const std::vector<std::string> words = PresentAll();
  ASSERT_EQ(words.size(), 9u);

  for (std::size_t i = 0; i < 7; ++i) Enter(QString::fromStdString(words[i]));
  Enter("hund");
  EXPECT_EQ(form.label_p->GetText(), WString("Richtig 7  Falsch 1"));
  EXPECT_TRUE(form.textb_1->IsVisible());
  Enter("Warndreieck");

  EXPECT_EQ(form.label_p->GetText(), WString("Richtig 8  Falsch 1"));
  EXPECT_EQ(form.label_1->GetText(), WString("Du hast 8 Objekte von 9 gewusst.\n"
                                             "Du hast 1 falsche Eingaben gemacht."));
  for (const WControl* gone : std::initializer_list<const WControl*>{
           form.textb_1.get(), form.cb_2.get(), form.cb_1.get(), form.combo_1.get()}) {
    EXPECT_FALSE(gone->IsVisible()) << gone->GetName().str();
  }

  // A new round needs a new opening, which offers Start again with a clean slate.
  Reopen("1");
  EXPECT_TRUE(form.cb_1->IsVisible());
  EXPECT_TRUE(form.combo_1->IsVisible());
  EXPECT_EQ(form.combo_1->GetText(), WString("Tempo"));
  EXPECT_EQ(form.label_1->GetText(), WString());
  EXPECT_EQ(form.label_p->GetText(), WString());
}

TEST_F(Form5Test, ClosingDuringThePresentationDropsTheRound) {
  Open("3");
  StepGroupCounter(2);
  PressStart();
  ASSERT_TRUE(wtesting::Tick(*form.timer_word));

  form.native()->close();
  EXPECT_FALSE(form.HasWindow());
  EXPECT_EQ(form.timer_word.get(), nullptr);
  EXPECT_EQ(form.timer_fast.get(), nullptr);

  Open("3");
  EXPECT_TRUE(form.cb_1->IsVisible());
  EXPECT_FALSE(form.timer_word->IsRunning());
  EXPECT_EQ(form.label_1->GetText(), WString());
}

TEST_F(Form5Test, ASecondOpeningWhileOpenChangesNothing) {
  Open("1");
  hand_off.write_variant("3");
  EXPECT_FALSE(form.Create(nullptr));
  EXPECT_EQ(form.label_2->GetText(), WString("Merkfähigkeitsübung 1"));
}

TEST_F(Form5Test, AtTheFirstOpeningWithoutAHandOffStartChoosesNoList) {
  ASSERT_FALSE(fs::exists("z.txt"));
  OpenWithoutWriting();
  EXPECT_EQ(form.label_2->GetText(), WString());
  EXPECT_EQ(form.label_3->GetText(), WString());
  EXPECT_EQ(wtesting::AccessibleName(form.native()), QString("Merkfähigkeitsübung"));

  StepGroupCounter(3);
  PressStart();
  ASSERT_TRUE(wtesting::Tick(*form.timer_word));
  EXPECT_EQ(form.label_1->GetText(), kPrompt);
  EXPECT_TRUE(form.textb_1->IsVisible());

  // Nothing was shown, so the first counted entry ends the round.
  Enter("auto");
  EXPECT_EQ(form.label_p->GetText(), WString("Richtig 0  Falsch 1"));
  EXPECT_EQ(form.label_1->GetText(), WString("Du hast 0 Objekte von 0 gewusst.\n"
                                             "Du hast 1 falsche Eingaben gemacht."));
  EXPECT_FALSE(form.cb_2->IsVisible());
}

TEST_F(Form5Test, WithoutAHandOffLaterThePreviousVariantPlaysUnderItsHeadings) {
  Open("2");
  form.native()->close();
  fs::remove("z.txt");
  OpenWithoutWriting();

  EXPECT_EQ(form.label_2->GetText(), WString("Merkfähigkeitsübung 2"));
  EXPECT_EQ(form.label_3->GetText(), WString("15 Wörter- Bewertung nach Korrektheit"));
  StepGroupCounter(1);
  PressStart();
  ASSERT_TRUE(wtesting::Tick(*form.timer_word));
  EXPECT_EQ(form.label_1->GetText(), WString("mofa"));
}

TEST_F(Form5Test, TheWindowAndEveryShownControlHaveNamesAndRoles) {
  Open("2");
  EXPECT_EQ(wtesting::AccessibleName(form.native()), QString("Merkfähigkeitsübung 2"));
  EXPECT_EQ(form.native()->windowTitle(), QString("Merkfähigkeitsübung 2"));
  EXPECT_EQ(wtesting::ShownControlsWithoutAccessibleName(form.native()), QStringList());
  EXPECT_EQ(wtesting::AccessibleName(form.combo_1->native()), QString("Tempo"));
  EXPECT_EQ(wtesting::AccessibleRole(form.combo_1->native()), QAccessible::ComboBox);
  EXPECT_EQ(wtesting::AccessibleName(form.cb_1->native()), QString("Start"));
  EXPECT_EQ(wtesting::AccessibleRole(form.cb_1->native()), QAccessible::Button);
  EXPECT_EQ(wtesting::AccessibleRole(form.label_2->native()), QAccessible::StaticText);

  StepGroupCounter(1);
  PressStart();
  PresentAll();
  EXPECT_EQ(wtesting::ShownControlsWithoutAccessibleName(form.native()), QStringList());
  EXPECT_EQ(wtesting::AccessibleName(form.textb_1->native()), QString("Wort eingeben"));
  EXPECT_EQ(wtesting::AccessibleRole(form.textb_1->native()), QAccessible::EditableText);
  EXPECT_EQ(wtesting::AccessibleName(form.label_1->native()), QString(kPrompt.c_str()));
  Close();

  // Without a hand-off the previous variant plays on, and gives the window its name.
  fs::remove("z.txt");
  OpenWithoutHandOff();
  EXPECT_EQ(wtesting::AccessibleName(form.native()), QString("Merkfähigkeitsübung 2"));
}
