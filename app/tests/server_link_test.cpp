// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the link to the school server with a fake module: the rounds waiting go in the order
// played and each once, one batch at a time; a failure keeps them and is told in a sentence
// until the next success; the minute's tick sends again; the link's end stops the sender.
#include "server_link.h"

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fake_server_module.h"
#include "problem_sentence.h"
#include "wtesting.h"

namespace {

constexpr int kPatienceMs = 10000;

std::vector<std::string> ids_of(const std::vector<ServerRound>& batch) {
  std::vector<std::string> ids;
  for (const ServerRound& round : batch) ids.push_back(round.id);
  return ids;
}

std::vector<std::string> ids_of(const std::vector<RoundRecord>& rounds) {
  std::vector<std::string> ids;
  for (const RoundRecord& round : rounds) ids.push_back(round.round_id);
  return ids;
}

class ServerLinkTest : public testing::Test {
 protected:
  ServerLinkTest() {
    module.reader_setup.login_rights = {"seat_3a", {"3a"}, {}};
    module.reader_setup.children = {{1, "3a", "Anna"}, {2, "3a", "Ben"}, {3, "3b", "Dora"}};
  }

  // Starts the link and waits until it knows the children or what stops it.
  void start() {
    link = started_link(
        "service=denkfalke", [this] { return &module; }, outbox, kPatienceMs);
    ASSERT_TRUE(link);
  }

  // Whether the sender comes to hold `count` batches, and no more.
  bool batches_come(std::size_t count) {
    return QTest::qWaitFor([&] { return module.sender->batches().size() >= count; }, kPatienceMs) &&
           module.sender->batches().size() == count;
  }

  // Reports the next batch and lets the link take the report.
  void report_next(std::size_t stored, std::optional<ServerProblem> failure = std::nullopt) {
    module.sender->report_next(stored, failure);
    QCoreApplication::processEvents();
  }

  FakeModule module;
  FakeOutbox outbox;
  std::unique_ptr<ServerLink> link;
};

}  // namespace

TEST_F(ServerLinkTest, SendsTheRoundsWaitingInTheOrderPlayedForTheSeatsChildren) {
  outbox.waiting = {numbered_record(1, "Anna"), numbered_record(2, "ben"),
                    numbered_record(3, "Anna (3a)")};
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(batches_come(1));

  const std::vector<ServerRound> batch = module.sender->batches()[0];
  EXPECT_EQ(ids_of(batch), ids_of(outbox.waiting));
  ASSERT_EQ(batch.size(), 3u);
  EXPECT_EQ(batch[1].class_name, "3a");
  EXPECT_EQ(batch[1].player, "Ben");
  EXPECT_EQ(batch[2].player, "Anna");
  EXPECT_EQ(batch[0].utc_offset_minutes, 120);
  EXPECT_EQ(batch[0].grade, "Note 1");
  EXPECT_EQ(module.connection, "service=denkfalke");
  // The children of the seat's class alone; the question's connection is closed again.
  EXPECT_EQ(link->children(), (std::vector<ServerPlayer>{{1, "3a", "Anna"}, {2, "3a", "Ben"}}));
  EXPECT_EQ(*module.readers_open, 0);

  report_next(3);
  EXPECT_TRUE(outbox.waiting.empty());
  EXPECT_FALSE(link->problem_sentence());
}

TEST_F(ServerLinkTest, TheWindowsSeeTheChildrenOfTheLoginsClassesAndGetReadersOfTheirOwn) {
  module.reader_setup.login_rights = {"seat_3a_teacher_3b", {"3a"}, {"3b"}};
  link = std::make_unique<ServerLink>(
      "service=denkfalke", [this] { return &module; }, outbox);
  EXPECT_EQ(link->open_reader(), nullptr);  // before the module is loaded
  int changes = 0;
  link->ChangedEvent.add([&] {
    ++changes;
    return false;
  });
  link->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return link->knows_children(); }, kPatienceMs));
  EXPECT_EQ(changes, 1);

  SchoolServer& school = *link;
  EXPECT_EQ(school.children(), (std::vector<ServerPlayer>{{1, "3a", "Anna"}, {2, "3a", "Ben"}}));
  EXPECT_EQ(school.visible_children(), module.reader_setup.children);
  EXPECT_EQ(school.teacher_classes(), std::vector<std::string>{"3b"});
  const std::unique_ptr<ServerReader> reader = school.open_reader();
  ASSERT_TRUE(reader);
  EXPECT_EQ(*module.readers_open, 1);
}

