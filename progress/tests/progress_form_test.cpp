// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the progress window, offscreen: the overview of the child shown and the period, the
// chart a point a day, whose progress is shown without changing who plays, the players' dialog,
// the parents' PIN, the export, the window at every size, the keyboard, and what it says when the
// record went wrong.
#include "progress_form.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QTest>
#include <QValueAxis>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "parent_lock.h"
#include "progress_texts.h"
#include "scoped_variable.h"
#include "sqlite_connection.h"
#include "wmessagebox.h"
#include "wsettings.h"
#include "wtesting.h"

namespace fs = std::filesystem;

namespace {

// The tests place their rounds at these distances before kNow, and a negative distance puts a
// round in the future.
constexpr std::int64_t kHour = 60 * 60;
constexpr std::int64_t kDay = 24 * kHour;
// Thursday, 16 November 2023, 10:00 in Berlin; that week began on Monday the 13th.
constexpr LocalTime kNow{1'700'125'200, 60};
// How long a test waits at most for the window's reader: far longer than it ever takes.
constexpr int kPatienceMs = 20'000;

// Fresh settings in memory, before the form under test reads them.
struct FreshSettings {
  FreshSettings() { WSettings::use_file(std::nullopt); }
};

// All members share the fixed clock kNow. They are built in declaration order, so the settings are
// fresh and the temporary directory exists before the recorder opens history.sqlite in it, and the
// form is built last on top of both.
class ProgressFormTest : public testing::Test {
 protected:
  void TearDown() override {
    // The windows are destroyed and flushed here, so none of them outlives its test and reaches
    // the next one.
    form.destroy();
    wtesting::flush_destroyed_windows();
  }

  // A round of `exercise` for `player`, `before` seconds before now.
  static RoundRecord round(std::int64_t before, const char* exercise, int figure,
                           std::optional<std::string> grade = "Note 3",
                           std::optional<int> duration = std::nullopt,
                           const char* player = "Spieler 1") {
    // played_at keeps kNow's UTC offset, so a round lands on the calendar day that `before` gives
    // it.
    RoundRecord round;
    round.played_at = {kNow.utc_seconds - before, kNow.utc_offset_minutes};
    round.player = player;
    round.exercise = exercise;
    round.figure = figure;
    round.duration_seconds = duration;
    // A round without a grade becomes a word round with a tally of 1 and 10; the words test
    // expects its axis to end at 10.
    if (grade) {
      round.grade = std::move(grade);
    } else {
      round.words = WordTally{1, 10};
    }
    return round;
  }

  // Records such a round.
  void played(std::int64_t before, const char* exercise, int figure,
              std::optional<std::string> grade = "Note 3",
              std::optional<int> duration = std::nullopt, const char* player = "Spieler 1") {
    // A failing ASSERT in this helper leaves only the helper, not the test, so a round that is not
    // written shows up later as a wrong count as well.
    ASSERT_EQ(recorder.store().record(round(before, exercise, figure, grade, duration, player)),
              RecordOutcome::written);
  }

  void open() {
    // Players are loaded before the window shows, so its player box lists them.
    players.load_players();
    form.show(nullptr);
    ASSERT_TRUE(form.has_window()) << form.last_error().str();
    // Each control the form leaves unbound is reported as a failure of its own.
    for (std::string_view unbound : form.unbound_controls())
      ADD_FAILURE() << "unbound: " << unbound;
    settle();
  }

  // Waits until the window has shown all it asked its reader for.
  void settle() {
    // The window reads through a worker. is_reading() becoming false is the sign that every answer
    // it asked for has been shown.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form.is_reading(); }, kPatienceMs));
  }

  void pick(WFormControl<WComboBox>& combo, const QString& item) {
    auto* box = qobject_cast<QComboBox*>(combo->native());
    box->setCurrentIndex(box->findText(item));
    // If findText finds nothing, it returns -1, which leaves the index at -1 and fails here
    // instead of picking silently.
    ASSERT_GE(box->currentIndex(), 0) << item.toStdString();
    // setCurrentIndex does not emit activated, the signal for a user's choice, so it is emitted by
    // hand to make the form react as it would to a click.
    emit box->activated(box->currentIndex());
    settle();
  }

  // Clicks `button` of the window and waits for what it asked.
  void click(WFormControl<WCommandButton>& button) {
    QTest::mouseClick(button->native(), Qt::LeftButton);
    settle();
  }

  static std::string cell(WFormControl<WTable>& table, int row, int column) {
    return table->cell_text(row, column).str();
  }

  static std::string text_of(WControl& control) { return control.get_text().str(); }

  QChart* chart() {
    // Without a QChartView child this returns null, and the test of an empty history uses that to
    // see the chart was never loaded.
    auto* view = form.chart_verlauf->native()->findChild<QChartView*>();
    return view ? view->chart() : nullptr;
  }

  void press(QWidget* widget, QKeyCombination keys) {
    // QTest::keyClick takes the key and its modifiers apart, so the combination is split here.
    QTest::keyClick(widget, keys.key(), keys.keyboardModifiers());
  }

  PlayersForm& dialog() { return form.players_form(); }

  // Clicks `button` of the players' dialog with `name` typed in its name field.
  void in_dialog(WFormControl<WCommandButton>& button, const char* name = "") {
    // The default empty name suits the buttons that read no name, such as removing.
    dialog().textb_name->set_text(name);
    QTest::mouseClick(button->native(), Qt::LeftButton);
    settle();
  }

  // This member comes first, so the settings are fresh before the recorder, the player choice and
  // the form read them.
  FreshSettings settings;
  wtesting::TemporaryWorkingDirectory directory;
  RoundRecorder recorder{directory.path() / "history.sqlite", [] { return kNow; }};
  PlayerChoice players{recorder};
  ProgressForm form{players, recorder, [] { return kNow; }};
};

}  // namespace

// This week holds three rounds on two days, Wednesday 09:00 and 10:00 and Thursday 09:00. Their
// durations add to 150 + 100 = 250 seconds, shown as 4 whole minutes. The round from 8 days ago
// falls in last week with 300 s, which is 5 minutes.
TEST_F(ProgressFormTest, TheFirstLinesTellThisWeekAgainstTheLastAndWhatToPractiseNext) {
  played(8 * kDay, "Memory 1", 9, "Note 3", 300);                 // last week, Wednesday
  played(kDay + kHour, "Rechenübung 1", 12, "Note 2  gut", 150);  // this week, Wednesday
  played(kDay, "Rechenübung 1", 14, "Note 1   Sehr gut", 100);
  played(kHour, "Rechenübung 2", 5, "Note 6  ungenügend", std::nullopt);  // without its duration
  open();
  EXPECT_EQ(text_of(*form.label_woche), "Diese Woche: 2 Tage, 4 Minuten, 3 Runden");
  EXPECT_EQ(text_of(*form.label_vorwoche), "Letzte Woche: 1 Tag, 5 Minuten, 1 Runde");
  // Memory 1 was played eight days ago: it has waited longest.
  EXPECT_EQ(text_of(*form.label_naechstes), "Als Nächstes üben: Memory 1");
  EXPECT_TRUE(form.label_naechstes->is_visible());
  // The rounds table is newest first. Row 0 is the round of an hour ago, whose missing duration
  // shows as a dash, and row 1 is yesterday's 100 seconds, shown as 1:40.
  EXPECT_EQ(cell(form.tbl_runden, 0, 4), "–");
  EXPECT_EQ(cell(form.tbl_runden, 1, 4), "1:40");
}

// Rechenübung 1 has four rounds. The last is yesterday's 12 and the best is 15. The trend compares
// the last 7 days (15 and 12, a mean of 13.5) with the 7 before (only the 10 from 10 days ago).
// The round from 40 days ago counts only toward the total of 4.
TEST_F(ProgressFormTest, PerExerciseTheLastAndTheBestWithTheWayItGoesAndEveryRoundNewestFirst) {
  played(40 * kDay, "Rechenübung 1", 9, "Note 4  ausreichend");
  played(10 * kDay, "Rechenübung 1", 10, "Note 3  befriedigend");
  played(3 * kDay, "Rechenübung 1", 15, "Note 1   Sehr gut");
  played(1 * kDay, "Rechenübung 1", 12, "Note 2  gut");
  played(2 * kDay, "Zahlenstraße 2", 14, "Note 2");
  open();

  ASSERT_EQ(form.tbl_uebungen->row_count(), 2);
  EXPECT_EQ(cell(form.tbl_uebungen, 0, 0), "Zahlenstraße 2");  // the menu's order
  const std::vector<std::string> sums = {
      "Rechenübung 1",     "4",       "12 von 15 Punkten", "Note 2  gut", "15 von 15 Punkten",
      "Note 1   Sehr gut", "↑ besser"};  // the last 7 days against the 7 before
  for (int column = 0; column < 7; ++column)
    EXPECT_EQ(cell(form.tbl_uebungen, 1, column), sums[column]);
  ASSERT_EQ(form.tbl_runden->row_count(), 5);
  // Row 0 is the round from one day ago, the newest of the five.
  EXPECT_EQ(cell(form.tbl_runden, 0, 0), "15.11.2023 10:00");
  EXPECT_EQ(cell(form.tbl_runden, 0, 2), "12 von 15 Punkten");

  pick(form.combo_zeitraum, "Letzte 7 Tage");
  // In the last 7 days only the rounds from 3, 2 and 1 days ago remain, so Rechenübung 1's count
  // drops to 2.
  EXPECT_EQ(form.tbl_runden->row_count(), 3);
  EXPECT_EQ(cell(form.tbl_uebungen, 1, 1), "2");
  EXPECT_EQ(cell(form.tbl_uebungen, 1, 6), "↑ besser");  // 13.5 against 10
}

// With an empty history, only the line for this week stays, and it says so.
TEST_F(ProgressFormTest, WithNoRoundYetItSaysSoAndShowsNoEmptyChartOrTable) {
  open();
  EXPECT_EQ(text_of(*form.label_woche), "Noch keine Runde gespielt.");
  for (WControl* hidden : std::initializer_list<WControl*>{
           form.label_vorwoche.get(), form.label_naechstes.get(), form.tbl_uebungen.get(),
           form.chart_verlauf.get(), form.tbl_runden.get()}) {
    EXPECT_FALSE(hidden->is_visible()) << hidden->get_name().str();
  }
  EXPECT_EQ(chart(), nullptr);  // not even loaded
}

TEST_F(ProgressFormTest, TheChartShowsADaysBestOnAnAxisFittedToTheFigureAndSaysWhichWayIsBetter) {
  // Two days ago there are rounds at 09:00 with 6 and at 10:00 with 13. Higher is better here, so
  // that day's point is 13, and the chart has two points, one for each day.
  played(2 * kDay + kHour, "Rechenübung 1", 6, "Note 5  mangelhaft");
  played(2 * kDay, "Rechenübung 1", 13, "Note 2  gut");  // the same day, later and better
  played(kDay, "Rechenübung 1", 11, "Note 3  befriedigend");
  open();
  ASSERT_NE(chart(), nullptr);
  EXPECT_EQ(text_of(*form.label_verlauf), "Verlauf von Rechenübung 1: je Tag der beste Wert");
  // The line is taken as the last series, since the grade bands are added to the chart before it.
  auto* line = qobject_cast<QLineSeries*>(chart()->series().back());
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->count(), 2);
  EXPECT_EQ(line->at(0).y(), 13);
  EXPECT_EQ(line->at(1).y(), 11);
  auto* values = qobject_cast<QValueAxis*>(chart()->axes(Qt::Vertical).front());
  EXPECT_EQ(values->max(), 15);
  EXPECT_EQ(values->titleText(), QString("Punkte – höher ist besser"));
  auto* days = qobject_cast<QCategoryAxis*>(chart()->axes(Qt::Horizontal).front());
  EXPECT_EQ(days->categoriesLabels(), QStringList({"14.11.", "15.11."}));
  // Bands up to the top of the axis, none above.
  for (QAbstractSeries* series : chart()->series()) {
    // Each band's upper edge must stay at or below the axis top of 15.
    if (auto* band = qobject_cast<QAreaSeries*>(series)) {
      for (const QPointF& edge : band->upperSeries()->points()) EXPECT_LE(edge.y(), 15);
    }
  }
}

