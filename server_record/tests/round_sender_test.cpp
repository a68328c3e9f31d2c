// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the round sender against a real server: order, rounds sent twice, two seats at
// once, the server stopped in the middle, a seat killed while sending, refused rounds, and a
// stop while a send hangs.
#include "round_sender.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <future>
#include <mutex>
#include <set>

#include "server_test_support.h"
#include "silent_server.h"

namespace {

using namespace std::chrono_literals;
using RoundSenderTest = ClassroomTest;

// Generous for a loaded machine; a working sender needs a fraction of it.
constexpr auto kReportWait = 60s;

// The reports a sender gave, collected from its worker thread.
class ReportLog {
 public:
  SendReportHandler handler() {
    return [this](SendReport report) {
      std::lock_guard lock(mutex_);
      reports_.push_back(std::move(report));
      changed_.notify_all();
    };
  }

  // Waits for `count` reports in all; the reports so far.
  std::vector<SendReport> wait_for(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kReportWait, [&] { return reports_.size() >= count; });
    return reports_;
  }

  std::size_t count() {
    std::lock_guard lock(mutex_);
    return reports_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<SendReport> reports_;
};

std::vector<std::string> ids_of(const std::vector<ServerRound>& rounds) {
  std::vector<std::string> ids;
  for (const ServerRound& round : rounds) ids.push_back(round.id);
  return ids;
}

std::vector<int> series(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// Hands the rounds over in batches of `size` and waits for every batch's report; "" when all
// were stored, else the first problem met. For a child process, which reports by its status.
std::string send_all(const std::string& connection, const std::vector<ServerRound>& rounds,
                     std::size_t size, const std::function<void(std::size_t)>& on_report = {}) {
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t reports = 0;
  std::string problem;
  PgRoundSender sender(connection, [&](SendReport report) {
    std::lock_guard lock(mutex);
    if (report.failure && problem.empty()) problem = report.failure->message;
    ++reports;
    if (on_report) on_report(reports);
    changed.notify_all();
  });
  std::size_t batches = 0;
  for (std::size_t first = 0; first < rounds.size(); first += size, ++batches) {
    sender.send(
        {rounds.begin() + static_cast<std::ptrdiff_t>(first),
         rounds.begin() + static_cast<std::ptrdiff_t>(std::min(first + size, rounds.size()))});
  }
  std::unique_lock lock(mutex);
  if (!changed.wait_for(lock, kReportWait, [&] { return reports == batches; })) return "no report";
  return problem;
}

// The figures the rounds sent by a login arrived with, in their order.
std::vector<int> figures_sent_by(SqlClient& admin, std::string_view seat) {
  std::vector<int> figures;
  for (const std::string& figure :
       admin
           .run("SELECT figure FROM denkfalke.played_rounds WHERE seat = $1 ORDER BY row_id",
                {std::string(seat)})
           .column()) {
    figures.push_back(std::stoi(figure));
  }
  return figures;
}

std::string count_of(SqlClient& admin, std::string_view what = "*") {
  return admin.value("SELECT count(" + std::string(what) + ") FROM denkfalke.played_rounds");
}

}  // namespace

TEST_F(RoundSenderTest, SendsAThousandRoundsInOrder) {
  const std::vector<ServerRound> rounds = numbered_rounds(1, 1000);
  ReportLog log;
  PgRoundSender sender(connection(kSeat3a), log.handler());
  std::size_t first = 0;
  for (std::size_t size : {1, 99, 400, 500}) {
    sender.send({rounds.begin() + first, rounds.begin() + first + size});
    first += size;
  }
  const std::vector<SendReport> reports = log.wait_for(4);
  ASSERT_EQ(reports.size(), 4u);
  std::vector<std::string> stored;
  for (const SendReport& report : reports) {
    EXPECT_FALSE(report.failure);
    EXPECT_TRUE(report.unsent.empty());
    stored.insert(stored.end(), report.stored.begin(), report.stored.end());
  }
  EXPECT_EQ(stored, ids_of(rounds));
  SqlClient admin = this->admin();
  EXPECT_EQ(stored_figures(admin), series(1, 1000));
  // Every figure of the rounds arrives as it was sent.
  EXPECT_EQ(admin.value("SELECT count(*) FROM denkfalke.played_rounds WHERE seat = 'seat_3a'"
                        " AND grade = 'Note 2' AND duration_seconds = figure"
                        " AND exercise = 'Zahlenstraße 1' AND utc_offset_minutes = 120"
                        " AND played_at = to_timestamp(1717394400 + figure)"),
            "1000");
}

TEST_F(RoundSenderTest, ABatchSentTwiceIsStoredOnce) {
  const std::vector<ServerRound> rounds = numbered_rounds(1, 50);
  ReportLog log;
  PgRoundSender sender(connection(kSeat3a), log.handler());
  sender.send(rounds);
  sender.send(rounds);
  const std::vector<SendReport> reports = log.wait_for(2);
  ASSERT_EQ(reports.size(), 2u);
  for (const SendReport& report : reports) {
    EXPECT_EQ(report.stored, ids_of(rounds));
    EXPECT_FALSE(report.failure);
  }
  SqlClient admin = this->admin();
  EXPECT_EQ(stored_figures(admin), series(1, 50));
}

TEST_F(RoundSenderTest, ARefusedRoundStopsItsBatchAfterTheRoundsBeforeIt) {
  struct Case {
    std::string_view what;
    std::size_t refused_at;
    std::function<void(ServerRound&)> spoil;
    ServerProblem problem;
  };
  const Case cases[] = {
      {"a child the class does not have", 5, [](ServerRound& r) { r.player = "Zoe"; },
       ServerProblem::unknown_player},
      {"a child of another class", 5,
       [](ServerRound& r) {
         r.class_name = "3b";
         r.player = "Dora";
       },
       ServerProblem::not_allowed},
      {"a negative figure", 0, [](ServerRound& r) { r.figure = -1; }, ServerProblem::other},
      {"the last of 250", 249, [](ServerRound& r) { r.id = "not a uuid"; }, ServerProblem::other},
  };
  SqlClient admin = this->admin();
  int first = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ServerRound> batch = numbered_rounds(first, c.refused_at == 249 ? 250 : 10);
    first += 1000;
    c.spoil(batch[c.refused_at]);
    const std::vector<std::string> ids = ids_of(batch);
    ReportLog log;
    PgRoundSender sender(connection(kSeat3a), log.handler());
    sender.send(batch);
    const std::vector<SendReport> reports = log.wait_for(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].stored, std::vector(ids.begin(), ids.begin() + c.refused_at));
    EXPECT_EQ(reports[0].unsent, std::vector(ids.begin() + c.refused_at, ids.end()));
    ASSERT_TRUE(reports[0].failure);
    EXPECT_EQ(reports[0].failure->problem, c.problem) << reports[0].failure->message;
  }
  EXPECT_EQ(count_of(admin), std::to_string(5 + 5 + 0 + 249));
}

