// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the progress record shared by processes: two copies of the game recording at once,
// and a copy killed in the middle of recording.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

// Records rounds first, first + 1, ... for `player` until `last` (or forever), and reports the
// number of each round once the store says it is written.
void record_and_report(const fs::path& file, const std::string& player, int first, int last,
                       int report) {
  HistoryStore store(file, kMondayMorning);
  for (int n = first; n <= last; ++n) {
    if (store.record(numbered_round(n, player)) != RecordOutcome::written) continue;
    if (report >= 0 && ::write(report, &n, sizeof n) != sizeof n) ::_exit(3);
  }
}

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
      (void)::read(start[0], &go, 1);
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
  // Killed after different numbers of rounds, each time continuing on the file the last left.
  int last_reported = 0;
  for (const int reports_before_kill : {40, 97, 151}) {
    SCOPED_TRACE(reports_before_kill);
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      record_and_report(file, "Spieler 1", last_reported + 1, INT32_MAX, report[1]);
      ::_exit(0);
    }
    ::close(report[1]);
    for (int reports = 0; reports < reports_before_kill; ++reports) {
      ASSERT_TRUE(read_exactly(report[0], &last_reported, sizeof last_reported));
    }
    ::kill(child, SIGKILL);
    // What the child reported before it died still counts.
    for (int n; read_exactly(report[0], &n, sizeof n);) last_reported = n;
    ::close(report[0]);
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
