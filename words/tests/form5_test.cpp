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
#include "wsettings.h"
#include "wtesting.h"

namespace fs = std::filesystem;

namespace {

// The text end_presentation puts in label_1 once the last word has been shown; present_all stops
// at it, so it never counts as a presented word.
const WString kPrompt("Schreibe jetzt die Objekte die dir noch einfallen!");

// The helpers drive the window through its native Qt widgets, with clicks, key presses and timer
// ticks, so Form5's own bound handlers run as they do for a player.
class Form5Test : public ExerciseWindowTest<Form5> {
 protected:
  // The variant is written before the opening because take_hand_off reads the hand-off while the
  // window is being created, in on_form_created.
  void open(const char* variant) {
    hand_off.write_variant(variant);
    open_without_writing();
  }

  // Opens the window with whatever hand-off file there is, and makes it the active window so
  // that keyboard focus can be checked.
  void open_without_writing() {
    open_without_hand_off();
    activate();
  }

  // The window must really be gone before the next opening, since a create while it is still open
  // changes nothing (see ASecondOpeningWhileOpenChangesNothing).
  void reopen(const char* variant) {
    form.native()->close();
    ASSERT_FALSE(form.has_window());
    open(variant);
  }

  // Lets the group counter step `steps` times, as its 10 ms timer would.
  void step_group_counter(int steps) {
    // Each tick runs timer_fast_tick, which advances the group counter by one; cb_1_click adds any
    // ticks still owed, so these steps and the catch-up add up.
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(wtesting::tick(*form.timer_fast));
  }

  // The helpers that use the box assume combo_1's native widget is a QComboBox; qobject_cast gives
  // null for any other widget.
  QComboBox* tempo_box() const { return qobject_cast<QComboBox*>(form.combo_1->native()); }

  // Picks offered tempo `index` (0 = "500") from the drop-down.
  void choose_tempo(int index) { tempo_box()->setCurrentIndex(index); }

  // Replaces the drop-down's edit text by `text`, typed key by key into the focused box, as
  // the player types it.
  void type_tempo(const QString& text) {
    // The edit opens holding the prompt "Tempo"; it is cleared so that the typed keys replace it
    // rather than add to it.
    QLineEdit* edit = tempo_box()->lineEdit();
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    edit->clear();
    QTest::keyClicks(edit, text);
  }

  // This runs cb_1_click, which takes the owed counter steps, reads the tempo, starts the round,
  // hides Start and the drop-down, and starts timer_word.
  void press_start() { QTest::mouseClick(form.cb_1->native(), Qt::LeftButton); }

  // Ticks the presentation timer until the prompt comes; the words it showed on the way.
  std::vector<std::string> present_all() {
    std::vector<std::string> words;
    // Twenty ticks cover every list, since the headings promise at most 15 words; the loop also
    // stops at the first tick that wtesting::tick does not report as done.
    for (int tick = 0; tick < 20; ++tick) {
      if (!wtesting::tick(*form.timer_word)) break;
      const WString shown = form.label_1->get_text();
      if (shown == kPrompt) return words;
      words.push_back(shown.str());
    }
    ADD_FAILURE() << "the prompt never came";
    return words;
  }

  // Types `entry` into the entry box and presses ok.
  void enter(const QString& entry) {
    // cb_2_click judges the entry, then empties the box and either puts the focus back in it or
    // shows the result.
    QTest::keyClicks(form.textb_1->native(), entry);
    QTest::mouseClick(form.cb_2->native(), Qt::LeftButton);
  }