TEST_F(ServerLinkTest, OneBatchIsUnderWayAtATimeAndEachRoundIsSentOnce) {
  outbox.waiting = {numbered_record(1, "Anna")};
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(batches_come(1));
  outbox.waiting.push_back(numbered_record(2, "Ben"));

  // A round recorded, and the minute's tick, while the batch is under way send nothing more.
  link->round_recorded();
  ASSERT_TRUE(wtesting::tick(link->resend_timer()));
  EXPECT_EQ(module.sender->batches().size(), 1u);

  report_next(1);
  link->round_recorded();
  ASSERT_TRUE(batches_come(2));
  EXPECT_EQ(ids_of(module.sender->batches()[1]), ids_of({numbered_record(2, "Ben")}));
  report_next(1);
  link->round_recorded();
  EXPECT_EQ(module.sender->batches().size(), 2u);
  EXPECT_EQ(outbox.sent, ids_of({numbered_record(1, "Anna"), numbered_record(2, "Ben")}));
}

TEST_F(ServerLinkTest, AFailureKeepsTheRoundsNotStoredAndIsToldUntilTheNextSuccess) {
  outbox.waiting = {numbered_record(1, "Anna"), numbered_record(2, "Anna"),
                    numbered_record(3, "Anna")};
  ASSERT_NO_FATAL_FAILURE(start());
  int changes = 0;
  link->ChangedEvent.add([&] {
    ++changes;
    return false;
  });
  ASSERT_TRUE(batches_come(1));

  report_next(1, ServerProblem::unreachable);
  EXPECT_EQ(outbox.sent, ids_of({numbered_record(1, "Anna")}));
  EXPECT_EQ(link->problem_sentence(), std::string(problem_sentence(ServerProblem::unreachable)));
  EXPECT_EQ(changes, 1);

  // The minute's tick sends what is left, in order.
  ASSERT_TRUE(wtesting::tick(link->resend_timer()));
  ASSERT_TRUE(batches_come(2));
  EXPECT_EQ(ids_of(module.sender->batches()[1]),
            ids_of({numbered_record(2, "Anna"), numbered_record(3, "Anna")}));
  report_next(2);
  EXPECT_FALSE(link->problem_sentence());
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(outbox.waiting.empty());
}

TEST_F(ServerLinkTest, RoundsOfAPlayerTheClassDoesNotHaveWaitWithoutHoldingUpTheOthers) {
  // "Anna" is 3a's; "Dora" is a child of 3b, for which this seat does not play; two "Max" in the
  // seat's classes cannot be told apart.
  module.reader_setup.login_rights.seat_classes = {"3a", "4c"};
  module.reader_setup.children.push_back({4, "3a", "Max"});
  module.reader_setup.children.push_back({5, "4c", "Max"});
  outbox.waiting = {numbered_record(1, "Dora"), numbered_record(2, "Max")};
  for (int n = 3; n < 3 + ServerLink::kBatchRounds; ++n) {
    outbox.waiting.push_back(numbered_record(n, "Spieler 1"));
  }
  const std::vector<RoundRecord> unsendable = outbox.waiting;
  const std::vector<RoundRecord> sendable = {numbered_record(1000, "Anna"),
                                             numbered_record(1001, "Max (4c)")};
  outbox.waiting.insert(outbox.waiting.end(), sendable.begin(), sendable.end());
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(batches_come(1));
  const std::vector<ServerRound> batch = module.sender->batches()[0];
  EXPECT_EQ(ids_of(batch), ids_of(sendable));
  EXPECT_EQ(batch[1].class_name, "4c");

  report_next(2);
  EXPECT_EQ(ids_of(outbox.waiting), ids_of(unsendable));
  EXPECT_FALSE(link->problem());
}

