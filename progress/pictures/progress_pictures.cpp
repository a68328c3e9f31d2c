// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the window "Fortschritt" for the documentation and for a look at it: two children's
// rounds over two weeks, the window as a parent opens it, saved as a PNG cut to the window.
//   progress_pictures FILE [--zoom=PERCENT] [--dark] [--future] [--players] [--teacher]
//                     [--class] [--help-window]
//     --dark         the desktop in a dark scheme (Fusion with a dark palette)
//     --future       a round of Lena's recorded while the clock was three days ahead
//     --players      the players' dialog open in front of it
//     --teacher      on a computer of a school server with a teacher's login: "Klasse" shown
//     --class        the window "Klasse" of that login open in front of it, with a class of 3a
//     --help-window  the help window instead
// The screen is the offscreen platform's, whose size QT_QPA_PLATFORM=offscreen:configfile=… sets;
// docs/progress.png (and docs/klasse.png, with --class) is drawn on the screen
// wlib/testing/screens/1280x1024.json describes.
#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "exercise_catalogue.h"
#include "help_form.h"
#include "id_form1.h"
#include "progress_form.h"
#include "wsettings.h"
#include "wzoom.h"

namespace fs = std::filesystem;

namespace {

// Removes its folder when the pictures are drawn, whichever way the drawing ends.
struct RemovedAtEnd {
  fs::path folder;
  ~RemovedAtEnd() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

constexpr std::int64_t kHour = 60 * 60;
constexpr std::int64_t kDay = 24 * kHour;
// Thursday, 14 March 2024, 17:30 in Berlin.
constexpr LocalTime kNow{1'710'433'800, 60};

RoundRecord round_of(const std::string& player, std::int64_t before, const char* exercise,
                     int figure, const char* grade, int seconds) {
  RoundRecord round;
  round.played_at = {kNow.utc_seconds - before, kNow.utc_offset_minutes};
  round.player = player;
  round.exercise = exercise;
  round.figure = figure;
  round.duration_seconds = seconds;
  if (std::strlen(grade) > 0) {
    round.grade = grade;
  } else {
    round.words = WordTally{15 - figure > 3 ? 2 : 1, 12};
  }
  return round;
}

// Two children's rounds over two weeks, oldest first: Lena plays most days, getting better at
// sums; Max now and then.
std::vector<RoundRecord> two_weeks_of_rounds() {
  struct Day {
    int days_before;
    std::vector<std::pair<int, const char*>> sums;  // points and grade, in the order played
  };
  const std::vector<Day> lena = {
      {13, {{8, "Note 4  ausreichend"}, {10, "Note 3  befriedigend"}}},
      {12, {{9, "Note 4  ausreichend"}}},
      {10, {{11, "Note 3  befriedigend"}, {12, "Note 2  gut"}}},
      {8, {{10, "Note 3  befriedigend"}}},
      {6, {{12, "Note 2  gut"}, {11, "Note 3  befriedigend"}, {13, "Note 2  gut"}}},
      {3, {{13, "Note 2  gut"}}},
      {2, {{12, "Note 2  gut"}, {14, "Note 1   Sehr gut"}}},
      {0, {{13, "Note 2  gut"}, {15, "Note 1   Sehr gut"}}},
  };
  std::vector<RoundRecord> rounds;
  for (const Day& day : lena) {
    std::int64_t at = day.days_before * kDay + 2 * kHour;
    for (const auto& [points, grade] : day.sums) {
      rounds.push_back(round_of("Lena", at, "Rechenübung 1", points, grade, 190));
      at -= 10 * 60;
    }
  }
  rounds.push_back(round_of("Lena", 9 * kDay, "Zahlenstraße 1", 11, "Note 3", 75));
  rounds.push_back(round_of("Lena", 4 * kDay, "Zahlenstraße 1", 8, "Note 2", 60));
  rounds.push_back(round_of("Lena", 11 * kDay, "Memory 1", 14, "Note 2", 240));
  rounds.push_back(round_of("Lena", 1 * kDay, "Merkfähigkeitsübung 2", 8, "", 150));
  rounds.push_back(round_of("Max", 5 * kDay, "Memory 2", 19, "Note 3", 300));
  rounds.push_back(round_of("Max", 1 * kDay, "Memory 2", 15, "Note 2", 280));
  std::ranges::sort(rounds, {},
                    [](const RoundRecord& round) { return round.played_at.utc_seconds; });
  return rounds;
}

// Class 3a as the server tells it: twenty children, each with the last rounds of the exercises
// they played, and this week's rounds.
ClassOverview class_3a() {
  const char* const names[] = {"Anna",   "Ben",  "Clara", "David", "Elif",  "Finn", "Greta",
                               "Hannes", "Ida",  "Jonas", "Katja", "Leon",  "Mia",  "Noah",
                               "Olga",   "Paul", "Rana",  "Sami",  "Tilda", "Yusuf"};
  const char* const grades[] = {"Note 1", "Note 1,3", "Note 2", "Note 2", "Note 3",
                                "Note 3", "Note 4",   "Note 2", "Note 5", "Note 1,7"};
  ClassOverview overview;
  std::int64_t id = 1;
  int turn = 0;
  for (const char* name : names) {
    overview.players.push_back({id, "3a", name});
    for (const ExerciseEntry& entry : kExerciseEntries) {
      ++turn;
      if (turn % 4 == 0) continue;  // not every child has played every exercise
      LastRound last;
      last.player_id = id;
      last.exercise = entry.caption;
      last.utc_seconds = kNow.utc_seconds - turn * kHour;
      last.figure = 9;
      if (entry.form != ExerciseForm::Form5) {
        last.grade = grades[(turn * 7 + id) % 10];
      } else {
        last.figure = 5 + turn % 6;
      }
      overview.last_rounds.push_back(last);
      if (turn % 3 == 0 && last.utc_seconds >= week_start_utc_seconds(kNow)) {
        StoredRound round;
        round.player_id = id;
        round.round.utc_seconds = last.utc_seconds;
        round.round.utc_offset_minutes = kNow.utc_offset_minutes;
        round.round.exercise = last.exercise;
        round.round.figure = last.figure;
        round.round.grade = last.grade;
        if (!last.grade) {
          round.round.wrong = 1;
          round.round.shown = 12;
        }
        overview.week_rounds.push_back(round);
      }
    }
    ++id;
  }
  std::ranges::sort(overview.week_rounds, {},
                    [](const StoredRound& round) { return round.round.utc_seconds; });
  return overview;
}

// Tells of class 3a, as the server would.
class ClassReader final : public ServerReader {
 public:
  std::optional<ServerFailure> check() override { return std::nullopt; }
  ServerAnswer<LoginRights> rights() override { return {}; }
  ServerAnswer<std::vector<ServerPlayer>> players() override { return {}; }
  ServerAnswer<RoundsPage> rounds(std::int64_t, std::optional<RoundsCursor>, int) override {
    return {};
  }
  ServerAnswer<ClassOverview> class_overview(std::string_view, std::int64_t) override {
    return {class_3a(), std::nullopt};
  }
  void stop() override {}
};

// A teacher's login of a school server, not yet asked for its children: the window shows the
// local record, with "Klasse".
class TeachersServer final : public SchoolServer {
 public:
  bool knows_children() const override { return false; }
  const std::vector<ServerPlayer>& children() const override { return none_; }
  const std::vector<ServerPlayer>& visible_children() const override { return none_; }
  const std::vector<std::string>& teacher_classes() const override { return classes_; }
  std::optional<ServerProblem> problem() const override { return std::nullopt; }
  std::unique_ptr<ServerReader> open_reader() override { return std::make_unique<ClassReader>(); }

 private:
  std::vector<ServerPlayer> none_;
  std::vector<std::string> classes_{"3a"};
};

void use_dark_desktop() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(45, 45, 48));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Base, QColor(30, 30, 32));
  dark.setColor(QPalette::AlternateBase, QColor(50, 50, 54));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Button, QColor(60, 60, 64));
  dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  dark.setColor(QPalette::Highlight, QColor(60, 110, 180));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::Mid, QColor(90, 90, 95));
  QApplication::setPalette(dark);
}

