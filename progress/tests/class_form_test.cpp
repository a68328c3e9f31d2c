// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the window "Klasse" with a school server and a reader of the test's own: the table of
// a class's children by exercises in the grades' colours, the week's rounds, the choice of a
// child and of another class, what stops the server, and an answer that comes too late.
#include "class_form.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

#include "grade_colours.h"
#include "problem_sentence.h"
#include "wtesting.h"

namespace {

constexpr LocalTime kNow{1'797'411'600, 60};  // Wednesday, 16.12.2026 10:00
constexpr int kPatienceMs = 20'000;

// What the test's readers answer, what they were asked, and a gate that holds them before their
// answer until it is opened.
struct ClassScript {
  std::map<std::string, ClassOverview> classes;
  std::optional<ServerProblem> failure;
  std::vector<std::pair<std::string, std::int64_t>> asked;  // class and week start
  std::mutex mutex;
  std::condition_variable opened;
  bool hold = false;
  std::atomic<bool> waiting = false;
  std::atomic<int> readers_gone = 0;

  void open_gate() {
    std::lock_guard lock(mutex);
    hold = false;
    opened.notify_all();
  }
};

class ClassReader final : public ServerReader {
 public:
  explicit ClassReader(std::shared_ptr<ClassScript> script) : script_(std::move(script)) {}
  ~ClassReader() override { ++script_->readers_gone; }

  std::optional<ServerFailure> check() override { return std::nullopt; }
  ServerAnswer<LoginRights> rights() override { return {}; }
  ServerAnswer<std::vector<ServerPlayer>> players() override { return {}; }
  ServerAnswer<RoundsPage> rounds(std::int64_t, std::optional<RoundsCursor>, int) override {
    return {};
  }
  void stop() override {}

  ServerAnswer<ClassOverview> class_overview(std::string_view class_name,
                                             std::int64_t week_start) override {
    std::unique_lock lock(script_->mutex);
    script_->asked.emplace_back(class_name, week_start);
    script_->waiting = true;
    script_->opened.wait(lock, [this] { return !script_->hold; });
    if (script_->failure) return {std::nullopt, ServerFailure{*script_->failure, "refused"}};
    return {script_->classes[std::string(class_name)], std::nullopt};
  }

 private:
  std::shared_ptr<ClassScript> script_;
};

// A teacher's login of 3a and 3b, its readers the test's; none while `module_loaded` is false.
class TeacherServer final : public SchoolServer {
 public:
  explicit TeacherServer(std::shared_ptr<ClassScript> script) : script_(std::move(script)) {}

  bool knows_children() const override { return true; }
  const std::vector<ServerPlayer>& children() const override { return none_; }
  const std::vector<ServerPlayer>& visible_children() const override { return none_; }
  const std::vector<std::string>& teacher_classes() const override { return classes_; }
  std::optional<ServerProblem> problem() const override { return std::nullopt; }
  std::unique_ptr<ServerReader> open_reader() override {
    if (!module_loaded) return nullptr;
    return std::make_unique<ClassReader>(script_);
  }

  bool module_loaded = true;

 private:
  std::shared_ptr<ClassScript> script_;
  std::vector<ServerPlayer> none_;
  std::vector<std::string> classes_{"3a", "3b"};
};

StoredRound played(std::int64_t child, std::string exercise, std::int64_t seconds_ago,
                   std::optional<std::string> grade) {
  StoredRound stored;
  stored.player_id = child;
  stored.round.exercise = std::move(exercise);
  stored.round.utc_seconds = kNow.utc_seconds - seconds_ago;
  stored.round.utc_offset_minutes = 60;
  stored.round.figure = 13;
  stored.round.grade = std::move(grade);
  return stored;
}

class ClassFormTest : public testing::Test {
 protected:
  void SetUp() override {
    script->classes["3a"] = ClassOverview{
        {{1, "3a", "Anna"}, {2, "3a", "Ben"}},
        {{1, "Rechenübung 1", kNow.utc_seconds - 600, 13, "Note 1,7"},
         {2, "Memory 1", kNow.utc_seconds - 900, 9, "Note 5"},
         {2, "Merkfähigkeitsübung 1", kNow.utc_seconds - 800, 6, std::nullopt}},
        {played(2, "Memory 1", 900, "Note 5"), played(1, "Rechenübung 1", 600, "Note 1,7")}};
    script->classes["3b"] = ClassOverview{{{5, "3b", "Dora"}}, {}, {}};
  }
  void TearDown() override {
    script->open_gate();
    form.destroy();
    wtesting::flush_destroyed_windows();
  }

  // Opens the window and waits for its class.
  void open() {
    form.show(nullptr, school);
    ASSERT_TRUE(form.has_window());
    settle();
  }
  void settle() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.is_reading(); }, kPatienceMs));
  }

  std::string cell(WFormControl<WTable>& table, int row, int column) {
    return table->cell_text(row, column).str();
  }
  std::string message() {
    return form.label_meldung->is_visible() ? form.label_meldung->get_text().str() : "";
  }

  std::shared_ptr<ClassScript> script = std::make_shared<ClassScript>();
  TeacherServer school{script};
  ClassForm form{[] { return kNow; }};
};

