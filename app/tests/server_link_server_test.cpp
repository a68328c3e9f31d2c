// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the link to the school server with a server of their own and the module as the game
// loads it: the rounds arrive in the order played and each once, also when the server was away
// for a while; a refused login is told in its sentence and keeps the rounds.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "fake_server_module.h"
#include "problem_sentence.h"
#include "server_link.h"
#include "server_test_support.h"
#include "wtesting.h"

namespace {

constexpr int kPatienceMs = 30000;

class ServerLinkServerTest : public ClassroomTest {
 protected:
  // Starts a link of the seat of 3a, connecting with `connection`.
  void start(std::string seat_connection) {
    link = started_link(std::move(seat_connection), installed_server_module(), outbox, kPatienceMs);
    ASSERT_TRUE(link);
  }

  // Whether the link comes to send every round waiting.
  bool all_sent() {
    return QTest::qWaitFor([&] { return outbox.waiting.empty(); }, kPatienceMs);
  }

  // The figures of the rounds on the server, in the order they arrived.
  std::vector<int> figures_on_server() {
    SqlClient admin_client = admin();
    return stored_figures(admin_client);
  }

  FakeOutbox outbox;
  std::unique_ptr<ServerLink> link;
};

}  // namespace

TEST_F(ServerLinkServerTest, TheRoundsArriveInTheOrderPlayedForTheirChildren) {
  outbox.waiting = {numbered_record(1, "Anna"), numbered_record(2, "Ben (3a)"),
                    numbered_record(3, "clara")};
  ASSERT_NO_FATAL_FAILURE(start(connection(kSeat3a)));
  ASSERT_TRUE(all_sent());

  SqlClient teacher = client(kTeacher3a);
  EXPECT_EQ(teacher.run("SELECT player FROM denkfalke.rounds ORDER BY played_at").column(),
            (std::vector<std::string>{"Anna", "Ben", "Clara"}));
  EXPECT_EQ(figures_on_server(), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(link->problem());
}

TEST_F(ServerLinkServerTest, RoundsPlayedWhileTheServerWasAwayArriveOnceItIsBackInOrderAndOnce) {
  outbox.waiting = {numbered_record(1, "Anna")};
  ASSERT_NO_FATAL_FAILURE(start(connection(kSeat3a)));
  ASSERT_TRUE(all_sent());

  server().stop();
  outbox.waiting = {numbered_record(2, "Ben"), numbered_record(3, "Anna")};
  link->round_recorded();
  EXPECT_TRUE(QTest::qWaitFor([&] { return link->problem().has_value(); }, kPatienceMs));
  EXPECT_EQ(link->problem_sentence(), std::string(problem_sentence(ServerProblem::unreachable)));
  EXPECT_EQ(outbox.waiting.size(), 2u);

  server().start();
  outbox.waiting.push_back(numbered_record(4, "Clara"));
  ASSERT_TRUE(wtesting::tick(link->resend_timer()));
  ASSERT_TRUE(all_sent());
  EXPECT_FALSE(link->problem());
  EXPECT_EQ(figures_on_server(), (std::vector<int>{1, 2, 3, 4}));

  // Sent once more, say after an end before the outbox was told: still stored once.
  outbox.waiting = {numbered_record(3, "Anna")};
  link->round_recorded();
  ASSERT_TRUE(all_sent());
  EXPECT_EQ(figures_on_server(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ServerLinkServerTest, AWrongPasswordIsToldInItsSentenceAndTheRoundsWait) {
  outbox.waiting = {numbered_record(1, "Anna")};
  ASSERT_NO_FATAL_FAILURE(start(server().tcp_connection(kSeat3a, "falsch", database)));
  EXPECT_EQ(link->problem_sentence(), std::string(problem_sentence(ServerProblem::login_refused)));
  EXPECT_EQ(outbox.waiting.size(), 1u);
  EXPECT_TRUE(figures_on_server().empty());
}
