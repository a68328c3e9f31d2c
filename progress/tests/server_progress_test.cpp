// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of Fortschritt with a school server of their own: the server's source reads a child's
// rounds of every seat across the server's pages; the window lists the children the login may
// see, shows a child's rounds of both seats, offers "Klasse" to a teacher alone, switches to a
// child asked for, and where the server cannot be read says so and shows the local record.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "child_names.h"
#include "problem_sentence.h"
#include "progress_form.h"
#include "server_progress_source.h"
#include "server_reader.h"
#include "server_test_support.h"
#include "wsettings.h"
#include "wtesting.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPatienceMs = 30'000;
// An hour after the classroom's rounds begin, that Monday morning in Berlin.
constexpr LocalTime kNow{kMondayMorning + 3600, 120};

// The school server as the link makes it known to the windows, told by the server for a login.
class ClassroomSchool final : public SchoolServer {
 public:
  // Asks the server what the login of `login_connection` may do and see, as the link asks.
  void tell(std::string login_connection) {
    connection = std::move(login_connection);
    PgServerReader reader(connection);
    const ServerAnswer<LoginRights> rights = reader.rights();
    const ServerAnswer<std::vector<ServerPlayer>> players = reader.players();
    ASSERT_TRUE(rights.value && players.value);
    visible = *players.value;
    seat.clear();
    for (const ServerPlayer& child : visible) {
      if (std::ranges::find(rights.value->seat_classes, child.class_name) !=
          rights.value->seat_classes.end())
        seat.push_back(child);
    }
    teachers = rights.value->teacher_classes;
    knows = true;
    ChangedEvent.fire();
  }

  bool knows_children() const override { return knows; }
  const std::vector<ServerPlayer>& children() const override { return seat; }
  const std::vector<ServerPlayer>& visible_children() const override { return visible; }
  const std::vector<std::string>& teacher_classes() const override { return teachers; }
  std::optional<ServerProblem> problem() const override { return failure; }
  std::unique_ptr<ServerReader> open_reader() override {
    return std::make_unique<PgServerReader>(connection);
  }

  // The child of that name and class.
  ServerPlayer child(std::string_view name) const {
    for (const ServerPlayer& child : visible) {
      if (child_player_name(child) == name) return child;
    }
    ADD_FAILURE() << "no child " << name;
    return {};
  }

  std::string connection;
  bool knows = false;
  std::vector<ServerPlayer> seat, visible;
  std::vector<std::string> teachers;
  std::optional<ServerProblem> failure;
};

// Fresh settings in memory, before the forms under test read them.
struct FreshSettings {
  FreshSettings() { WSettings::use_file(std::nullopt); }
};

class ServerProgressTest : public ClassroomTest {
 protected:
  void TearDown() override {
    form.destroy();
    wtesting::flush_destroyed_windows();
    ClassroomTest::TearDown();
  }

  // Stores the child's rounds numbered from `first` on, as the seat of `seat_login` sends them.
  void sent(std::string_view seat_login, int first, int count, const std::string& child = "Anna",
            const std::string& class_name = "3a") {
    SqlClient seat = client(seat_login);
    ASSERT_EQ(store_rounds(seat, numbered_rounds(first, count, child, class_name)), "");
  }

  // Records a round of `player` in the local record.
  void played_here(const char* player, int seconds) {
    RoundRecord round;
    round.played_at = {kNow.utc_seconds - 60, kNow.utc_offset_minutes};
    round.player = player;
    round.exercise = "Memory 1";
    round.figure = seconds;
    round.grade = "Note 2";
    ASSERT_EQ(recorder.store().record(round), RecordOutcome::written);
  }

  void open() {
    players.load_players();
    form.use_school_server(&school);
    form.show(nullptr);
    ASSERT_TRUE(form.has_window()) << form.last_error().str();
    settle();
  }

  void settle() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form.is_reading(); }, kPatienceMs));
  }

  std::vector<std::string> listed() {
    auto* box = qobject_cast<QComboBox*>(form.combo_spieler->native());
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
    return items;
  }

  static std::string text_of(WControl& control) { return control.get_text().str(); }

  // The figures of the window's table of rounds, as shown.
  std::vector<std::string> figures_shown() {
    std::vector<std::string> figures;
    for (int row = 0; row < form.tbl_runden->row_count(); ++row)
      figures.push_back(form.tbl_runden->cell_text(row, 2).str());
    return figures;
  }

  // Waits for the source's answer to `ask`.
  template <typename T>
  Reading<T> answer(const std::function<void(ProgressSource::Answer<T>)>& ask) {
    std::optional<Reading<T>> got;
    ask([&](Reading<T> reading) { got = std::move(reading); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, kPatienceMs));
    return got.value_or(Reading<T>{});
  }

  FreshSettings settings;
  wtesting::TemporaryWorkingDirectory directory;
  RoundRecorder recorder{directory.path() / "history.sqlite", [] { return kNow; }};
  PlayerChoice players{recorder};
  ClassroomSchool school;  // outlives the window
  ProgressForm form{players, recorder, [] { return kNow; }};
};

}  // namespace