TEST_F(ProgressFormTest, TheWordsHaveNoBandsAndTheirAxisEndsAtTheWordsShown) {
  played(kDay, "Merkfähigkeitsübung 1", 7, std::nullopt);
  open();
  ASSERT_NE(chart(), nullptr);
  // The word exercise has no grade table, so the line is the chart's only series.
  EXPECT_EQ(chart()->series().size(), 1);
  auto* values = qobject_cast<QValueAxis*>(chart()->axes(Qt::Vertical).front());
  EXPECT_EQ(values->max(), 10);
  EXPECT_EQ(values->titleText(), QString("richtige Wörter – höher ist besser"));
}

// The overview lists the exercises in menu order, Zahlenstraße 1, then Rechenübung 1, then Memory
// 1. The chart follows the current row, whether a click or the Down key moved it.
TEST_F(ProgressFormTest, ChoosingAnExerciseInTheOverviewShowsItsChartByClickOrByKeys) {
  played(3 * kDay, "Zahlenstraße 1", 30);
  played(2 * kDay, "Rechenübung 1", 10, "Note 3  befriedigend");
  played(kDay, "Memory 1", 12);
  open();
  const auto charted = [this] {
    return qobject_cast<QValueAxis*>(chart()->axes(Qt::Vertical).front())->titleText();
  };
  // Row 2 is Memory 1, played yesterday, and it is chosen because it was played last.
  EXPECT_EQ(form.tbl_uebungen->chosen_row(), 2);  // the one played last
  EXPECT_EQ(charted(), QString("Fehlversuche – weniger ist besser"));

  auto* table = qobject_cast<QAbstractItemView*>(form.tbl_uebungen->native());
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualRect(table->model()->index(0, 0)).center());
  settle();
  EXPECT_EQ(charted(), QString("Sekunden – weniger ist besser"));
  table->setFocus();
  press(table, Qt::Key_Down);
  settle();
  EXPECT_EQ(charted(), QString("Punkte – höher ist besser"));
}

