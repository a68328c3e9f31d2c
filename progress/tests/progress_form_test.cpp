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
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "parent_lock.h"
#include "scoped_variable.h"
#include "wsettings.h"
#include "wtesting.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kHour = 60 * 60;
constexpr std::int64_t kDay = 24 * kHour;
// Thursday, 16 November 2023, 10:00 in Berlin; that week began on Monday the 13th.
constexpr LocalTime kNow{1'700'125'200, 60};

// Fresh settings in memory, before the form under test reads them.
struct FreshSettings {
  FreshSettings() { WSettings::use_file(std::nullopt); }
};

class ProgressFormTest : public testing::Test {
 protected:
  void TearDown() override {
    form.destroy();
    wtesting::flush_destroyed_windows();
  }

  // A round of `exercise` for `player`, `before` seconds before now.
  static RoundRecord round(std::int64_t before, const char* exercise, int figure,
                           std::optional<std::string> grade = "Note 3",
                           std::optional<int> duration = std::nullopt,
                           const char* player = "Spieler 1") {
    RoundRecord round;
    round.played_at = {kNow.utc_seconds - before, kNow.utc_offset_minutes};
    round.player = player;
    round.exercise = exercise;
    round.figure = figure;
    round.duration_seconds = duration;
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
    ASSERT_EQ(recorder.store().record(round(before, exercise, figure, grade, duration, player)),
              RecordOutcome::written);
  }

  void open() {
    players.load_players();
    form.show(nullptr);
    ASSERT_TRUE(form.has_window()) << form.last_error().str();
    for (std::string_view unbound : form.unbound_controls())
      ADD_FAILURE() << "unbound: " << unbound;
    QTest::qWait(1);
  }

  static void pick(WFormControl<WComboBox>& combo, const QString& item) {
    auto* box = qobject_cast<QComboBox*>(combo->native());
    box->setCurrentIndex(box->findText(item));
    ASSERT_GE(box->currentIndex(), 0) << item.toStdString();
    emit box->activated(box->currentIndex());
  }

  static std::string cell(WFormControl<WTable>& table, int row, int column) {
    return table->cell_text(row, column).str();
  }

  static std::string text_of(WControl& control) { return control.get_text().str(); }

  QChart* chart() {
    auto* view = form.chart_verlauf->native()->findChild<QChartView*>();
    return view ? view->chart() : nullptr;
  }

  void press(QWidget* widget, QKeyCombination keys) {
    QTest::keyClick(widget, keys.key(), keys.keyboardModifiers());
  }

  PlayersForm& dialog() { return form.players_form(); }

  // Clicks `button` of the players' dialog with `name` typed in its name field.
  void in_dialog(WFormControl<WCommandButton>& button, const char* name = "") {
    dialog().textb_name->set_text(name);
    QTest::mouseClick(button->native(), Qt::LeftButton);
  }

  FreshSettings settings;
  wtesting::TemporaryWorkingDirectory directory;
  RoundRecorder recorder{directory.path() / "history.sqlite", [] { return kNow; }};
  PlayerChoice players{recorder};
  ProgressForm form{players, recorder, [] { return kNow; }};
};

}  // namespace