constexpr int kRechenuebung1 = 7;  // the column: the child's name, then the menu's order
constexpr int kMemory1 = 9;
constexpr int kMerkfaehigkeit1 = 13;

}  // namespace

TEST_F(ClassFormTest, TheFirstClassShowsEachChildsLastGradeInItsColourAndTheWeeksRounds) {
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_EQ(script->asked.size(), 1u);
  EXPECT_EQ(script->asked[0], (std::pair<std::string, std::int64_t>{"3a", 1'797'202'800}));
  EXPECT_EQ(form.combo_klasse->get_text().str(), "3a");
  EXPECT_EQ(message(), "");

  ASSERT_EQ(form.tbl_klasse->row_count(), 2);
  EXPECT_EQ(cell(form.tbl_klasse, 0, 0), "Anna");
  EXPECT_EQ(cell(form.tbl_klasse, 0, kRechenuebung1), "1,7");
  EXPECT_EQ(form.tbl_klasse->cell_color(0, kRechenuebung1), grade_colour("Note 1,7"));
  EXPECT_EQ(cell(form.tbl_klasse, 1, kMemory1), "5");
  EXPECT_EQ(form.tbl_klasse->cell_color(1, kMemory1), grade_colour("Note 5"));
  EXPECT_NE(grade_colour("Note 1,7"), grade_colour("Note 5"));
  // The word exercises have no grade, a child's name no colour, an exercise not played neither.
  EXPECT_EQ(cell(form.tbl_klasse, 1, kMerkfaehigkeit1), "6 richtig");
  EXPECT_EQ(form.tbl_klasse->cell_color(1, kMerkfaehigkeit1), std::nullopt);
  EXPECT_EQ(form.tbl_klasse->cell_color(0, 0), std::nullopt);
  EXPECT_EQ(cell(form.tbl_klasse, 0, kMemory1), "");
  EXPECT_EQ(form.tbl_klasse->cell_color(0, kMemory1), std::nullopt);

  EXPECT_EQ(form.label_woche->get_text().str(), "Die Runden dieser Woche: 2");
  ASSERT_EQ(form.tbl_woche->row_count(), 2);
  EXPECT_EQ(cell(form.tbl_woche, 0, 0), "16.12.2026 09:50");
  EXPECT_EQ(cell(form.tbl_woche, 0, 1), "Anna");
  EXPECT_EQ(cell(form.tbl_woche, 0, 2), "Rechenübung 1");
  EXPECT_EQ(cell(form.tbl_woche, 1, 1), "Ben");
  // Every control shown has a name for screen readers.
  EXPECT_EQ(wtesting::shown_controls_without_accessible_name(form.native()), QStringList());
}

TEST_F(ClassFormTest, ChoosingAChildTellsWhoAndAnotherClassIsReadAfresh) {
  ASSERT_NO_FATAL_FAILURE(open());
  std::vector<ServerPlayer> chosen;
  form.ChildChosenEvent.add([&](const ServerPlayer& child) {
    chosen.push_back(child);
    return false;
  });
  auto* table = qobject_cast<QAbstractItemView*>(form.tbl_klasse->native());
  ASSERT_NE(table, nullptr);
  table->setCurrentIndex(table->model()->index(1, 3));
  EXPECT_EQ(chosen, (std::vector<ServerPlayer>{{2, "3a", "Ben"}}));

  auto* classes = qobject_cast<QComboBox*>(form.combo_klasse->native());
  ASSERT_EQ(classes->count(), 2);
  classes->setCurrentIndex(1);
  emit classes->activated(1);
  ASSERT_NO_FATAL_FAILURE(settle());
  ASSERT_EQ(script->asked.size(), 2u);
  EXPECT_EQ(script->asked[1].first, "3b");
  ASSERT_EQ(form.tbl_klasse->row_count(), 1);
  EXPECT_EQ(cell(form.tbl_klasse, 0, 0), "Dora");
  EXPECT_EQ(form.tbl_woche->row_count(), 0);

  // Opened again, it shows the class it showed, read afresh.
  form.show(nullptr, school);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(script->asked.back().first, "3b");
  EXPECT_EQ(chosen.size(), 1u);

  // Its reading ended, it closes, and reads through what the server offers at the next opening.
  form.end_reading();
  EXPECT_FALSE(form.has_window());
  school.module_loaded = false;
  form.show(nullptr, school);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(message(), problem_sentence(ServerProblem::module_missing));
}

TEST_F(ClassFormTest, WhatStopsTheServerIsToldInOneSentenceAndAClassWithoutChildrenSaysSo) {
  struct FailureCase {
    std::optional<ServerProblem> failure;
    bool module_loaded;
    ServerProblem told;
  };
  const FailureCase cases[] = {
      {ServerProblem::login_refused, true, ServerProblem::login_refused},
      {ServerProblem::unreachable, true, ServerProblem::unreachable},
      {std::nullopt, false, ServerProblem::module_missing},
  };
  for (const FailureCase& test : cases) {
    ClassForm fresh{[] { return kNow; }};
    script->failure = test.failure;
    school.module_loaded = test.module_loaded;
    fresh.show(nullptr, school);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fresh.is_reading(); }, kPatienceMs));
    EXPECT_EQ(fresh.label_meldung->get_text().str(), problem_sentence(test.told));
    EXPECT_TRUE(fresh.label_meldung->is_visible());
    EXPECT_EQ(fresh.tbl_klasse->row_count(), 0);
    fresh.destroy();
  }
  wtesting::flush_destroyed_windows();

  script->failure.reset();
  school.module_loaded = true;
  script->classes["3a"] = {};
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(message(), "Die Klasse hat noch keine Kinder.");
}

TEST_F(ClassFormTest, AFormGoneWhileItsReaderIsHeldEndsAtOnceAndItsAnswerIsDropped) {
  script->hold = true;
  auto held = std::make_unique<ClassForm>([] { return kNow; });
  held->show(nullptr, school);
  ASSERT_TRUE(QTest::qWaitFor([&] { return script->waiting.load(); }, kPatienceMs));
  EXPECT_EQ(held->label_meldung->get_text().str(), "Die Klasse wird vom Schulserver gelesen …");
  held.reset();  // with its reader still held: it does not wait for it
  script->open_gate();
  // The reader goes once its answer was posted; the answer goes nowhere, where a touch of the
  // form gone would be caught by the sanitizers' build.
  ASSERT_TRUE(QTest::qWaitFor([&] { return script->readers_gone == 1; }, kPatienceMs));
  QCoreApplication::processEvents();
  wtesting::flush_destroyed_windows();
}