TEST_F(ProgressFormTest, LookingAtAnotherChildChangesNotWhoPlays) {
  // The round belongs to Lena, while Max is chosen to play, so the window first shows Max with no
  // rounds.
  played(kDay, "Rechenübung 1", 12, "Note 2  gut", std::nullopt, "Lena");
  players.choose("Max");
  open();
  EXPECT_EQ(form.combo_spieler->get_text(), WString("Max"));
  EXPECT_EQ(text_of(*form.label_woche), "Noch keine Runde gespielt.");
  pick(form.combo_spieler, "Lena");
  // Lena's round has no duration, so it counts as a day and a round with 0 minutes.
  EXPECT_EQ(text_of(*form.label_woche), "Diese Woche: 1 Tag, 0 Minuten, 1 Runde");
  // Both the recorder and the stored setting still name Max after the window looked at Lena.
  EXPECT_EQ(recorder.player(), "Max");
  EXPECT_EQ(WSettings::text(kPlayerSetting), "Max");
}

TEST_F(ProgressFormTest, ReturnInTheNameFieldOfThePlayersDialogDoesNothing) {
  open();
  click(form.cb_spieler);
  ASSERT_TRUE(dialog().has_window());
  dialog().textb_name->set_text("Jan");
  // Return must neither add the typed name nor close the dialog.
  press(dialog().textb_name->native(), Qt::Key_Return);
  EXPECT_EQ(players.players(), std::vector<std::string>{"Spieler 1"});
  EXPECT_EQ(recorder.player(), "Spieler 1");
  EXPECT_TRUE(dialog().has_window());
}