TEST_F(ProgressFormTest, TheFirstLinesTellThisWeekAgainstTheLastAndWhatToPractiseNext) {
  std::vector<RoundRecord> rounds = {
      round(8 * kDay, "Memory 1", 9, "Note 3", 300),            // last week, Wednesday
      round(kDay + kHour, "Rechenübung 1", 12, "Note 2", 150),  // this week, Wednesday
      round(kDay, "Rechenübung 1", 14, "Note 1", 100),
      round(kHour, "Rechenübung 2", 5, "Note 6", std::nullopt),  // recorded without its duration
  };
  PlayerChoice lenas{recorder};
  ProgressForm window{
      lenas, recorder,
      std::make_unique<RecordProgressSource>([&](const std::string&, LocalTime) { return rounds; }),
      [] { return kNow; }};
  window.show(nullptr);
  EXPECT_EQ(text_of(*window.label_woche), "Diese Woche: 2 Tage, 4 Minuten, 3 Runden");
  EXPECT_EQ(text_of(*window.label_vorwoche), "Letzte Woche: 1 Tag, 5 Minuten, 1 Runde");
  // Memory 1 was played eight days ago: it has waited longest.
  EXPECT_EQ(text_of(*window.label_naechstes), "Als Nächstes üben: Memory 1");
  EXPECT_TRUE(window.label_naechstes->is_visible());
  EXPECT_EQ(cell(window.tbl_runden, 0, 4), "–");
  EXPECT_EQ(cell(window.tbl_runden, 1, 4), "1:40");
  window.destroy();
}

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
  EXPECT_EQ(cell(form.tbl_runden, 0, 0), "15.11.2023 10:00");
  EXPECT_EQ(cell(form.tbl_runden, 0, 2), "12 von 15 Punkten");

  pick(form.combo_zeitraum, "Letzte 7 Tage");
  EXPECT_EQ(form.tbl_runden->row_count(), 3);
  EXPECT_EQ(cell(form.tbl_uebungen, 1, 1), "2");
  EXPECT_EQ(cell(form.tbl_uebungen, 1, 6), "↑ besser");  // 13.5 against 10
}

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
  played(2 * kDay + kHour, "Rechenübung 1", 6, "Note 5  mangelhaft");
  played(2 * kDay, "Rechenübung 1", 13, "Note 2  gut");  // the same day, later and better
  played(kDay, "Rechenübung 1", 11, "Note 3  befriedigend");
  open();
  ASSERT_NE(chart(), nullptr);
  EXPECT_EQ(text_of(*form.label_verlauf), "Verlauf von Rechenübung 1: je Tag der beste Wert");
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
    if (auto* band = qobject_cast<QAreaSeries*>(series)) {
      for (const QPointF& edge : band->upperSeries()->points()) EXPECT_LE(edge.y(), 15);
    }
  }
}

TEST_F(ProgressFormTest, TheWordsHaveNoBandsAndTheirAxisEndsAtTheWordsShown) {
  played(kDay, "Merkfähigkeitsübung 1", 7, std::nullopt);
  open();
  ASSERT_NE(chart(), nullptr);
  EXPECT_EQ(chart()->series().size(), 1);
  auto* values = qobject_cast<QValueAxis*>(chart()->axes(Qt::Vertical).front());
  EXPECT_EQ(values->max(), 10);
  EXPECT_EQ(values->titleText(), QString("richtige Wörter – höher ist besser"));
}

TEST_F(ProgressFormTest, ChoosingAnExerciseInTheOverviewShowsItsChartByClickOrByKeys) {
  played(3 * kDay, "Zahlenstraße 1", 30);
  played(2 * kDay, "Rechenübung 1", 10, "Note 3  befriedigend");
  played(kDay, "Memory 1", 12);
  open();
  const auto charted = [this] {
    return qobject_cast<QValueAxis*>(chart()->axes(Qt::Vertical).front())->titleText();
  };
  EXPECT_EQ(form.tbl_uebungen->chosen_row(), 2);  // the one played last
  EXPECT_EQ(charted(), QString("Fehlversuche – weniger ist besser"));

  auto* table = qobject_cast<QAbstractItemView*>(form.tbl_uebungen->native());
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualRect(table->model()->index(0, 0)).center());
  EXPECT_EQ(charted(), QString("Sekunden – weniger ist besser"));
  table->setFocus();
  press(table, Qt::Key_Down);
  EXPECT_EQ(charted(), QString("Punkte – höher ist besser"));
}

TEST_F(ProgressFormTest, LookingAtAnotherChildChangesNotWhoPlays) {
  played(kDay, "Rechenübung 1", 12, "Note 2  gut", std::nullopt, "Lena");
  players.choose("Max");
  open();
  EXPECT_EQ(form.combo_spieler->get_text(), WString("Max"));
  EXPECT_EQ(text_of(*form.label_woche), "Noch keine Runde gespielt.");
  pick(form.combo_spieler, "Lena");
  EXPECT_EQ(text_of(*form.label_woche), "Diese Woche: 1 Tag, 0 Minuten, 1 Runde");
  EXPECT_EQ(recorder.player(), "Max");
  EXPECT_EQ(WSettings::text(kPlayerSetting), "Max");
}