TEST_F(RoundSenderTest, TwoSeatsOfAClassSendingAtOnceStoreEveryRoundOnce) {
  constexpr int kRounds = 1000;
  const auto seat = [&](std::string_view login, std::string player, int first) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      const std::string problem =
          send_all(connection(login), numbered_rounds(first, kRounds, player), 20);
      if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
      ::_exit(problem.empty() ? 0 : 1);
    }
    return child;
  };
  const pid_t anna = seat(kSeat3a, "Anna", 1);
  const pid_t ben = seat(kOtherSeat3a, "Ben", 10001);
  ASSERT_GT(anna, 0);
  ASSERT_GT(ben, 0);
  for (pid_t child : {anna, ben}) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  SqlClient admin = this->admin();
  EXPECT_EQ(count_of(admin), "2000");
  EXPECT_EQ(count_of(admin, "DISTINCT round_id"), "2000");
  EXPECT_EQ(figures_sent_by(admin, kSeat3a), series(1, kRounds));
  EXPECT_EQ(figures_sent_by(admin, kOtherSeat3a), series(10001, 10000 + kRounds));
}

TEST_F(RoundSenderTest, RoundsHandedOverWhileTheServerIsDownAreSentOnceItRuns) {
  ReportLog log;
  PgRoundSender sender(connection(kSeat3a), log.handler());
  sender.send(numbered_rounds(1, 100));
  ASSERT_EQ(log.wait_for(1).size(), 1u);

  server().stop();
  sender.send(numbered_rounds(101, 100));
  sender.send(numbered_rounds(201, 100));
  const std::vector<SendReport> while_down = log.wait_for(3);
  ASSERT_EQ(while_down.size(), 3u);
  for (std::size_t i : {1, 2}) {
    EXPECT_TRUE(while_down[i].stored.empty());
    EXPECT_EQ(while_down[i].unsent.size(), 100u);
    ASSERT_TRUE(while_down[i].failure);
    EXPECT_EQ(while_down[i].failure->problem, ServerProblem::unreachable);
  }

  // The rounds still unsent are handed over again, in order, once the server is back.
  server().start();
  sender.send(numbered_rounds(101, 200));
  const std::vector<SendReport> after = log.wait_for(4);
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[3].stored.size(), 200u);
  EXPECT_FALSE(after[3].failure);

  // A restart between two batches goes unnoticed.
  server().stop();
  server().start();
  sender.send(numbered_rounds(301, 10));
  const std::vector<SendReport> after_restart = log.wait_for(5);
  ASSERT_EQ(after_restart.size(), 5u);
  EXPECT_FALSE(after_restart[4].failure) << after_restart[4].failure->message;

  SqlClient admin = this->admin();
  EXPECT_EQ(stored_figures(admin), series(1, 310));
}