TEST_F(ProgressFormTest, ThePlayersDialogAddsRenamesAndRemovesPlayersWithoutChangingWhoPlays) {
  played(kDay, "Rechenübung 2", 8, "Note 4  ausreichend");
  played(kHour, "Rechenübung 2", 9, "Note 4  ausreichend");
  open();
  click(form.cb_spieler);
  // The spaces around "Jan" are trimmed. The dialog's own box moves to the new player; neither the
  // window's box nor the player playing changes.
  in_dialog(dialog().cb_neu, "  Jan ");
  EXPECT_EQ(text_of(*dialog().label_meldung), "„Jan“ ist dazugekommen.");
  EXPECT_EQ(players.players(), (std::vector<std::string>{"Spieler 1", "Jan"}));
  EXPECT_EQ(recorder.player(), "Spieler 1");
  EXPECT_EQ(dialog().combo_spieler->get_text(), WString("Jan"));
  EXPECT_EQ(form.combo_spieler->get_text(), WString("Spieler 1"));  // the child shown stays

  in_dialog(dialog().cb_neu, "Jan");
  EXPECT_EQ(text_of(*dialog().label_meldung), "Diesen Namen hat schon ein anderer Spieler.");

  // Renaming who plays: the rounds go on being recorded for the same child, by the new name.
  pick(dialog().combo_spieler, "Spieler 1");
  in_dialog(dialog().cb_umbenennen, "Max");
  EXPECT_EQ(text_of(*dialog().label_meldung), "„Spieler 1“ heißt jetzt „Max“.");
  EXPECT_EQ(recorder.player(), "Max");
  EXPECT_EQ(WSettings::text(kPlayerSetting), "Max");
  EXPECT_EQ(form.combo_spieler->get_text(), WString("Max"));
  // Both of the player's rounds are still listed under the new name.
  EXPECT_EQ(form.tbl_runden->row_count(), 2);

  // Removing who plays: the question counts the rounds that go; then the first player left plays.
  wtesting::answer_next_question(false);
  // The question is answered no here, so nobody is removed.
  in_dialog(dialog().cb_entfernen);
  EXPECT_EQ(players.players().size(), 2u);
  pick(dialog().combo_spieler, "Max");
  wtesting::answer_next_question(true);
  in_dialog(dialog().cb_entfernen);
  EXPECT_EQ(text_of(*dialog().label_meldung), "„Max“ ist entfernt.");
  EXPECT_EQ(players.players(), std::vector<std::string>{"Jan"});
  // Max was the one playing, so after he is removed, the first player left, Jan, plays.
  EXPECT_EQ(recorder.player(), "Jan");
  EXPECT_EQ(form.combo_spieler->get_text(), WString("Jan"));

  // Jan is now the only player, and removing him is refused.
  in_dialog(dialog().cb_entfernen);
  EXPECT_EQ(text_of(*dialog().label_meldung), "Der letzte Spieler kann nicht entfernt werden.");
}

TEST_F(ProgressFormTest, TheRemovalQuestionSaysHowManyRoundsGoWithThePlayer) {
  played(kDay, "Memory 1", 5, "Note 1", std::nullopt, "Lena");
  played(kHour, "Memory 1", 5, "Note 1", std::nullopt, "Lena");
  open();
  click(form.cb_spieler);
  pick(dialog().combo_spieler, "Lena");
  WString asked;
  wtesting::answer_next_question(false, [&](const WString& question) { asked = question; });
  // The no answer leaves both players in place. The question itself counts Lena's two rounds.
  in_dialog(dialog().cb_entfernen);
  EXPECT_EQ(asked, WString("„Lena“ und alle 2 gespielten Runden entfernen? Sie lassen sich nicht "
                           "zurückholen."));
  EXPECT_EQ(players.players().size(), 2u);
}

