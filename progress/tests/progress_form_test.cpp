// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the progress window, offscreen: what it shows of the chosen player and period, the
// players' changes, the export, and what it says when the record went wrong.
#include "progress_form.h"

#include <gtest/gtest.h>

#include <QChartView>
#include <QComboBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "rounds_csv.h"
#include "scoped_variable.h"
#include "wsettings.h"
#include "wtesting.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;
// Tuesday, 14 November 2023, 22:13 UTC; an hour later in Berlin.
constexpr LocalTime kNow{1'700'000'000, 60};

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

  // Records a round `days_ago` of the exercise named as in the menu.
  void played(std::int64_t days_ago, ExerciseForm window, const char* variant,
              const RoundResult& result) {
    clock_time = LocalTime{kNow.utc_seconds - days_ago * kDay, 60};
    recorder.record_round(window, variant, result);
    clock_time = kNow;
  }

  void open() {
    form.show(nullptr);
    ASSERT_TRUE(form.has_window()) << form.last_error().str();
    for (std::string_view unbound : form.unbound_controls())
      ADD_FAILURE() << "unbound: " << unbound;
  }

  void pick(WFormControl<WComboBox>& combo, const QString& item) {
    auto* box = qobject_cast<QComboBox*>(combo->native());
    box->setCurrentIndex(box->findText(item));
    ASSERT_GE(box->currentIndex(), 0) << item.toStdString();
    emit box->activated(box->currentIndex());
  }

  std::string cell(WFormControl<WTable>& table, int row, int column) {
    return table->cell_text(row, column).str();
  }

  FreshSettings settings;
  wtesting::TemporaryWorkingDirectory directory;
  LocalTime clock_time = kNow;
  RoundRecorder recorder{directory.path() / "history.sqlite", [this] { return clock_time; }};
  ProgressForm form{recorder, [] { return kNow; }};
};

}  // namespace

TEST_F(ProgressFormTest, ShowsPerExerciseTheRoundsTheLastAndTheBestAndEveryRoundNewestFirst) {
  played(40, ExerciseForm::Form3, "1", RoundResult::graded(9, "Note 4  ausreichend"));
  played(3, ExerciseForm::Form3, "1", RoundResult::graded(15, "Note 1   Sehr gut"));
  played(1, ExerciseForm::Form3, "1", RoundResult::graded(12, "Note 2  gut"));
  played(2, ExerciseForm::Form2, "3", RoundResult::graded(14, "Note 2"));
  open();

  ASSERT_EQ(form.tbl_uebungen->row_count(), 2);
  EXPECT_EQ(cell(form.tbl_uebungen, 0, 0), "Zahlenstraße 2");  // the menu's order
  EXPECT_EQ(cell(form.tbl_uebungen, 1, 0), "Rechenübung 1");
  EXPECT_EQ(cell(form.tbl_uebungen, 1, 1), "3");
  EXPECT_EQ(cell(form.tbl_uebungen, 1, 2), "12 von 15 Punkten");
  EXPECT_EQ(cell(form.tbl_uebungen, 1, 3), "Note 2  gut");
  EXPECT_EQ(cell(form.tbl_uebungen, 1, 4), "15 von 15 Punkten");
  EXPECT_EQ(cell(form.tbl_uebungen, 1, 5), "Note 1   Sehr gut");
  ASSERT_EQ(form.tbl_runden->row_count(), 4);
  EXPECT_EQ(cell(form.tbl_runden, 0, 0), "13.11.2023 23:13");
  EXPECT_EQ(cell(form.tbl_runden, 0, 2), "12 von 15 Punkten");

  pick(form.combo_zeitraum, "Letzte 7 Tage");
  EXPECT_EQ(form.tbl_runden->row_count(), 3);
  EXPECT_EQ(cell(form.tbl_uebungen, 1, 1), "2");
}

TEST_F(ProgressFormTest, TheChartShowsTheChosenExercisesRoundsBeforeItsGrades) {
  played(2, ExerciseForm::Form2, "1", RoundResult::graded(7, "Note 2"));
  played(1, ExerciseForm::Form2, "1", RoundResult::graded(5, "Note 1,3"));
  played(1, ExerciseForm::Form4, "2", RoundResult::graded(12, "Note 2"));
  open();
  auto* view = form.chart_verlauf->native()->findChild<QChartView*>();
  ASSERT_NE(view, nullptr);
  const auto shown = [view] {
    QStringList names;
    for (const QAbstractSeries* series : view->chart()->series()) names << series->name();
    return names;
  };
  // The rounds' line in front of the bands of grade table A that its values reach, the highest
  // band first, so that the legend lists them as they lie in the chart.
  EXPECT_EQ(form.combo_uebung->get_text(), WString("Zahlenstraße 1"));
  EXPECT_EQ(shown(), QStringList({"Note 2", "Note 1,3", "Note 1", "Sekunden"}));
  pick(form.combo_uebung, "Memory 2");
  EXPECT_EQ(shown(), QStringList({"Note 2", "Note 1", "Fehlversuche"}));
}