TEST_F(ServerProgressTest, TheServersSourceReadsAChildsRoundsOfEverySeatAcrossTheServersPages) {
  // More rounds than the server gives at a time, from two seats.
  const int total = ServerProgressSource::kServerPageRounds + 100;
  ASSERT_NO_FATAL_FAILURE(sent(kSeat3a, 1, 600));
  ASSERT_NO_FATAL_FAILURE(sent(kOtherSeat3a, 601, total - 600));
  ASSERT_NO_FATAL_FAILURE(school.tell(connection(kSeat3a)));
  ServerProgressSource source([this] { return school.open_reader(); },
                              [this](std::string_view player) {
                                return child_of_player(player, school.visible_children());
                              });
  const ProgressQuery anna{"Anna (3a)", Period::all, kNow};

  const Reading<ProgressOverview> overview =
      answer<ProgressOverview>([&](auto done) { source.overview(anna, std::move(done)); });
  ASSERT_TRUE(overview.value);
  EXPECT_EQ(overview.value->this_week.rounds, total);
  ASSERT_EQ(overview.value->exercises.size(), 1u);
  EXPECT_EQ(overview.value->exercises[0].rounds, total);
  EXPECT_EQ(overview.value->exercises[0].last.figure, total);  // the latest
  EXPECT_EQ(overview.value->exercises[0].best.figure, 1);      // the fewest seconds

  // The window's pages, newest first, each round once.
  std::vector<int> paged;
  std::optional<RoundCursor> after;
  do {
    const Reading<RoundPage> page =
        answer<RoundPage>([&](auto done) { source.rounds_page(anna, after, std::move(done)); });
    ASSERT_TRUE(page.value);
    for (const RoundRecord& round : page.value->rounds) paged.push_back(round.figure);
    after = page.value->next;
  } while (after);
  ASSERT_EQ(paged.size(), static_cast<std::size_t>(total));
  for (int i = 0; i < total; ++i) EXPECT_EQ(paged[static_cast<std::size_t>(i)], total - i);

  const Reading<std::vector<DayResult>> days = answer<std::vector<DayResult>>(
      [&](auto done) { source.exercise_days(anna, "Zahlenstraße 1", std::move(done)); });
  ASSERT_TRUE(days.value);
  ASSERT_EQ(days.value->size(), 1u);
  EXPECT_EQ(days.value->front().rounds_played, total);
  EXPECT_EQ(
      answer<std::size_t>([&](auto done) { source.round_count(anna, std::move(done)); }).value,
      static_cast<std::size_t>(total));

  // The export: the header and a line a round, the child named as the window names them.
  const fs::path exported = directory.path() / "anna.csv";
  std::optional<ExportResult> written;
  source.export_rounds(anna, exported, CsvDialect::rfc4180,
                       [&](ExportResult result) { written = result; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return written.has_value(); }, kPatienceMs));
  EXPECT_EQ(written->outcome, ExportOutcome::written);
  std::ifstream file(exported);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(total) + 1);
  EXPECT_NE(lines[1].find(",Anna (3a),Zahlenstraße 1,1,"), std::string::npos) << lines[1];

  // A name that is no child's has no rounds.
  const Reading<ProgressOverview> nobody = answer<ProgressOverview>([&](auto done) {
    source.overview({"Spieler 1", Period::all, kNow}, std::move(done));
  });
  ASSERT_TRUE(nobody.value);
  EXPECT_FALSE(nobody.value->any_round);
}