TEST_F(ProgressFormTest, ANewNameIsKeptAsTheRecordKeepsItOrRefusedInOneSentence) {
  open();
  click(form.cb_spieler);
  // The combining diaeresis U+0308 after "u" is stored as the single character U+00FC, and the
  // spaces are trimmed.
  in_dialog(dialog().cb_neu, " Ju\u0308rgen ");  // the umlaut typed as two characters
  EXPECT_EQ(players.players(), (std::vector<std::string>{"Spieler 1", "J\u00fcrgen"}));

  // The first name differs only in case from the stored one, the second has 10,000 characters, and
  // the third ends in U+202E, a right-to-left override. Each is refused with its own sentence and
  // adds no player.
  const std::pair<std::string, const char*> refused[] = {
      {"j\u00fcrgen", "Diesen Namen hat schon ein anderer Spieler."},
      {std::string(10'000, 'a'), "Ein Name darf höchstens 40 Zeichen haben."},
      {"Anna\u202e", "Ein Name darf keine Zeichen enthalten, die die Schreibrichtung umkehren."},
  };
  for (const auto& [name, told] : refused) {
    in_dialog(dialog().cb_neu, name.c_str());
    EXPECT_EQ(text_of(*dialog().label_meldung), told);
  }
  EXPECT_EQ(players.players().size(), 2u);
}

TEST_F(ProgressFormTest,
       ThePinIsAskedBeforeRenamingRemovingExportingAndChangingItAndAWrongOneIsRefused) {
  played(kHour, "Memory 1", 3, "Note 1");
  open();
  // No PIN yet: the first asks for the new one twice.
  wtesting::answer_next_secrets({"4711", "4711"});
  click(form.cb_pin);
  ASSERT_TRUE(parent_pin_is_set());
  EXPECT_EQ(WSettings::text(kParentPinSetting)->find("4711"), std::string::npos);

  const fs::path file = directory.path() / "export.csv";
  // With a wrong PIN, no file dialog answer is queued, and none is needed: the export stops at the
  // PIN and writes no file.
  wtesting::answer_next_secrets({"1234"});
  click(form.cb_export);
  EXPECT_EQ(text_of(*form.label_meldung), "Die Eltern-PIN stimmt nicht.");
  EXPECT_FALSE(fs::exists(file));
  wtesting::answer_next_secrets({"4711"});
  wtesting::answer_next_file_dialog(file);
  click(form.cb_export);
  EXPECT_TRUE(fs::exists(file));

  click(form.cb_spieler);
  // Adding a player asks for no PIN, so Jan is added without one. Renaming and removing are
  // refused on the wrong PIN "0000".
  in_dialog(dialog().cb_neu, "Jan");  // adding asks for no PIN
  wtesting::answer_next_secrets({"0000"});
  in_dialog(dialog().cb_umbenennen, "Jana");
  EXPECT_EQ(text_of(*dialog().label_meldung), "Die Eltern-PIN stimmt nicht.");
  wtesting::answer_next_secrets({"0000"});
  in_dialog(dialog().cb_entfernen);
  EXPECT_EQ(text_of(*dialog().label_meldung), "Die Eltern-PIN stimmt nicht.");
  EXPECT_EQ(players.players(), (std::vector<std::string>{"Spieler 1", "Jan"}));
  dialog().close_window();

  // Changing the PIN asks for the present one; an empty new one removes it.
  wtesting::answer_next_secrets({"0000"});
  // Changing the PIN asks for the present one, and the wrong "0000" leaves it set.
  click(form.cb_pin);
  EXPECT_TRUE(parent_pin_is_set());
  // With the right PIN, an empty new PIN removes it.
  wtesting::answer_next_secrets({"4711", ""});
  click(form.cb_pin);
  EXPECT_EQ(text_of(*form.label_meldung), "Es gibt keine Eltern-PIN mehr.");
  EXPECT_FALSE(parent_pin_is_set());
}

TEST_F(ProgressFormTest, ANewPinMustBeTypedTheSameTwiceAndHaveFourCharacters) {
  open();
  struct Case {
    std::vector<std::optional<std::string>> typed;
    const char* told;
  };
  // No PIN was set before these cases, so each one is a first PIN. A PIN that is too short, two
  // entries that differ, and a cancelled entry (nullopt, with an empty message) all leave it
  // unset.
  const Case cases[] = {
      {{"123"}, "Eine Eltern-PIN braucht mindestens 4 Zeichen."},
      {{"1234", "1243"},
       "Die beiden Eingaben stimmen nicht überein. Die Eltern-PIN bleibt, wie sie war."},
      {{std::nullopt}, ""},
  };
  for (const Case& c : cases) {
    wtesting::answer_next_secrets(c.typed);
    click(form.cb_pin);
    EXPECT_EQ(text_of(*form.label_meldung), c.told);
    EXPECT_FALSE(parent_pin_is_set());
  }
}

TEST_F(ProgressFormTest, TheShownChildsRoundsAreSavedAsCsv) {
  played(kDay, "Memory 1", 3, "Note 1");
  open();
  const fs::path file = directory.path() / "export.csv";
  wtesting::answer_next_file_dialog(file);
  // No PIN is set in this test, so the export asks for none and goes straight to the file dialog.
  click(form.cb_export);

  ASSERT_TRUE(fs::exists(file));
  std::ifstream in(file, std::ios::binary);
  const std::string csv((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(csv.find("Memory 1"), std::string::npos);
  EXPECT_EQ(form.label_meldung->get_text(), WString("Gespeichert: " + file.string()));
}

TEST_F(ProgressFormTest, TabLeavesTheTablesAndEscapeClosesTheWindow) {
  played(kDay, "Memory 1", 3, "Note 1");
  played(kHour, "Memory 2", 3, "Note 1");
  open();
  // Key presses reach the focus only once the window is active, so the test waits for that first.
  form.native()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.native()));
  for (WFormControl<WTable>* table : {&form.tbl_uebungen, &form.tbl_runden}) {
    (*table)->set_focus();
    // Tab, and Shift with Backtab, must leave a table instead of moving between its cells.
    press(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), (*table)->native());
    (*table)->set_focus();
    press(QApplication::focusWidget(), Qt::SHIFT | Qt::Key_Backtab);
    EXPECT_NE(QApplication::focusWidget(), (*table)->native());
  }
  // Escape is sent to the window itself, and the window closes.
  QTest::keyClick(form.native()->windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(form.has_window());
}

TEST_F(ProgressFormTest, SchliessenStaysInSightAtEverySize) {
  // Twenty days of rounds fill the tables and the chart. zoom_steps_hiding lists the zoom steps at
  // which the Schließen button is out of sight, and the test expects none.
  for (int day = 0; day < 20; ++day)
    played(day * kDay + kHour, "Rechenübung 1", day % 16, "Note 3  befriedigend");
  open();
  EXPECT_EQ(wtesting::zoom_steps_hiding(form, form.cb_ok->native()), std::vector<int>{});
}

TEST_F(ProgressFormTest, AnExportFromARemovedWorkingFolderIsOfferedTheHomeFolder) {
  const fs::path home = directory.path() / "home";
  const fs::path removed = directory.path() / "removed";
  fs::create_directories(home);
  fs::create_directories(removed);
  // HOME points to a folder of the test, so the folder that is offered can be checked.
  ScopedVariable home_variable("HOME", home.c_str());
  played(kDay, "Memory 1", 3, "Note 1");
  open();
  // The player started the game in a folder that was removed while it ran.
  fs::current_path(removed);
  // The working folder is removed while it is still the current path.
  fs::remove(removed);

  // The file name is relative, so it is saved in the folder the dialog offers, which is HOME when
  // the working folder is gone.
  wtesting::answer_next_file_dialog("export.csv");  // in the folder the dialog offers
  click(form.cb_export);
  // The working path is set back before the checks, so nothing later runs in a folder that no
  // longer exists.
  fs::current_path(directory.path());

  EXPECT_TRUE(fs::exists(home / "export.csv"));
  EXPECT_EQ(text_of(*form.label_meldung), "Gespeichert: " + (home / "export.csv").string());
}

TEST_F(ProgressFormTest, ADamagedRecordIsToldOnceInPlainGerman) {
  // The stream is a temporary, so the file is closed before the form opens it.
  std::ofstream(directory.path() / "history.sqlite", std::ios::binary) << "kein SQLite";
  open();
  EXPECT_TRUE(text_of(*form.label_meldung).starts_with("Die Datei mit den Runden war beschädigt."));
  form.close_window();
  // The second opening reads the file again, and the damage is not told a second time.
  open();
  EXPECT_EQ(form.label_meldung->get_text(), WString());
  EXPECT_FALSE(form.label_meldung->is_visible());
}

TEST_F(ProgressFormTest, ThePinsHashIsKeptInTheSettingsFileAndReadBackAtTheNextStart) {
  const fs::path file = directory.path() / "settings.ini";
  // This test keeps its settings in a file instead of in memory.
  WSettings::use_file(file);
  open();
  wtesting::answer_next_secrets({"4711", "4711"});
  click(form.cb_pin);
  ASSERT_TRUE(parent_pin_is_set());

  std::ifstream in(file);
  const std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept.find("4711"), std::string::npos);
  // Reading the same file again is how the next start would read it. The right PIN then opens the
  // lock.
  WSettings::use_file(file);  // as the next start reads it
  wtesting::answer_next_secrets({"4711"});
  EXPECT_EQ(ask_parent_pin("um es zu prüfen", nullptr), Unlock::open);
  // The settings go back to memory, so later tests write no file.
  WSettings::use_file(std::nullopt);
}

TEST_F(ProgressFormTest, TheRoundsTableReadsAPageAtATimeAsItIsScrolledToItsEnd) {
  // Rounds are a minute apart, and the last one is a minute before now. Figures run k mod 20, so
  // the oldest round, k = 0, has 0.
  const int rounds = 2 * kRoundsPerPage + 50;
  for (int k = 0; k < rounds; ++k)
    played((rounds - k) * 60, "Memory 1", k % 20, "Note 3");  // a minute apart, the last now
  open();
  EXPECT_EQ(form.tbl_runden->row_count(), kRoundsPerPage);
  EXPECT_EQ(cell(form.tbl_runden, 0, 2), "9 Fehlversuche");  // the newest first
  auto* table = qobject_cast<QAbstractItemView*>(form.tbl_runden->native());
  // Each scroll to the bottom reads one more page, and the last 50 rounds come with the second
  // scroll. The third scroll finds no more rounds, and the count stays.
  for (const int shown : {2 * kRoundsPerPage, rounds, rounds}) {
    table->scrollToBottom();
    // The short wait lets the scroll event start its reading before settle(), which would
    // otherwise return at once.
    QTest::qWait(1);
    settle();
    EXPECT_EQ(form.tbl_runden->row_count(), shown);
  }
  EXPECT_EQ(cell(form.tbl_runden, rounds - 1, 2), "0 Fehlversuche");  // the oldest last
}

TEST_F(ProgressFormTest, RoundsOfAWrongClockAreListedApartAndKeptOutOfTheSummariesAndTheChart) {
  played(kDay, "Zahlenstraße 1", 30);
  // A negative distance puts the round three days ahead, at 19.11.2023 10:00.
  played(-3 * kDay, "Zahlenstraße 1", 900);  // three days ahead of now
  open();
  ASSERT_TRUE(form.tbl_zukunft->is_visible());
  EXPECT_TRUE(form.label_zukunft->is_visible());
  EXPECT_EQ(text_of(*form.label_zukunft), "Runden mit einer Uhrzeit in der Zukunft");
  ASSERT_EQ(form.tbl_zukunft->row_count(), 1);
  EXPECT_EQ(cell(form.tbl_zukunft, 0, 0), "19.11.2023 10:00");
  EXPECT_EQ(cell(form.tbl_zukunft, 0, 2), "900 Sekunden");
  // The future round is missing from the rounds, the overview's count, the week line and the
  // chart.
  EXPECT_EQ(form.tbl_runden->row_count(), 1);
  EXPECT_EQ(cell(form.tbl_uebungen, 0, 1), "1");
  EXPECT_EQ(text_of(*form.label_woche), "Diese Woche: 1 Tag, 0 Minuten, 1 Runde");
  auto* values = qobject_cast<QValueAxis*>(chart()->axes(Qt::Vertical).front());
  EXPECT_EQ(values->max(), 33);  // fitted to the 30 seconds alone

  // Picking the same player reads everything again, and the future rounds are still listed.
  pick(form.combo_spieler, "Spieler 1");  // read again: still there
  EXPECT_TRUE(form.tbl_zukunft->is_visible());
}

TEST_F(ProgressFormTest, RowsWithValuesOutOfRangeAreNeverShownAndTheWindowSaysHowMany) {
  played(2 * kDay, "Memory 1", 4, "Note 3");
  played(kDay, "Memory 1", 5, "Note 3");
  played(kHour, "Memory 1", 6, "Note 3");
  {
    // The block closes the connection before the form opens the file. The two UPDATEs write a
    // figure of -7 and an offset of 5000 into the rows of 5 and 6.
    SqliteConnection file(directory.path() / "history.sqlite");
    ASSERT_EQ(file.execute("UPDATE rounds SET figure = -7 WHERE figure = 5;"
                           "UPDATE rounds SET utc_offset = 5000 WHERE figure = 6;"),
              SQLITE_OK);
  }
  open();
  // Only the row with figure 4 is shown, and the message counts the two rows left out.
  ASSERT_EQ(form.tbl_runden->row_count(), 1);
  EXPECT_EQ(cell(form.tbl_runden, 0, 2), "4 Fehlversuche");
  EXPECT_EQ(text_of(*form.label_meldung),
            "2 Zeilen der Datei mit den Runden enthalten Werte, die das Spiel nie schreibt, und "
            "werden nicht gezeigt.");
}

TEST_F(ProgressFormTest, TheExportWritesThePeriodAndTheChildShownPlainOrForASpreadsheet) {
  // The round of 20 days ago lies outside the last 7 days, and Lena is not the child shown, so
  // each file holds only yesterday's round.
  played(20 * kDay, "Memory 1", 7, "Note 3");  // before the last 7 days
  played(kDay, "Memory 1", 3, "Note 3");
  played(kHour, "Memory 2", 4, "Note 3", 65, "Lena");
  open();
  pick(form.combo_zeitraum, "Letzte 7 Tage");
  struct Case {
    WFormControl<WCommandButton>* button;
    const char* file;
    const char* begins;
    const char* row;
  };
  // The plain file uses commas and an ISO time with its offset. The spreadsheet file begins with
  // the given bytes, uses semicolons, and splits date and time into two columns.
  const Case cases[] = {
      {&form.cb_export, "plain.csv", "Zeit,Spieler,", "2023-11-15T10:00:00+01:00,Spieler 1,"},
      {&form.cb_export_tabelle, "sheet.csv",
       "\xEF\xBB\xBF"
       "Datum;Uhrzeit;",
       "2023-11-15;10:00:00;Spieler 1;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path file = directory.path() / c.file;
    wtesting::answer_next_file_dialog(file);
    QTest::mouseClick((*c.button)->native(), Qt::LeftButton);
    // Saving runs on the worker, so the message tells it is saving until settle().
    EXPECT_EQ(text_of(*form.label_meldung), "Die Runden werden gespeichert …");
    settle();
    EXPECT_EQ(text_of(*form.label_meldung), "Gespeichert: " + file.string());
    std::ifstream in(file, std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(csv.starts_with(c.begins)) << csv;
    EXPECT_NE(csv.find(c.row), std::string::npos) << csv;
    EXPECT_EQ(csv.find("Lena"), std::string::npos);
    EXPECT_EQ(std::ranges::count(csv, '\n'), 2);  // the header and the round of the period
  }
}

namespace {

// A source whose answers wait until the test hands them over, in the order it chooses.
class HeldSource final : public ProgressSource {
 public:
  // Each overview tells its player by its rounds this week: "Lena" 5, anyone else 1.
  void overview(const ProgressQuery& query, Answer<ProgressOverview> done) override {
    // Each overview tells its player by the rounds of this week alone, which is what week() reads
    // back.
    ProgressOverview overview;
    overview.any_round = true;
    overview.this_week.rounds = query.player == "Lena" ? 5 : 1;
    // Nothing is answered at once. Every answer waits in `held` until the test hands it over.
    hold([done, overview] { done({overview}); });
  }
  void exercise_days(const ProgressQuery&, const std::string&,
                     Answer<std::vector<DayResult>> done) override {
    hold([done] { done({std::vector<DayResult>{}}); });
  }
  // Each page: three rounds of the player's.
  void rounds_page(const ProgressQuery& query, std::optional<RoundCursor>,
                   Answer<RoundPage> done) override {
    RoundPage page;
    RoundRecord round;
    round.played_at = kNow;
    round.player = query.player;
    round.exercise = "Memory 1";
    page.rounds.assign(3, round);
    hold([done, page] { done({page}); });
  }
  void future_rounds(const ProgressQuery&, Answer<std::vector<RoundRecord>> done) override {
    hold([done] { done({std::vector<RoundRecord>{}}); });
  }
  void round_count(const ProgressQuery&, Answer<std::size_t> done) override {
    hold([done, this] {
      // If count_read is false, the count fails with io_error instead of giving 0.
      done(count_read ? Reading<std::size_t>{std::size_t{0}}
                      : Reading<std::size_t>{std::nullopt, HistoryProblem::io_error});
    });
  }
  void export_rounds(const ProgressQuery&, const fs::path&, CsvDialect,
                     std::function<void(ExportResult)> done) override {
    hold([done] { done({ExportOutcome::written}); });
  }
  void check_whole_file(std::function<void(FileCheck)> done) override {
    // Checks are counted when asked for, not when answered.
    ++checks;
    hold([done, this] { done(check_finds); });
  }
  // Every answer held is still delivered when handed over, so dropping a stale answer is left to
  // the form.
  void drop_waiting() override {}
  bool is_busy() const override { return !held.empty(); }

  // Hands over the answer held at `index`, then forgets it.
  void answer(std::size_t index) {
    // The answer is copied before it is erased, so calling it touches no erased storage, and an
    // answer that asks again can push onto `held` during the call.
    const std::function<void()> handed = held.at(index);
    held.erase(held.begin() + static_cast<std::ptrdiff_t>(index));
    handed();
  }
  void answer_all() {
    while (!held.empty()) answer(0);
  }

  std::vector<std::function<void()>> held;
  int checks = 0;
  FileCheck check_finds = FileCheck::sound;
  bool count_read = true;

 private:
  void hold(std::function<void()> handed) { held.push_back(std::move(handed)); }
};

class ProgressFormHeldTest : public testing::Test {
 protected:
  ProgressFormHeldTest() { WSettings::use_file(std::nullopt); }
  void TearDown() override {
    form.destroy();
    wtesting::flush_destroyed_windows();
  }

  std::string week() const { return form.label_woche->get_text().str(); }

  void pick_player(const QString& name) {
    auto* box = qobject_cast<QComboBox*>(form.combo_spieler->native());
    box->setCurrentIndex(box->findText(name));
    // This does not wait, since answers come only when the test hands them over.
    emit box->activated(box->currentIndex());
  }

  wtesting::TemporaryWorkingDirectory directory;
  RoundRecorder recorder{directory.path() / "history.sqlite", [] { return kNow; }};
  PlayerChoice players{recorder};
  // The form owns the source. The raw pointer lets the test reach it for as long as the form
  // lives, and it is declared before the form so it is set when the form takes it.
  HeldSource* source = new HeldSource;
  ProgressForm form{players, recorder, std::unique_ptr<ProgressSource>(source),
                    [] { return kNow; }};
};

}  // namespace

TEST_F(ProgressFormHeldTest, AnAnswerForAnotherChildThanShownNowIsDropped) {
  ASSERT_EQ(players.add("Lena"), PlayerChange::done);
  players.load_players();
  form.show(nullptr);
  // Lena's two requests will come after these, at indices 2 and 3.
  ASSERT_EQ(source->held.size(), 2u);  // the overview and the first page of Spieler 1
  pick_player("Lena");
  ASSERT_EQ(source->held.size(), 4u);

  // Lena is shown now, so her overview is taken. The overview of Spieler 1, answered next, is
  // dropped.
  source->answer(2);  // Lena's overview first
  EXPECT_EQ(week(), "Diese Woche: 0 Tage, 0 Minuten, 5 Runden");
  source->answer(0);  // then the one of Spieler 1, asked before
  EXPECT_EQ(week(), "Diese Woche: 0 Tage, 0 Minuten, 5 Runden");
  // The page of Spieler 1 is now at index 0 and is dropped too. Lena's page, answered last, fills
  // the table with 3 rows.
  source->answer(0);  // the first page of Spieler 1
  EXPECT_EQ(form.tbl_runden->row_count(), 0);
  source->answer_all();
  EXPECT_EQ(week(), "Diese Woche: 0 Tage, 0 Minuten, 5 Runden");
  EXPECT_EQ(form.tbl_runden->row_count(), 3);
}

TEST_F(ProgressFormHeldTest, TheRoundsShownStayUntilTheFirstPageOfTheNextReadingComes) {
  form.show(nullptr);
  source->answer_all();
  ASSERT_EQ(form.tbl_runden->row_count(), 3);
  auto* box = qobject_cast<QComboBox*>(form.combo_zeitraum->native());
  // Choosing another period starts a new reading, and its answers are held.
  box->setCurrentIndex(0);
  emit box->activated(0);
  // Still the rounds read before, whole, while the next reading waits.
  EXPECT_EQ(form.tbl_runden->cell_text(2, 1), WString("Memory 1"));
  source->answer_all();
  EXPECT_EQ(form.tbl_runden->row_count(), 3);
}

TEST_F(ProgressFormHeldTest,
       ClosingTheWindowChecksTheWholeFileOnceAndADamageIsToldAtTheNextOpening) {
  // The check always finds the file damaged.
  source->check_finds = FileCheck::damaged;
  form.show(nullptr);
  source->answer_all();
  // No check is made while the window is open. Closing it with OK makes exactly one.
  EXPECT_EQ(source->checks, 0);  // not while it is open
  QTest::mouseClick(form.cb_ok->native(), Qt::LeftButton);
  EXPECT_FALSE(form.has_window());
  EXPECT_EQ(source->checks, 1);
  source->answer_all();

  form.show(nullptr);
  source->answer_all();
  EXPECT_EQ(form.label_meldung->get_text(), WString(damage_text()));
  // Closing by the close box makes no further check, as one check a game is the rule.
  form.native()->close();  // the close box
  EXPECT_FALSE(form.has_window());
  EXPECT_EQ(source->checks, 1);  // once a game
  form.show(nullptr);
  source->answer_all();
  EXPECT_EQ(form.label_meldung->get_text(), WString());  // told once
}

TEST_F(ProgressFormTest, AChartsLatestDaysTellTheirRoundsAndTheDaysBeforeTheirTallyAlone) {
  // One round a day, from the oldest (day 0) to yesterday. The source here is the real reader on
  // the recorder's file, not a held one.
  const int days = kChartDaysWithRounds + 4;
  for (int day = 0; day < days; ++day) played((days - day) * kDay, "Memory 1", day % 9, "Note 3");
  ReaderProgressSource source(recorder.file());
  std::optional<std::vector<DayResult>> read;
  source.exercise_days({"Spieler 1", Period::all, kNow}, "Memory 1",
                       [&](Reading<std::vector<DayResult>> answer) { read = answer.value; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !source.is_busy(); }, kPatienceMs));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), static_cast<std::size_t>(days));
  for (std::size_t day = 0; day < read->size(); ++day) {
    SCOPED_TRACE(day);
    const DayResult& result = (*read)[day];
    EXPECT_EQ(result.best.figure, static_cast<int>(day) % 9);
    EXPECT_EQ(result.rounds_played, 1);
    // Every day keeps its best figure and its count. Only the latest kChartDaysWithRounds days
    // carry their rounds, so the 4 oldest have none.
    EXPECT_EQ(result.rounds.size(), day < 4 ? 0u : 1u);
  }
}

TEST_F(ProgressFormHeldTest,
       APlayerWhoseRoundsCannotBeCountedIsNotRemovedOnAQuestionThatCouldNotSayHowMany) {
  ASSERT_EQ(players.add("Lena"), PlayerChange::done);
  players.load_players();
  form.show(nullptr);
  source->answer_all();
  form.players_form().show(&form, "Lena");
  // Counting fails only from now on, so the earlier answers still loaded normally.
  source->count_read = false;
  bool asked = false;
  wtesting::answer_next_question(true, [&](const WString&) { asked = true; });
  QTest::mouseClick(form.players_form().cb_entfernen->native(), Qt::LeftButton);
  source->answer_all();
  EXPECT_FALSE(asked);
  EXPECT_EQ(form.players_form().label_meldung->get_text(),
            WString("Die Runden lassen sich gerade nicht lesen."));
  EXPECT_EQ(players.players().size(), 2u);
  // The queued yes would otherwise wait for a later question, so when none was asked, a question
  // of its own takes it.
  if (!asked) ask_yes_no("Frage", "Die Antwort, die noch wartet, geht an diese Frage.");
}