TEST_F(ProgressFormTest, ReturnInTheNameFieldOfThePlayersDialogDoesNothing) {
  open();
  QTest::mouseClick(form.cb_spieler->native(), Qt::LeftButton);
  ASSERT_TRUE(dialog().has_window());
  dialog().textb_name->set_text("Jan");
  press(dialog().textb_name->native(), Qt::Key_Return);
  EXPECT_EQ(players.players(), std::vector<std::string>{"Spieler 1"});
  EXPECT_EQ(recorder.player(), "Spieler 1");
  EXPECT_TRUE(dialog().has_window());
}

TEST_F(ProgressFormTest, ThePlayersDialogAddsRenamesAndRemovesPlayersWithoutChangingWhoPlays) {
  played(kDay, "Rechenübung 2", 8, "Note 4  ausreichend");
  played(kHour, "Rechenübung 2", 9, "Note 4  ausreichend");
  open();
  QTest::mouseClick(form.cb_spieler->native(), Qt::LeftButton);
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
  EXPECT_EQ(form.tbl_runden->row_count(), 2);

  // Removing who plays: the question counts the rounds that go; then the first player left plays.
  wtesting::answer_next_question(false);
  in_dialog(dialog().cb_entfernen);
  EXPECT_EQ(players.players().size(), 2u);
  pick(dialog().combo_spieler, "Max");
  wtesting::answer_next_question(true);
  in_dialog(dialog().cb_entfernen);
  EXPECT_EQ(text_of(*dialog().label_meldung), "„Max“ ist entfernt.");
  EXPECT_EQ(players.players(), std::vector<std::string>{"Jan"});
  EXPECT_EQ(recorder.player(), "Jan");
  EXPECT_EQ(form.combo_spieler->get_text(), WString("Jan"));

  in_dialog(dialog().cb_entfernen);
  EXPECT_EQ(text_of(*dialog().label_meldung), "Der letzte Spieler kann nicht entfernt werden.");
}

TEST_F(ProgressFormTest, TheRemovalQuestionSaysHowManyRoundsGoWithThePlayer) {
  played(kDay, "Memory 1", 5, "Note 1", std::nullopt, "Lena");
  played(kHour, "Memory 1", 5, "Note 1", std::nullopt, "Lena");
  open();
  QTest::mouseClick(form.cb_spieler->native(), Qt::LeftButton);
  pick(dialog().combo_spieler, "Lena");
  WString asked;
  wtesting::answer_next_question(false, [&](const WString& question) { asked = question; });
  in_dialog(dialog().cb_entfernen);
  EXPECT_EQ(asked, WString("„Lena“ und alle 2 gespielten Runden entfernen? Sie lassen sich nicht "
                           "zurückholen."));
  EXPECT_EQ(players.players().size(), 2u);
}

TEST_F(ProgressFormTest, ANewNameIsKeptAsTheRecordKeepsItOrRefusedInOneSentence) {
  open();
  QTest::mouseClick(form.cb_spieler->native(), Qt::LeftButton);
  in_dialog(dialog().cb_neu, " Ju\u0308rgen ");  // the umlaut typed as two characters
  EXPECT_EQ(players.players(), (std::vector<std::string>{"Spieler 1", "J\u00fcrgen"}));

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
  QTest::mouseClick(form.cb_pin->native(), Qt::LeftButton);
  ASSERT_TRUE(parent_pin_is_set());
  EXPECT_EQ(WSettings::text(kParentPinSetting)->find("4711"), std::string::npos);

  const fs::path file = directory.path() / "export.csv";
  wtesting::answer_next_secrets({"1234"});
  QTest::mouseClick(form.cb_export->native(), Qt::LeftButton);
  EXPECT_EQ(text_of(*form.label_meldung), "Die Eltern-PIN stimmt nicht.");
  EXPECT_FALSE(fs::exists(file));
  wtesting::answer_next_secrets({"4711"});
  wtesting::answer_next_file_dialog(file);
  QTest::mouseClick(form.cb_export->native(), Qt::LeftButton);
  EXPECT_TRUE(fs::exists(file));

  QTest::mouseClick(form.cb_spieler->native(), Qt::LeftButton);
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
  QTest::mouseClick(form.cb_pin->native(), Qt::LeftButton);
  EXPECT_TRUE(parent_pin_is_set());
  wtesting::answer_next_secrets({"4711", ""});
  QTest::mouseClick(form.cb_pin->native(), Qt::LeftButton);
  EXPECT_EQ(text_of(*form.label_meldung), "Es gibt keine Eltern-PIN mehr.");
  EXPECT_FALSE(parent_pin_is_set());
}

