// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the progress record shared by processes: two copies of the game recording at once,
// and a copy killed in the middle of recording.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include "history_store.h"
#include "history_test_support.h"

namespace {

using HistoryProcessesTest = HistoryTest;

// Reads exactly `size` bytes; false at the end of the pipe before that.
bool read_exactly(int descriptor, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(descriptor, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Records rounds first, first + 1, ... forever; after each round that the store says is
// written, reports its number on `report` and waits for a byte on `go_on` before the next.
[[noreturn]] void record_and_report(const fs::path& file, int first, int report, int go_on) {
  HistoryStore store(file, kMondayMorning);
  for (int n = first;; ++n) {
    if (store.record(numbered_round(n)) != RecordOutcome::written) continue;
    char go;
    if (::write(report, &n, sizeof n) != sizeof n || ::read(go_on, &go, 1) != 1) ::_exit(3);
  }
}

// Where in a child's recording the test kills it: right after a report, before the next round
// begins, or a while into the next round.
struct KillCase {
  int reports_before_kill;
  std::optional<std::chrono::microseconds> into_next_round;
};

}  // namespace

TEST_F(HistoryProcessesTest, TwoCopiesRecordingAtOnceEndWithEveryRound) {
  constexpr int kRounds = 1000;
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  const auto copy = [&](const std::string& player, int first) {
    return [&, player, first] {
      // Both wait until the test lets them go together, onto a file neither has begun.
      ::close(start[1]);
      char go;
      if (::read(start[0], &go, 1) < 0) return std::string("no start signal");
      HistoryStore store(file, kMondayMorning);
      for (int n = first; n < first + kRounds; ++n) store.record(numbered_round(n, player));
      for (int attempt = 0; attempt < 100 && store.kept_rounds() > 0; ++attempt) store.write_kept();
      return store.kept_rounds() == 0 ? std::string() : std::string("rounds left unwritten");
    };
  };
  ChildProcess anna(copy("Anna", 1));
  ChildProcess jan(copy("Jan", 10001));
  ::close(start[0]);
  ::close(start[1]);
  EXPECT_EQ(anna.finish().failures, "");
  EXPECT_EQ(jan.finish().failures, "");

  std::vector<int> figures = recorded_figures(file);
  std::sort(figures.begin(), figures.end());
  std::vector<int> expected;
  for (int n = 1; n <= kRounds; ++n) expected.push_back(n);
  for (int n = 10001; n < 10001 + kRounds; ++n) expected.push_back(n);
  EXPECT_EQ(count_rows(file), 2 * kRounds);
  EXPECT_TRUE(figures == expected);
  EXPECT_EQ(count_rows(file, "players"), 3);
  EXPECT_EQ(integrity_check(file), "ok");
}

TEST_F(HistoryProcessesTest, ACopyKilledWhileRecordingLosesNoRoundItReportedWritten) {
  using std::chrono::microseconds;
  // Each child goes on with the file the one before left.
  const KillCase cases[] = {
      {41, std::nullopt},       {97, microseconds(0)},    {23, std::nullopt},
      {151, microseconds(300)}, {60, microseconds(2000)}, {75, microseconds(5000)},
  };
  int last_reported = 0;
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.reports_before_kill);
    int report[2];
    int go_on[2];
    ASSERT_EQ(::pipe(report), 0);
    ASSERT_EQ(::pipe(go_on), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      ::close(go_on[1]);
      record_and_report(file, last_reported + 1, report[1], go_on[0]);
    }
    ::close(report[1]);
    ::close(go_on[0]);
    for (int reports = 1; reports <= c.reports_before_kill; ++reports) {
      ASSERT_TRUE(read_exactly(report[0], &last_reported, sizeof last_reported));
      if (reports < c.reports_before_kill || c.into_next_round) {
        ASSERT_EQ(::write(go_on[1], "g", 1), 1);
      }
    }
    // The pause only moves where the kill lands; what is checked holds wherever that is.
    if (c.into_next_round) std::this_thread::sleep_for(*c.into_next_round);
    ::kill(child, SIGKILL);
    // A round reported after the last one read still counts.
    for (int n; read_exactly(report[0], &n, sizeof n);) last_reported = n;
    ::close(report[0]);
    ::close(go_on[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_EQ(integrity_check(file), "ok");
    const std::vector<int> figures = recorded_figures(file);
    // Every reported round, in order and once; at most the round being written beyond them.
    ASSERT_GE(figures.size(), static_cast<std::size_t>(last_reported));
    ASSERT_LE(figures.size(), static_cast<std::size_t>(last_reported) + 1);
    for (int n = 1; n <= last_reported; ++n) ASSERT_EQ(figures[n - 1], n);
    last_reported = static_cast<int>(figures.size());
  }
  HistoryStore store(file, kMondayMorning);
  EXPECT_TRUE(store.problems().empty());
}
