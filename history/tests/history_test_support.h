// SPDX-License-Identifier: GPL-3.0-or-later
// What the progress record's tests share: a fresh folder per test, sample rounds, looks into
// the file past the store, and test bodies run in a child process.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "round_record.h"

namespace fs = std::filesystem;

// 2024-06-03T08:00:00+02:00, a Monday morning in Berlin's summer.
inline constexpr LocalTime kMondayMorning{1717394400, 120};

// A test with a folder of its own, `directory`, and the file `file` in it.
class HistoryTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  fs::path directory;
  fs::path file;
};

// Makes a folder the working directory for as long as it lives, to catch what is written there.
class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const fs::path& directory);
  ~ScopedWorkingDirectory();
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

 private:
  fs::path previous_;
};

// The names in a folder, sorted.
std::vector<std::string> names_in(const fs::path& directory);

// Rounds of each family, as their windows would record them, each with an id of its own.
RoundRecord path_round(LocalTime played_at, std::string player, int seconds,
                       std::string exercise = "Zahlenstraße 1");
RoundRecord arithmetic_round(LocalTime played_at, std::string player, int points,
                             std::string exercise = "Rechenübung 1");
RoundRecord memory_round(LocalTime played_at, std::string player, int failed_attempts,
                         std::string exercise = "Memory 1");
RoundRecord words_round(LocalTime played_at, std::string player, int right, int wrong, int shown,
                        std::string exercise = "Merkfähigkeitsübung 1");

// Round `n` of a numbered series: a path round of n seconds played n seconds after Monday
// morning, so that a round found in the file tells which one it is.
RoundRecord numbered_round(int n, std::string player = "Spieler 1");

// A new id for a test's round, unlike every other a test makes: "00000000-0000-4000-8000-"
// followed by the process's number and a count.
std::string test_round_id();

// The rounds without their ids: for comparing rounds read back with rounds made where no id was
// given.
std::vector<RoundRecord> without_ids(std::vector<RoundRecord> rounds);

// `seconds` later than `time`, at the same offset.
LocalTime later(LocalTime time, std::int64_t seconds);

// Looks into the file with a connection of its own: the rows of a table, the result of
// SQLite's integrity check ("ok" when sound), the schema version, the journal mode, and the
// figures of the rounds in the order recorded.
std::int64_t count_rows(const fs::path& file, std::string_view table = "rounds");
std::string integrity_check(const fs::path& file);
std::int64_t user_version(const fs::path& file);
std::string journal_mode(const fs::path& file);
std::vector<int> recorded_figures(const fs::path& file);

// The rows of a query, each as its columns' texts separated by "|", NULL as "-".
std::vector<std::string> query_rows(const fs::path& file, const std::string& sql);

// Runs SQL on the file with a connection of the test's own; "" when it worked, else SQLite's
// message.
std::string execute_sql(const fs::path& file, const std::string& sql);

std::string file_bytes(const fs::path& file);
void put_bytes(const fs::path& file, std::string_view bytes);

// Another copy of the game, or another program, in the middle of writing: a connection of its
// own holding a write transaction (begun by `begin`) until it is let go.
class OtherWriter {
 public:
  explicit OtherWriter(const fs::path& file, const char* begin = "BEGIN IMMEDIATE");
  ~OtherWriter();
  OtherWriter(const OtherWriter&) = delete;
  OtherWriter& operator=(const OtherWriter&) = delete;

  bool began() const { return began_; }
  void let_go();

 private:
  sqlite3* connection_ = nullptr;
  bool began_ = false;
};

// Another copy of the game writing in the middle of a read: once armed, `write` runs at the start
// of every SELECT on the first connection to a file opened while this lives, so that a read of
// several statements meets a write between any two of them.
class WriteDuringRead {
 public:
  explicit WriteDuringRead(std::function<void()> write);
  ~WriteDuringRead();
  WriteDuringRead(const WriteDuringRead&) = delete;
  WriteDuringRead& operator=(const WriteDuringRead&) = delete;

  // From now on each SELECT meets a write.
  void arm() { armed_ = true; }
  // How many writes were made.
  int writes() const { return writes_; }

 private:
  static int watch(sqlite3* connection, const char** error, const sqlite3_api_routines* routines);
  static int on_statement(unsigned kind, void* context, void* statement, void* sql);

  std::function<void()> write_;
  sqlite3* watched_ = nullptr;
  bool armed_ = false;
  int writes_ = 0;
};

// A body run in a forked child returns what went wrong, or "" when all was well; one that
// cannot run here returns kChildSkip followed by the reason.
inline constexpr std::string_view kChildSkip = "skip: ";

struct ChildOutcome {
  bool skipped = false;
  std::string failures;  // "" when the body passed
};

// A child process running a body; a child that dies is a failure.
class ChildProcess {
 public:
  // Starts `body` in a child process.
  explicit ChildProcess(const std::function<std::string()>& body);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Waits for a child not yet finished.
  ~ChildProcess();

  // Waits for the child to end and tells what its body reported.
  ChildOutcome finish();

 private:
  pid_t child_ = -1;
  int report_ = -1;
  std::string start_failure_;
};

// Runs `body` in a child process and waits for it.
ChildOutcome run_in_child(const std::function<std::string()>& body);

// Collects the failed expectations of a child's body.
class ChildChecks {
 public:
  void expect(bool holds, std::string_view what);
  std::string failures() const { return failures_; }

 private:
  std::string failures_;
};

// In a child: when running as root, whom permissions do not bind, gives `directory` to the
// user "nobody" and becomes that user. "" when done, else the reason it could not be.
std::string drop_root_privileges(const fs::path& directory);

// In a child: mounts a tmpfs of `bytes` on `directory`, visible to this process alone.
// "" when done, else the reason it could not be.
std::string mount_small_tmpfs(const fs::path& directory, std::size_t bytes);