// The windows as they stand on the screen, the picture cut to them.
bool save_windows(const char* file, std::initializer_list<QWidget*> windows) {
  QApplication::processEvents();
  QRect covered;
  for (QWidget* window : windows) covered = covered.united(window->geometry());
  QImage picture(covered.size(), QImage::Format_RGB32);
  picture.fill(QColor(90, 100, 110));
  QPainter painter(&picture);
  for (QWidget* window : windows) {
    painter.drawPixmap(window->geometry().topLeft() - covered.topLeft(), window->grab());
  }
  painter.end();
  return picture.save(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fputs(
        "usage: progress_pictures FILE [--zoom=PERCENT] [--dark] [--future] [--players] "
        "[--teacher] [--class] [--help-window]\n",
        stderr);
    return 2;
  }
  bool players_dialog = false;
  bool help_window = false;
  bool future = false;
  bool teacher = false;
  bool class_window = false;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (option.starts_with("--zoom=")) WZoom::set_percent(std::stoi(option.substr(7)));
    if (option == "--dark") use_dark_desktop();
    if (option == "--players") players_dialog = true;
    if (option == "--help-window") help_window = true;
    if (option == "--future") future = true;
    if (option == "--teacher") teacher = true;
    if (option == "--class") teacher = class_window = true;
  }
  WSettings::use_file(std::nullopt);

  if (help_window) {
    HelpForm help(GameFiles{"z.txt", "history.sqlite", "settings.ini"}, ID_Form1);
    help.show(nullptr);
    return save_windows(argv[1], {help.native()}) ? 0 : 1;
  }
  // The rounds are read back from a record in a folder of its own, as the game reads them.
  const fs::path folder =
      fs::temp_directory_path() /
      ("progress_pictures-" + std::to_string(QCoreApplication::applicationPid()));
  fs::create_directories(folder);
  const RemovedAtEnd removed{folder};
  RoundRecorder recorder(folder / "history.sqlite", [] { return kNow; });
  for (const RoundRecord& round : two_weeks_of_rounds()) recorder.store().record(round);
  if (future) {
    recorder.store().record(round_of("Lena", -3 * kDay, "Rechenübung 1", 12, "Note 2  gut", 200));
  }
  recorder.set_player("Lena");
  PlayerChoice players(recorder);
  players.load_players();
  TeachersServer school;
  ProgressForm form(players, recorder, [] { return kNow; });
  if (teacher) form.use_school_server(&school);
  form.show(nullptr);
  form.center_window();
  while (form.is_reading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  if (class_window) {
    form.class_form().show(&form, school);
    form.class_form().center_window();
    while (form.is_reading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return save_windows(argv[1], {form.native(), form.class_form().native()}) ? 0 : 1;
  }
  if (!players_dialog) return save_windows(argv[1], {form.native()}) ? 0 : 1;
  form.players_form().show(&form, "Lena");
  form.players_form().center_window();
  return save_windows(argv[1], {form.native(), form.players_form().native()}) ? 0 : 1;
}
