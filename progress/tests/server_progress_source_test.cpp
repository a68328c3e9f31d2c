// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the server's source for Fortschritt with a reader of the test's own: what the server
// could not answer reads as none with its problem, the child's rounds are read once for a look
// at them, no answer comes once the source is gone, and its end does not wait for a reader
// stuck where no stop reaches.
#include "server_progress_source.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr LocalTime kNow{1'717'398'000, 120};
constexpr int kPatienceMs = 20'000;

// What the readers of a test share: their answers, how often they were asked for rounds, and a
// gate that holds them before their answer until it is opened; stop() does not open it.
struct ReaderScript {
  std::vector<StoredRound> rounds;  // newest first
  std::optional<ServerProblem> failure;
  std::atomic<int> asked{0};
  std::atomic<int> readers_open{0};
  bool hold = false;
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  bool waiting = false;

  void open_gate() {
    std::lock_guard lock(mutex);
    open = true;
    opened.notify_all();
  }
};

class ScriptedReader final : public ServerReader {
 public:
  explicit ScriptedReader(std::shared_ptr<ReaderScript> script) : script_(std::move(script)) {
    ++script_->readers_open;
  }
  ~ScriptedReader() override { --script_->readers_open; }

  std::optional<ServerFailure> check() override { return std::nullopt; }
  ServerAnswer<LoginRights> rights() override { return {}; }
  ServerAnswer<std::vector<ServerPlayer>> players() override { return {}; }
  ServerAnswer<ClassOverview> class_overview(std::string_view, std::int64_t) override { return {}; }
  void stop() override {}

  ServerAnswer<RoundsPage> rounds(std::int64_t, std::optional<RoundsCursor>, int) override {
    ++script_->asked;
    if (script_->hold) {
      std::unique_lock lock(script_->mutex);
      script_->waiting = true;
      script_->opened.wait(lock, [this] { return script_->open; });
    }
    if (script_->failure) return {std::nullopt, ServerFailure{*script_->failure, "refused"}};
    return {RoundsPage{script_->rounds, std::nullopt}, std::nullopt};
  }

 private:
  std::shared_ptr<ReaderScript> script_;
};

StoredRound stored(int n) {
  StoredRound round;
  round.round.id = "00000000-0000-4000-8000-00000000000" + std::to_string(n);
  round.round.utc_seconds = kNow.utc_seconds - 3600 + n;
  round.round.utc_offset_minutes = 120;
  round.round.class_name = "3a";
  round.round.player = "Anna";
  round.round.exercise = "Memory 1";
  round.round.figure = n;
  round.round.grade = "Note 2";
  round.row = n;
  return round;
}

class ServerProgressSourceTest : public testing::Test {
 protected:
  std::unique_ptr<ServerProgressSource> made_source() {
    return std::make_unique<ServerProgressSource>(
        [script = script] { return std::make_unique<ScriptedReader>(script); },
        [](std::string_view player) -> std::optional<ServerPlayer> {
          if (player == "Anna (3a)") return ServerPlayer{1, "3a", "Anna"};
          return std::nullopt;
        });
  }

  const ProgressQuery anna{"Anna (3a)", Period::all, kNow};
  std::shared_ptr<ReaderScript> script = std::make_shared<ReaderScript>();
};

}  // namespace

TEST_F(ServerProgressSourceTest, AChildsRoundsAreReadOnceForALookAtThemAndAFailureTellsTheProblem) {
  script->rounds = {stored(3), stored(2), stored(1)};
  const auto source = made_source();
  std::optional<Reading<ProgressOverview>> overview;
  std::optional<Reading<RoundPage>> page;
  source->overview(anna, [&](Reading<ProgressOverview> read) { overview = std::move(read); });
  source->rounds_page(anna, std::nullopt, [&](Reading<RoundPage> read) { page = std::move(read); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.has_value(); }, kPatienceMs));
  ASSERT_TRUE(overview && overview->value && page->value);
  EXPECT_EQ(overview->value->exercises.at(0).rounds, 3);
  EXPECT_EQ(page->value->rounds.size(), 3u);
  EXPECT_EQ(page->value->rounds.front().player, "Anna (3a)");
  EXPECT_EQ(script->asked, 1);  // the page from the rounds the overview read

  script->failure = ServerProblem::login_refused;
  overview.reset();
  source->overview(anna, [&](Reading<ProgressOverview> read) { overview = std::move(read); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return overview.has_value(); }, kPatienceMs));
  EXPECT_FALSE(overview->value);
  EXPECT_EQ(overview->server_problem, ServerProblem::login_refused);
}

TEST_F(ServerProgressSourceTest, NoAnswerComesOnceItIsGoneAndItsEndWaitsForNoStuckReader) {
  script->hold = true;
  auto source = made_source();
  bool answered = false;
  source->overview(anna, [&](Reading<ProgressOverview>) { answered = true; });
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        std::lock_guard lock(script->mutex);
        return script->waiting;
      },
      kPatienceMs));
  // Stuck where its stop does not reach, as a host name lookup: the end does not wait for it.
  // Should it wait, a watchdog lets the question end after a while.
  std::promise<void> ended;
  bool waited_for_the_question = false;
  std::thread watchdog([&, end = ended.get_future()] {
    if (end.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
      waited_for_the_question = true;
      script->open_gate();
    }
  });
  source.reset();
  ended.set_value();
  watchdog.join();
  EXPECT_FALSE(waited_for_the_question);

  // The question ends on its own once the lookup does, and its answer is dropped.
  script->open_gate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return script->readers_open == 0; }, kPatienceMs));
  QCoreApplication::processEvents();
  EXPECT_FALSE(answered);
}