TEST_F(ProgressFormTest, ANewPinMustBeTypedTheSameTwiceAndHaveFourCharacters) {
  open();
  struct Case {
    std::vector<std::optional<std::string>> typed;
    const char* told;
  };
  const Case cases[] = {
      {{"123"}, "Eine Eltern-PIN braucht mindestens 4 Zeichen."},
      {{"1234", "1243"},
       "Die beiden Eingaben stimmen nicht überein. Die Eltern-PIN bleibt, wie sie war."},
      {{std::nullopt}, ""},
  };
  for (const Case& c : cases) {
    wtesting::answer_next_secrets(c.typed);
    QTest::mouseClick(form.cb_pin->native(), Qt::LeftButton);
    EXPECT_EQ(text_of(*form.label_meldung), c.told);
    EXPECT_FALSE(parent_pin_is_set());
  }
}

TEST_F(ProgressFormTest, TheShownChildsRoundsAreSavedAsCsv) {
  played(kDay, "Memory 1", 3, "Note 1");
  open();
  const fs::path file = directory.path() / "export.csv";
  wtesting::answer_next_file_dialog(file);
  QTest::mouseClick(form.cb_export->native(), Qt::LeftButton);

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
  form.native()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.native()));
  for (WFormControl<WTable>* table : {&form.tbl_uebungen, &form.tbl_runden}) {
    (*table)->set_focus();
    press(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), (*table)->native());
    (*table)->set_focus();
    press(QApplication::focusWidget(), Qt::SHIFT | Qt::Key_Backtab);
    EXPECT_NE(QApplication::focusWidget(), (*table)->native());
  }
  QTest::keyClick(form.native()->windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(form.has_window());
}

TEST_F(ProgressFormTest, SchliessenStaysInSightAtEverySize) {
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
  ScopedVariable home_variable("HOME", home.c_str());
  played(kDay, "Memory 1", 3, "Note 1");
  open();
  // The player started the game in a folder that was removed while it ran.
  fs::current_path(removed);
  fs::remove(removed);

  wtesting::answer_next_file_dialog("export.csv");  // in the folder the dialog offers
  QTest::mouseClick(form.cb_export->native(), Qt::LeftButton);
  fs::current_path(directory.path());

  EXPECT_TRUE(fs::exists(home / "export.csv"));
  EXPECT_EQ(text_of(*form.label_meldung), "Gespeichert: " + (home / "export.csv").string());
}

TEST_F(ProgressFormTest, ADamagedRecordIsToldOnceInPlainGerman) {
  std::ofstream(directory.path() / "history.sqlite", std::ios::binary) << "kein SQLite";
  open();
  EXPECT_TRUE(text_of(*form.label_meldung).starts_with("Die Datei mit den Runden war beschädigt."));
  form.close_window();
  open();
  EXPECT_EQ(form.label_meldung->get_text(), WString());
  EXPECT_FALSE(form.label_meldung->is_visible());
}

TEST_F(ProgressFormTest, ThePinsHashIsKeptInTheSettingsFileAndReadBackAtTheNextStart) {
  const fs::path file = directory.path() / "settings.ini";
  WSettings::use_file(file);
  open();
  wtesting::answer_next_secrets({"4711", "4711"});
  QTest::mouseClick(form.cb_pin->native(), Qt::LeftButton);
  ASSERT_TRUE(parent_pin_is_set());

  std::ifstream in(file);
  const std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept.find("4711"), std::string::npos);
  WSettings::use_file(file);  // as the next start reads it
  wtesting::answer_next_secrets({"4711"});
  EXPECT_EQ(ask_parent_pin("um es zu prüfen", nullptr), Unlock::open);
  WSettings::use_file(std::nullopt);
}