TEST_F(ServerProgressTest,
       TheWindowListsTheChildrenTheLoginMaySeeAndShowsAChildsRoundsOfEverySeat) {
  ASSERT_NO_FATAL_FAILURE(sent(kSeat3a, 1, 3));
  ASSERT_NO_FATAL_FAILURE(sent(kOtherSeat3a, 4, 2));
  ASSERT_NO_FATAL_FAILURE(sent(kSeat3b, 6, 2, "Dora", "3b"));
  ASSERT_NO_FATAL_FAILURE(school.tell(connection(kSeat3aTeacher3b)));
  ASSERT_TRUE(
      players.choose("Anna"));  // as kept in the settings: the one Anna of the seat's classes
  ASSERT_NO_FATAL_FAILURE(open());

  EXPECT_EQ(listed(), (std::vector<std::string>{"Anna (3a)", "Ben (3a)", "Clara (3a)", "Dora (3b)",
                                                "Emil (3b)"}));
  EXPECT_EQ(text_of(*form.combo_spieler), "Anna (3a)");
  EXPECT_EQ(figures_shown(), (std::vector<std::string>{"5 Sekunden", "4 Sekunden", "3 Sekunden",
                                                       "2 Sekunden", "1 Sekunde"}));
  EXPECT_EQ(text_of(*form.label_meldung), "");

  // A teacher of 3b has "Klasse": the class's children with their last grades; choosing one
  // shows the child's progress.
  EXPECT_TRUE(form.cb_klasse->is_visible());
  QTest::mouseClick(form.cb_klasse->native(), Qt::LeftButton);
  ClassForm& klasse = form.class_form();
  ASSERT_TRUE(klasse.has_window());
  settle();
  EXPECT_EQ(klasse.combo_klasse->get_text().str(), "3b");
  EXPECT_EQ(klasse.label_meldung->get_text().str(), "");
  ASSERT_EQ(klasse.tbl_klasse->row_count(), 2);
  EXPECT_EQ(klasse.tbl_klasse->cell_text(0, 0).str(), "Dora");
  EXPECT_EQ(klasse.tbl_klasse->cell_text(1, 0).str(), "Emil");
  EXPECT_EQ(klasse.tbl_klasse->cell_text(0, 1).str(), "2");  // Zahlenstraße 1, "Note 2"
  EXPECT_EQ(klasse.tbl_klasse->cell_text(1, 1).str(), "");   // Emil has not played it
  auto* children = qobject_cast<QAbstractItemView*>(klasse.tbl_klasse->native());
  ASSERT_NE(children, nullptr);
  children->setCurrentIndex(children->model()->index(0, 0));
  settle();
  EXPECT_EQ(text_of(*form.combo_spieler), "Dora (3b)");
  EXPECT_EQ(figures_shown(), (std::vector<std::string>{"7 Sekunden", "6 Sekunden"}));

  // Once the login looks after no class, "Klasse" goes, and its window with it.
  ASSERT_NO_FATAL_FAILURE(school.tell(connection(kSeat3a)));
  EXPECT_FALSE(form.cb_klasse->is_visible());
  EXPECT_FALSE(klasse.has_window());
}

TEST_F(ServerProgressTest, ASeatListsItsClassesChildrenAndHasNoKlasse) {
  ASSERT_NO_FATAL_FAILURE(school.tell(connection(kSeat3a)));
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(listed(), (std::vector<std::string>{"Anna (3a)", "Ben (3a)", "Clara (3a)"}));
  EXPECT_FALSE(form.cb_klasse->is_visible());
}

TEST_F(ServerProgressTest, WhereTheServerCannotBeReadTheWindowSaysSoAndShowsTheLocalRecord) {
  ASSERT_NO_FATAL_FAILURE(sent(kSeat3a, 1, 2));
  ASSERT_NO_FATAL_FAILURE(played_here("Spieler 1", 42));
  ASSERT_NO_FATAL_FAILURE(school.tell(connection(kSeat3a)));
  server().stop();
  ASSERT_NO_FATAL_FAILURE(open());
  const std::string unreachable(problem_sentence(ServerProblem::unreachable));
  EXPECT_EQ(text_of(*form.label_meldung), unreachable);
  EXPECT_EQ(listed(), std::vector<std::string>{"Spieler 1"});
  EXPECT_EQ(figures_shown(), std::vector<std::string>{"42 Fehlversuche"});

  // The server is back, and the link says so: the window reads it again.
  server().start();
  school.ChangedEvent.fire();
  settle();
  EXPECT_EQ(text_of(*form.label_meldung), "");
  EXPECT_EQ(text_of(*form.combo_spieler), "Anna (3a)");
  EXPECT_EQ(figures_shown(), (std::vector<std::string>{"2 Sekunden", "1 Sekunde"}));

  // What stops the link is told as it changes.
  school.failure = ServerProblem::login_refused;
  school.ChangedEvent.fire();
  EXPECT_EQ(text_of(*form.label_meldung), problem_sentence(ServerProblem::login_refused));
  school.failure.reset();
  school.ChangedEvent.fire();
  EXPECT_EQ(text_of(*form.label_meldung), "");
}