  QColor text_colour_of(const WControl& control) const {
    // set_fore_color is checked through the WindowText colour of the control's palette.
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
  // Each variant text selects its own headings; label_2 and the window title both get the title.
  const Case cases[] = {
      {"1", "Merkfähigkeitsübung 1", "10 Wörter- Bewertung nach Korrektheit"},
      {"2", "Merkfähigkeitsübung 2", "15 Wörter- Bewertung nach Korrektheit"},
      {"3", "Merkfähigkeitsübung 3", "15 schwierige Wörter- Bewertung nach Korrektheit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    // Each case closes the window first, because a second opening while the window is open is
    // refused.
    if (form.has_window()) form.native()->close();
    open(c.variant);

    // on_form_created shows the window maximised; the red background is kWordBackground from
    // __Form5_Base.
    EXPECT_TRUE(form.native()->isMaximized());
    EXPECT_EQ(form.native()->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(form.label_2->get_text(), WString(c.title));
    EXPECT_EQ(form.label_3->get_text(), WString(c.subtitle));
    // "Tempo" is the prompt that on_form_created writes into the drop-down's edit text, ahead of
    // any choice.
    EXPECT_EQ(form.combo_1->get_text(), WString("Tempo"));
    EXPECT_TRUE(form.combo_1->is_visible());
    EXPECT_EQ(form.cb_1->get_text(), WString("Start"));
    EXPECT_TRUE(form.cb_1->is_visible());
    for (const WControl* hidden : std::initializer_list<const WControl*>{
             form.textb_1.get(), form.cb_2.get(), form.rtb_1.get(), form.rtb_zs.get()}) {
      EXPECT_FALSE(hidden->is_visible()) << hidden->get_name().str();
    }
    EXPECT_EQ(form.label_1->get_text(), WString());
    EXPECT_EQ(form.label_p->get_text(), WString());
    // timer_fast runs from the opening, at kGroupStepMs, so the group counter moves from the
    // moment the window is shown.
    EXPECT_TRUE(form.timer_fast->is_running());
    EXPECT_EQ(form.timer_fast->interval(), 10);
    EXPECT_FALSE(form.timer_word->is_running());
  }
}

TEST_F(Form5Test, TheTempoDropDownOffersItsChoicesInOrderAndTheTextsHaveTheirColours) {
  open("1");
  QStringList items;
  for (int i = 0; i < tempo_box()->count(); ++i) items << tempo_box()->itemText(i);
  // The items come from kTempoChoices in order; the box must be editable so that a player can type
  // a tempo of their own.
  EXPECT_EQ(items, QStringList({"500", "1000", "2000", "5000", "7000", "8000"}));
  EXPECT_TRUE(tempo_box()->isEditable());

  const QColor white(255, 255, 255);
  EXPECT_EQ(text_colour_of(*form.label_1), white);
  EXPECT_EQ(text_colour_of(*form.label_2), white);
  EXPECT_EQ(text_colour_of(*form.label_3), white);
  EXPECT_EQ(text_colour_of(*form.label_p), QColor(255, 255, 0));
}

TEST_F(Form5Test, PresentsTheWordsOneATickThenAsksForThemWithTheEntryLineFocused) {
  open("1");
  step_group_counter(1);
  // Index 1 is "1000", hence the interval of 1000 ms below.
  choose_tempo(1);
  press_start();

  EXPECT_FALSE(form.cb_1->is_visible());
  EXPECT_FALSE(form.combo_1->is_visible());
  EXPECT_FALSE(form.rtb_1->is_visible());
  // rtb_1 gets the list although it stays hidden: timer_word_tick reads its line at the number of
  // words shown so far.
  EXPECT_EQ(form.rtb_1->get_line_count(), 10);
  EXPECT_EQ(form.rtb_1->get_line(9), WString("laub"));
  EXPECT_TRUE(form.timer_word->is_running());
  EXPECT_EQ(form.timer_word->interval(), 1000);
  // The first word comes one interval after Start.
  EXPECT_EQ(form.label_1->get_text(), WString());

  ASSERT_TRUE(wtesting::tick(*form.timer_word));
  EXPECT_EQ(form.label_1->get_text(), WString("auto"));
  EXPECT_FALSE(form.textb_1->is_visible());
  ASSERT_TRUE(wtesting::tick(*form.timer_word));
  EXPECT_EQ(form.label_1->get_text(), WString("vogel"));

  std::vector<std::string> words{"auto", "vogel"};
  for (const std::string& word : present_all()) words.push_back(word);
  EXPECT_EQ(words, kGroup1Level1);

  EXPECT_EQ(form.label_1->get_text(), kPrompt);
  EXPECT_FALSE(form.timer_word->is_running());
  EXPECT_TRUE(form.textb_1->is_visible());
  EXPECT_TRUE(form.cb_2->is_visible());
  EXPECT_EQ(form.cb_2->get_text(), WString("ok"));
  EXPECT_EQ(form.textb_1->get_text(), WString());
  // The focus lands in the entry box through focus_entry; it can be checked only because
  // open_without_writing activated the window.
  EXPECT_EQ(QApplication::focusWidget(), form.textb_1->native());
  EXPECT_FALSE(form.cb_1->is_visible());
  // Start does not stop timer_fast, so the counter keeps stepping during the round.
  EXPECT_TRUE(form.timer_fast->is_running());
}

TEST_F(Form5Test, TheTimerRunsAtTheTempoTheDropDownShowsAsTyped) {
  struct Case {
    const char* typed;  // nullptr: the drop-down is left as it opened
    int tempo_ms;
    int interval_ms;
  };
  // An untouched or emptied drop-down gives 5000 ms. A leading number is taken, so "2000 ms" gives
  // 2000 and "2.9" gives 2, while "schnell" gives 0. Anything below 10 ms, such as "5", runs the
  // timer at 10 ms.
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
    if (form.has_window()) form.native()->close();
    open("2");
    if (c.typed) type_tempo(QString::fromUtf8(c.typed));
    // The edit text must hold exactly what was typed before Start reads it.
    if (c.typed) {
      EXPECT_EQ(form.combo_1->get_text(), WString(c.typed));
    }
    press_start();
    EXPECT_EQ(form.exercise().tempo_ms(), c.tempo_ms);
    EXPECT_TRUE(form.timer_word->is_running());
    EXPECT_EQ(form.timer_word->interval(), c.interval_ms);
  }
}

TEST_F(Form5Test, StartAfterAYearWithTheWindowOpenCatchesTheCounterUpInOneStep) {
  open("2");
  // A year of the counter's steps, owed at once.
  wtesting::advance_clock(std::chrono::hours(24 * 365));
  press_start();
  // 3,153,600,000 steps from 0 end at the last of the cycle of five.
  EXPECT_EQ(form.group_counter().value(), 5);
  ASSERT_TRUE(wtesting::tick(*form.timer_word));
  // Counter value 5 selects the group whose level 2 list begins with "eisbrecher", the same as
  // five single steps do in the table below.
  EXPECT_EQ(form.label_1->get_text(), WString("eisbrecher"));
}

TEST_F(Form5Test, TheTempoOfTheLastRoundIsKeptAndMarkedInTheListBehindThePrompt) {
  open("1");
  type_tempo("7000");
  press_start();
  // A tempo other than the prompt is saved under "words/tempo" when Start is pressed.
  EXPECT_EQ(WSettings::text("words/tempo"), "7000");

  reopen("1");
  // After the reopening the edit shows the prompt again, while the saved tempo is marked as the
  // current item of the list.
  EXPECT_EQ(form.combo_1->get_text(), WString("Tempo"));
  EXPECT_EQ(tempo_box()->itemText(form.combo_1->current_index()), QString("7000"));

  // A round at the prompt's tempo changes nothing kept.
  press_start();
  EXPECT_EQ(WSettings::text("words/tempo"), "7000");
}

TEST_F(Form5Test, StartTakesTheListOfTheGroupCounterWhichRestartsAtEveryOpening) {
  struct Case {
    int steps;
    const char* first_word;  // of the level 2 list of the group
  };
  // on_form_created resets the counter, so the counter value equals the steps taken since the
  // opening. It wraps after five, so six steps select the same list as one.
  const Case cases[] = {{1, "mofa"}, {2, "wecker"},     {3, "schiff"},
                        {4, "tuch"}, {5, "eisbrecher"}, {6, "mofa"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    if (form.has_window()) form.native()->close();
    open("2");
    step_group_counter(c.steps);
    press_start();
    ASSERT_TRUE(wtesting::tick(*form.timer_word));
    EXPECT_EQ(form.label_1->get_text(), WString(c.first_word));
  }
}

TEST_F(Form5Test, TypedEntriesAreJudgedInLowerCaseAndScored) {
  open("1");
  step_group_counter(1);
  choose_tempo(0);
  press_start();
  present_all();

  // "Auto" counts as right, so entries are compared in lower case.
  enter("Auto");
  EXPECT_EQ(form.label_p->get_text(), WString("Richtig 1  Falsch 0"));
  EXPECT_EQ(form.textb_1->get_text(), WString());
  EXPECT_EQ(QApplication::focusWidget(), form.textb_1->native());

  // The Enter key does what "ok" does.
  QTest::keyClicks(form.textb_1->native(), "sonne");
  QTest::keyClick(form.textb_1->native(), Qt::Key_Return);
  EXPECT_EQ(form.label_p->get_text(), WString("Richtig 1  Falsch 1"));
  EXPECT_EQ(form.textb_1->get_text(), WString());

  // Ignored entries: a word named before, and nothing at all. The score stays; the box empties.
  for (const QString& ignored : {QString("auto"), QString()}) {
    SCOPED_TRACE(ignored.toStdString());
    enter(ignored);
    EXPECT_EQ(form.label_p->get_text(), WString("Richtig 1  Falsch 1"));
    EXPECT_EQ(form.textb_1->get_text(), WString());
    EXPECT_TRUE(form.cb_2->is_visible());
  }

  // A trailing space is not removed, so "auto " is no repeat of "auto" but a wrong word, and with
  // only three counted entries the round goes on.
  enter("auto ");
  EXPECT_EQ(form.label_p->get_text(), WString("Richtig 1  Falsch 2"));
  EXPECT_EQ(form.label_1->get_text(), kPrompt);
}

TEST_F(Form5Test, TheLastEntryShowsTheResultAndLeavesOnlyTheCloseBox) {
  open("1");
  // Five counter steps select a list of nine words for variant 1.
  step_group_counter(5);
  press_start();
  const std::vector<std::string> words = present_all();
  ASSERT_EQ(words.size(), 9u);

  for (std::size_t i = 0; i < 7; ++i) enter(QString::fromStdString(words[i]));
  // "hund" is not in this group's list, so it counts as wrong. With eight counted entries against
  // nine words shown, the round is not over.
  enter("hund");
  EXPECT_EQ(form.label_p->get_text(), WString("Richtig 7  Falsch 1"));
  EXPECT_TRUE(form.textb_1->is_visible());
  // This ninth counted entry ends the round: the result replaces the prompt, and both the entry
  // box and ok are hidden.
  enter("Warndreieck");

  EXPECT_EQ(form.label_p->get_text(), WString("Richtig 8  Falsch 1"));
  EXPECT_EQ(form.label_1->get_text(), WString("Du hast 8 Objekte von 9 gewusst.\n"
                                              "Du hast 1 falsche Eingaben gemacht."));
  for (const WControl* gone : std::initializer_list<const WControl*>{
           form.textb_1.get(), form.cb_2.get(), form.cb_1.get(), form.combo_1.get()}) {
    EXPECT_FALSE(gone->is_visible()) << gone->get_name().str();
  }

  // A new round needs a new opening, which offers Start again with a clean slate.
  reopen("1");
  EXPECT_TRUE(form.cb_1->is_visible());
  EXPECT_TRUE(form.combo_1->is_visible());
  EXPECT_EQ(form.combo_1->get_text(), WString("Tempo"));
  EXPECT_EQ(form.label_1->get_text(), WString());
  EXPECT_EQ(form.label_p->get_text(), WString());
}

TEST_F(Form5Test, TheLastEntryRecordsRightWrongAndShownOnceAndABrokenOffRoundIsNot) {
  open("1");
  step_group_counter(5);
  press_start();
  const std::vector<std::string> words = present_all();
  ASSERT_EQ(words.size(), 9u);
  for (std::size_t i = 0; i < 7; ++i) enter(QString::fromStdString(words[i]));
  enter("hund");
  EXPECT_TRUE(recorded_rounds().empty());
  enter("Warndreieck");
  // The entry box and ok are gone; were their events to come, they would record nothing.
  form.cb_2->ClickEvent.fire();
  form.textb_1->ReturnPressedEvent.fire();
  const std::vector<RoundRecord> expected = {
      recorded("Merkfähigkeitsübung 1", 8, std::nullopt, WordTally{1, 9})};
  EXPECT_EQ(recorded_rounds(), expected);

  reopen("2");
  step_group_counter(1);
  press_start();
  present_all();
  enter("mofa");
  // The second round is closed before it ends, so record_round never runs and the records stay as
  // they were.
  close();
  EXPECT_EQ(recorded_rounds(), expected);
}

TEST_F(Form5Test, ARoundIsRecordedWithTheSecondsFromItsStartToItsLastEntry) {
  clock_now = before_round_end(400);
  open("1");
  step_group_counter(5);
  // The time counts from Start, not from the opening: Start at 50 s before the end and the last
  // entry at the end give 50 seconds.
  clock_now = before_round_end(50);
  press_start();
  const std::vector<std::string> words = present_all();
  ASSERT_EQ(words.size(), 9u);
  for (std::size_t i = 0; i < 8; ++i) enter(QString::fromStdString(words[i]));
  clock_now = kRoundEnd;
  enter(QString::fromStdString(words[8]));

  RoundRecord expected = recorded("Merkfähigkeitsübung 1", 9, std::nullopt, WordTally{0, 9});
  expected.duration_seconds = 50;
  EXPECT_EQ(recorded_rounds(), std::vector<RoundRecord>{expected});
}

TEST_F(Form5Test, ARoundWithoutAVariantIsNotRecorded) {
  // No hand-off file is there, so the window opens without a variant.
  ASSERT_FALSE(fs::exists("z.txt"));
  open_without_writing();
  step_group_counter(3);
  press_start();
  ASSERT_TRUE(wtesting::tick(*form.timer_word));
  enter("auto");
  EXPECT_FALSE(form.cb_2->is_visible());
  // The round ends at the first entry, as nothing was shown, yet no record appears.
  EXPECT_TRUE(recorded_rounds().empty());
}

TEST_F(Form5Test, ClosingDuringThePresentationDropsTheRound) {
  open("3");
  step_group_counter(2);
  press_start();
  ASSERT_TRUE(wtesting::tick(*form.timer_word));

  // Closing ends the window with its controls and timers; the WFormControl handles become empty,
  // so neither timer is left to tick.
  form.native()->close();
  EXPECT_FALSE(form.has_window());
  EXPECT_EQ(form.timer_word.get(), nullptr);
  EXPECT_EQ(form.timer_fast.get(), nullptr);

  open("3");
  EXPECT_TRUE(form.cb_1->is_visible());
  EXPECT_FALSE(form.timer_word->is_running());
  EXPECT_EQ(form.label_1->get_text(), WString());
}

TEST_F(Form5Test, ASecondOpeningWhileOpenChangesNothing) {
  open("1");
  hand_off.write_variant("3");
  // create reports false while the window is open, and the newly written variant stays unread.
  EXPECT_FALSE(form.create(nullptr));
  EXPECT_EQ(form.label_2->get_text(), WString("Merkfähigkeitsübung 1"));
}

TEST_F(Form5Test, AtTheFirstOpeningWithoutAHandOffStartChoosesNoList) {
  ASSERT_FALSE(fs::exists("z.txt"));
  open_without_writing();
  // Without a hand-off and without an earlier opening, no variant is selected: the headings stay
  // empty and the title stays the family name.
  EXPECT_EQ(form.label_2->get_text(), WString());
  EXPECT_EQ(form.label_3->get_text(), WString());
  EXPECT_EQ(wtesting::accessible_name(form.native()), QString("Merkfähigkeitsübung"));

  step_group_counter(3);
  press_start();
  // The list is empty, so the first tick already ends the presentation.
  ASSERT_TRUE(wtesting::tick(*form.timer_word));
  EXPECT_EQ(form.label_1->get_text(), kPrompt);
  EXPECT_TRUE(form.textb_1->is_visible());

  // Nothing was shown, so the first counted entry ends the round.
  enter("auto");
  EXPECT_EQ(form.label_p->get_text(), WString("Richtig 0  Falsch 1"));
  EXPECT_EQ(form.label_1->get_text(), WString("Du hast 0 Objekte von 0 gewusst.\n"
                                              "Du hast 1 falsche Eingaben gemacht."));
  EXPECT_FALSE(form.cb_2->is_visible());
}

// exercise_ belongs to the Form5 object and outlives its window, so take_hand_off falls back on
// the variant of the opening before.
TEST_F(Form5Test, WithoutAHandOffLaterThePreviousVariantPlaysUnderItsHeadings) {
  open("2");
  form.native()->close();
  fs::remove("z.txt");
  open_without_writing();

  EXPECT_EQ(form.label_2->get_text(), WString("Merkfähigkeitsübung 2"));
  EXPECT_EQ(form.label_3->get_text(), WString("15 Wörter- Bewertung nach Korrektheit"));
  step_group_counter(1);
  press_start();
  ASSERT_TRUE(wtesting::tick(*form.timer_word));
  EXPECT_EQ(form.label_1->get_text(), WString("mofa"));
}

TEST_F(Form5Test, TheWindowAndEveryShownControlHaveNamesAndRoles) {
  open("2");
  EXPECT_EQ(wtesting::accessible_name(form.native()), QString("Merkfähigkeitsübung 2"));
  EXPECT_EQ(form.native()->windowTitle(), QString("Merkfähigkeitsübung 2"));
  // Every control on screen must have an accessible name, both before Start and during the
  // entries.
  EXPECT_EQ(wtesting::shown_controls_without_accessible_name(form.native()), QStringList());
  EXPECT_EQ(wtesting::accessible_name(form.combo_1->native()), QString("Tempo"));
  EXPECT_EQ(wtesting::accessible_role(form.combo_1->native()), QAccessible::ComboBox);
  EXPECT_EQ(wtesting::accessible_name(form.cb_1->native()), QString("Start"));
  EXPECT_EQ(wtesting::accessible_role(form.cb_1->native()), QAccessible::Button);
  EXPECT_EQ(wtesting::accessible_role(form.label_2->native()), QAccessible::StaticText);

  step_group_counter(1);
  press_start();
  present_all();
  EXPECT_EQ(wtesting::shown_controls_without_accessible_name(form.native()), QStringList());
  EXPECT_EQ(wtesting::accessible_name(form.textb_1->native()), QString("Wort eingeben"));
  EXPECT_EQ(wtesting::accessible_role(form.textb_1->native()), QAccessible::EditableText);
  // label_1 gets the prompt as its accessible name.
  EXPECT_EQ(wtesting::accessible_name(form.label_1->native()), QString(kPrompt.c_str()));
  close();

  // Without a hand-off the previous variant plays on, and gives the window its name.
  fs::remove("z.txt");
  // Accessible names need no active window, so the test opens without activating it.
  open_without_hand_off();
  EXPECT_EQ(wtesting::accessible_name(form.native()), QString("Merkfähigkeitsübung 2"));
}