TEST_F(ServerLinkTest, AFullBatchIsFollowedByTheNextAtOnce) {
  for (int n = 1; n <= ServerLink::kBatchRounds + 5; ++n) {
    outbox.waiting.push_back(numbered_record(n, "Ben"));
  }
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(batches_come(1));
  EXPECT_EQ(module.sender->batches()[0].size(), std::size_t{ServerLink::kBatchRounds});
  report_next(ServerLink::kBatchRounds);
  ASSERT_TRUE(batches_come(2));
  EXPECT_EQ(module.sender->batches()[1].size(), 5u);
  EXPECT_EQ(module.sender->batches()[1].front().figure, ServerLink::kBatchRounds + 1);
}

TEST_F(ServerLinkTest, AChildTheServerNoLongerHasIsAskedForAgainAndLeftWaiting) {
  outbox.waiting = {numbered_record(1, "Ben"), numbered_record(2, "Anna")};
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(batches_come(1));
  // Ben was removed on the server meanwhile.
  module.reader_setup.children = {{1, "3a", "Anna"}};
  report_next(0, ServerProblem::unknown_player);
  EXPECT_EQ(link->problem(), ServerProblem::unknown_player);

  ASSERT_TRUE(batches_come(2));
  EXPECT_EQ(ids_of(module.sender->batches()[1]), ids_of({numbered_record(2, "Anna")}));
  report_next(1);
  EXPECT_FALSE(link->problem());
  EXPECT_EQ(ids_of(outbox.waiting), ids_of({numbered_record(1, "Ben")}));
}

TEST_F(ServerLinkTest, TheChildrenAreAskedForAgainAtTheMinutesTickWhenTheServerDidNotAnswer) {
  module.reader_setup.failure = ServerProblem::login_refused;
  outbox.waiting = {numbered_record(1, "Anna")};
  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_EQ(link->problem_sentence(), std::string(problem_sentence(ServerProblem::login_refused)));
  EXPECT_FALSE(link->knows_children());
  EXPECT_TRUE(module.sender->batches().empty());

  module.reader_setup.failure.reset();
  ASSERT_TRUE(wtesting::tick(link->resend_timer()));
  ASSERT_TRUE(batches_come(1));
  EXPECT_TRUE(link->knows_children());
  EXPECT_FALSE(link->problem());
}

TEST_F(ServerLinkTest, AMissingModuleIsToldInItsSentenceAndNothingIsSent) {
  outbox.waiting = {numbered_record(1, "Anna")};
  link = std::make_unique<ServerLink>(
      "service=denkfalke", [] { return nullptr; }, outbox);
  link->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return link->problem().has_value(); }, kPatienceMs));
  EXPECT_EQ(link->problem_sentence(), std::string(problem_sentence(ServerProblem::module_missing)));
  EXPECT_FALSE(link->resend_timer().is_running());
  link->round_recorded();
  EXPECT_EQ(outbox.waiting.size(), 1u);
}

TEST_F(ServerLinkTest, ItsEndStopsTheSenderAndTakesNoReportPostedBefore) {
  outbox.waiting = {numbered_record(1, "Anna")};
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(batches_come(1));
  // Posted to the GUI thread, not yet taken.
  module.sender->report_next(1);

  link.reset();
  QCoreApplication::processEvents();
  EXPECT_TRUE(module.sender_stopped);
  EXPECT_TRUE(outbox.sent.empty());
  EXPECT_EQ(outbox.waiting.size(), 1u);
}

TEST_F(ServerLinkTest, ItsEndDoesNotWaitForAQuestionStuckWhereNoStopReaches) {
  const auto stuck = std::make_shared<Gate>();
  module.reader_setup.stuck = stuck;
  link = std::make_unique<ServerLink>(
      "service=denkfalke", [this] { return &module; }, outbox);
  link->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return stuck->has_waiter(); }, kPatienceMs));

  // Should the end wait for the question, a watchdog lets the question end after a while.
  std::promise<void> ended;
  bool waited_for_the_question = false;
  std::thread watchdog([&, end = ended.get_future()] {
    if (end.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
      waited_for_the_question = true;
      stuck->open();
    }
  });
  link.reset();
  ended.set_value();
  watchdog.join();
  EXPECT_FALSE(waited_for_the_question);
  // The question ends on its own once the lookup does, and tells nobody.
  stuck->open();
}