TEST_F(RoundSenderTest, ASeatKilledWhileSendingLosesAndDoublesNothingOnceItSendsAgain) {
  const std::vector<ServerRound> rounds = numbered_rounds(1, 1000);
  for (int reports_before_kill : {1, 40}) {
    SCOPED_TRACE(reports_before_kill);
    const std::string classroom = another_classroom();
    int reported[2];
    ASSERT_EQ(::pipe(reported), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(reported[0]);
      send_all(connection(kSeat3a, classroom), rounds, 10, [&](std::size_t) {
        [[maybe_unused]] const ssize_t written = ::write(reported[1], "r", 1);
      });
      ::_exit(0);
    }
    ::close(reported[1]);
    char report;
    for (int seen = 0; seen < reports_before_kill;) {
      const ssize_t n = ::read(reported[0], &report, 1);
      if (n < 0 && errno == EINTR) continue;
      ASSERT_EQ(n, 1);
      ++seen;
    }
    // The next batch is on its way when the seat is killed.
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(reported[0]);
    SqlClient admin(connection(kTestAdmin, classroom));
    const int stored_before = std::stoi(count_of(admin));
    EXPECT_GE(stored_before, reports_before_kill * 10);
    EXPECT_LT(stored_before, 1000);

    // Started again, the seat sends every round it was not told was stored: here, all.
    EXPECT_EQ(send_all(connection(kSeat3a, classroom), rounds, 100), "");
    EXPECT_EQ(stored_figures(admin), series(1, 1000));
  }
}

TEST_F(RoundSenderTest, StoppingAbandonsASendThatHangsAndReportsNothingMore) {
  SilentServer silent;
  ReportLog log;
  // A connection timeout far beyond the test's waits: only the stop can end the send.
  auto sender = std::make_unique<PgRoundSender>(
      "host=127.0.0.1 port=" + std::to_string(silent.port()) + " user=seat_3a sslmode=disable",
      log.handler(), PgTimeouts{.connect = 600s});
  sender->send(numbered_rounds(1, 5));
  ASSERT_TRUE(silent.accept_within(std::chrono::milliseconds(kReportWait)));
  auto ended = std::async(std::launch::async, [&] { sender.reset(); });
  EXPECT_EQ(ended.wait_for(kReportWait), std::future_status::ready);
  ended.wait();
  // The worker let go of its connection, rather than being left waiting on it.
  EXPECT_TRUE(silent.closed_by_client_within(kReportWait));
  EXPECT_EQ(log.count(), 0u);
}

TEST_F(RoundSenderTest, BatchesWaitingBehindAServerThatDoesNotAnswerFailWithoutAnotherTry) {
  SilentServer silent;
  ReportLog log;
  PgRoundSender sender(
      "host=127.0.0.1 port=" + std::to_string(silent.port()) + " user=seat_3a sslmode=disable",
      log.handler(), {.connect = 300ms});
  for (int first : {1, 11, 21}) sender.send(numbered_rounds(first, 10));
  const std::vector<SendReport> reports = log.wait_for(3);
  ASSERT_EQ(reports.size(), 3u);
  for (const SendReport& report : reports) {
    EXPECT_EQ(report.unsent.size(), 10u);
    ASSERT_TRUE(report.failure);
    EXPECT_EQ(report.failure->problem, ServerProblem::unreachable);
  }
  EXPECT_EQ(silent.accept_all(), 1);
}