TEST_F(ProgressFormTest, APlayerIsAddedRenamedAndRemovedAndTheChoiceIsKept) {
  played(1, ExerciseForm::Form3, "2", RoundResult::graded(8, "Note 4  ausreichend"));
  open();
  form.textb_name->set_text("  Jan ");
  QTest::mouseClick(form.cb_neu->native(), Qt::LeftButton);
  EXPECT_EQ(recorder.player(), "Jan");
  EXPECT_EQ(WSettings::text(kPlayerSetting), "Jan");
  EXPECT_EQ(form.tbl_runden->row_count(), 0);  // Jan has not played yet

  form.textb_name->set_text("Jan");
  QTest::mouseClick(form.cb_neu->native(), Qt::LeftButton);
  EXPECT_EQ(form.label_meldung->get_text(), WString("Diesen Namen hat schon ein anderer Spieler."));

  form.textb_name->set_text("Jana");
  QTest::mouseClick(form.cb_umbenennen->native(), Qt::LeftButton);
  EXPECT_EQ(recorder.player(), "Jana");
  EXPECT_EQ(form.combo_spieler->get_text(), WString("Jana"));

  wtesting::answer_next_question(false);
  QTest::mouseClick(form.cb_entfernen->native(), Qt::LeftButton);
  EXPECT_EQ(recorder.player(), "Jana");
  wtesting::answer_next_question(true);
  QTest::mouseClick(form.cb_entfernen->native(), Qt::LeftButton);
  EXPECT_EQ(recorder.player(), kDefaultPlayerName);
  EXPECT_EQ(form.tbl_runden->row_count(), 1);

  wtesting::answer_next_question(true);
  QTest::mouseClick(form.cb_entfernen->native(), Qt::LeftButton);
  EXPECT_EQ(form.label_meldung->get_text(),
            WString("Der letzte Spieler kann nicht entfernt werden."));
}

TEST_F(ProgressFormTest, ANewNameIsChosenAsTheRecordKeepsItOrRefusedInOneSentence) {
  open();
  form.textb_name->set_text(" Ju\u0308rgen ");  // the umlaut typed as two characters
  QTest::mouseClick(form.cb_neu->native(), Qt::LeftButton);
  EXPECT_EQ(recorder.player(), "J\u00fcrgen");
  EXPECT_EQ(WSettings::text(kPlayerSetting), "J\u00fcrgen");
  EXPECT_EQ(form.combo_spieler->get_text(), WString("J\u00fcrgen"));

  const std::pair<std::string, const char*> refused[] = {
      {"j\u00fcrgen", "Diesen Namen hat schon ein anderer Spieler."},
      {std::string(10'000, 'a'), "Ein Name darf höchstens 40 Zeichen haben."},
      {"Anna\u202e", "Ein Name darf keine Zeichen enthalten, die die Schreibrichtung umkehren."},
  };
  for (const auto& [name, told] : refused) {
    form.textb_name->set_text(WString(name));
    QTest::mouseClick(form.cb_neu->native(), Qt::LeftButton);
    EXPECT_EQ(form.label_meldung->get_text(), WString(told));
    EXPECT_EQ(recorder.player(), "J\u00fcrgen");
  }
}

TEST_F(ProgressFormTest, ThePlayerChosenAtTheLastStartPlaysAgain) {
  WSettings::set_text(kPlayerSetting, "Jan");
  RoundRecorder next_start{directory.path() / "history.sqlite"};
  const ProgressForm next_form{next_start};
  EXPECT_EQ(next_start.player(), "Jan");
}

TEST_F(ProgressFormTest, TheChosenPlayersRoundsAreSavedAsCsv) {
  played(1, ExerciseForm::Form4, "1", RoundResult::graded(3, "Note 1"));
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

TEST_F(ProgressFormTest, AnExportFromARemovedWorkingFolderIsOfferedTheHomeFolder) {
  const fs::path home = directory.path() / "home";
  const fs::path removed = directory.path() / "removed";
  fs::create_directories(home);
  fs::create_directories(removed);
  ScopedVariable home_variable("HOME", home.c_str());
  played(1, ExerciseForm::Form4, "1", RoundResult::graded(3, "Note 1"));
  open();
  // The player started the game in a folder that was removed while it ran.
  fs::current_path(removed);
  fs::remove(removed);

  wtesting::answer_next_file_dialog("export.csv");  // in the folder the dialog offers
  QTest::mouseClick(form.cb_export->native(), Qt::LeftButton);
  fs::current_path(directory.path());

  EXPECT_TRUE(fs::exists(home / "export.csv"));
  EXPECT_EQ(form.label_meldung->get_text(),
            WString("Gespeichert: " + (home / "export.csv").string()));
}

TEST_F(ProgressFormTest, ADamagedRecordIsToldOnceInPlainGerman) {
  std::ofstream(directory.path() / "history.sqlite", std::ios::binary) << "kein SQLite";
  open();
  EXPECT_TRUE(
      form.label_meldung->get_text().str().starts_with("Die Datei mit den Runden war "
                                                       "beschädigt."));
  form.close_window();
  open();
  EXPECT_EQ(form.label_meldung->get_text(), WString());
}
