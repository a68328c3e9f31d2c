// SPDX-License-Identifier: GPL-3.0-or-later
// The progress record's test support.
#include "history_test_support.h"

#include <grp.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "printf_text.h"

namespace {

// The user and group id that drop_root_privileges gives the test folder to and then takes on.
constexpr uid_t kNobody = 65534;

// A connection of the test's own, closed when it goes out of scope.
class RawConnection {
 public:
  // Makes the file only when asked to: a look into a missing file finds nothing.
  explicit RawConnection(const fs::path& file, bool create = false) {
    // Without SQLITE_OPEN_CREATE, opening a path that does not exist fails instead of making an
    // empty database, so the look-up helpers leave a missing file missing.
    sqlite3_open_v2(file.c_str(), &connection_,
                    SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), nullptr);
  }
  ~RawConnection() { sqlite3_close_v2(connection_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  std::string execute(const std::string& sql) {
    char* message = nullptr;
    // sqlite3_exec runs every statement in sql in turn and stops at the first that fails; "" means
    // all of them ran.
    if (sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return "";
    // SQLite's message is copied before it is freed, and "error" stands in when SQLite gave none.
    std::string error = message ? message : "error";
    sqlite3_free(message);
    return error;
  }

  // Each row's first column as text.
  std::vector<std::string> column(const std::string& sql) { return rows(sql, 1); }

  // Each row as text, its first `columns` columns (all when -1) separated by "|"; NULL is "-".
  std::vector<std::string> rows(const std::string& sql, int columns = -1) {
    std::vector<std::string> values;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      // A statement that cannot be prepared comes back as one "error: ..." row, so a caller
      // comparing rows sees the message rather than an empty result.
      return {"error: " + std::string(sqlite3_errmsg(connection_))};
    }
    // column() passes 1, so "SELECT id, figure FROM rounds" gives only the ids there, while
    // query_rows passes -1 and gets both columns.
    const int shown = columns < 0 ? sqlite3_column_count(statement) : columns;
    // Stepping stops at the first result that is not a row, so an error while stepping ends the
    // rows the same way SQLITE_DONE does.
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::string row;
      for (int column = 0; column < shown; ++column) {
        if (column > 0) row += "|";
        const auto* text = sqlite3_column_text(statement, column);
        // sqlite3_column_text turns numbers into text and gives null for SQL NULL, so a row (5,
        // NULL, 'x') becomes "5|-|x".
        row += text ? reinterpret_cast<const char*>(text) : "-";
      }
      values.push_back(row);
    }
    sqlite3_finalize(statement);
    return values;
  }

 private:
  sqlite3* connection_ = nullptr;
};

std::string error_text(std::string_view what) {
  // errno is read here, so this must be called straight after the failing system call, before
  // anything else can change errno.
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

void HistoryTest::SetUp() {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  // Suite name, test name and process id keep concurrently running tests and test binaries apart,
  // e.g. history_OutboxTest_WorksWhileAnotherCopyHoldsTheFile_4242.
  directory = fs::temp_directory_path() / ("history_" + std::string(test->test_suite_name()) + "_" +
                                           test->name() + "_" + std::to_string(::getpid()));
  // Whatever already sits at that path is removed, so each test starts from an empty folder.
  fs::remove_all(directory);
  fs::create_directories(directory);
  // Only the path is set; the file comes into being when a test opens it.
  file = directory / "history.sqlite";
}

void HistoryTest::TearDown() {
  std::error_code ignored;
  // A test may take rights away from the folder; giving the owner all rights back first lets
  // remove_all delete what is inside, and both calls ignore errors so teardown never throws.
  fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(directory, ignored);
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const fs::path& directory)
    : previous_(fs::current_path()) {
  fs::current_path(directory);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing if the old directory has gone.
  fs::current_path(previous_, ignored);
}

std::vector<std::string> names_in(const fs::path& directory) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives no set order, so sorting lets a test compare the names with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

std::string test_round_id() {
  // A forked child goes on counting where its parent was: the process's number tells them apart.
  static unsigned made = 0;
  // Both parts are masked to 24 bits and printed as six hex digits, so process 0x1234's third id
  // is "00000000-0000-4000-8000-001234000003".
  return printf_text("00000000-0000-4000-8000-%06x%06x",
                     static_cast<unsigned>(::getpid()) & 0xffffff, ++made & 0xffffff);
}

std::vector<RoundRecord> without_ids(std::vector<RoundRecord> rounds) {
  for (RoundRecord& round : rounds) round.round_id.clear();
  return rounds;
}

RoundRecord path_round(LocalTime played_at, std::string player, int seconds, std::string exercise) {
  // Fields are filled by position; the scored families leave the tally empty and put a fixed text
  // after it, while words_round fills the tally and leaves that text empty.
  return {played_at,    std::move(player), std::move(exercise), seconds,
          std::nullopt, "Note 3",          std::nullopt,        test_round_id()};
}

RoundRecord arithmetic_round(LocalTime played_at, std::string player, int points,
                             std::string exercise) {
  return {played_at,    std::move(player), std::move(exercise), points,
          std::nullopt, "Note 2  gut",     std::nullopt,        test_round_id()};
}

RoundRecord memory_round(LocalTime played_at, std::string player, int failed_attempts,
                         std::string exercise) {
  return {played_at,    std::move(player), std::move(exercise), failed_attempts,
          std::nullopt, "Note 1",          std::nullopt,        test_round_id()};
}

RoundRecord words_round(LocalTime played_at, std::string player, int right, int wrong, int shown,
                        std::string exercise) {
  return {played_at,    std::move(player), std::move(exercise), right, WordTally{wrong, shown},
          std::nullopt, std::nullopt,      test_round_id()};
}

RoundRecord numbered_round(int n, std::string player) {
  // n is both the offset and the figure: round 5 is played 5 s after kMondayMorning with figure 5.
  return path_round(later(kMondayMorning, n), std::move(player), n);
}

LocalTime later(LocalTime time, std::int64_t seconds) {
  // Only the instant moves; the offset is kept even if the new time falls on the other side of a
  // daylight saving change.
  return {time.utc_seconds + seconds, time.utc_offset_minutes};
}

std::int64_t count_rows(const fs::path& file, std::string_view table) {
  // The table name is pasted into the SQL as it is, so it must be a plain table name.
  const auto values = RawConnection(file).column("SELECT COUNT(*) FROM " + std::string(table));
  // A prepare error arrives as one "error: ..." row, which atoll reads as 0; -1 appears only when
  // there is not exactly one row.
  return values.size() == 1 ? std::atoll(values[0].c_str()) : -1;
}

std::string integrity_check(const fs::path& file) {
  std::string result;
  // The check may return several lines of problems; they are joined without separators, so a sound
  // file gives exactly "ok".
  for (const std::string& line : RawConnection(file).column("PRAGMA integrity_check")) {
    result += line;
  }
  return result;
}

std::int64_t user_version(const fs::path& file) {
  const auto values = RawConnection(file).column("PRAGMA user_version");
  return values.size() == 1 ? std::atoll(values[0].c_str()) : -1;
}

std::string journal_mode(const fs::path& file) {
  const auto values = RawConnection(file).column("PRAGMA journal_mode");
  return values.size() == 1 ? values[0] : "";
}

std::vector<std::string> query_rows(const fs::path& file, const std::string& sql) {
  return RawConnection(file).rows(sql);
}

std::string execute_sql(const fs::path& file, const std::string& sql) {
  // This is the only helper that opens with create, so running SQL on a missing path makes the
  // file.
  return RawConnection(file, true).execute(sql);
}

std::vector<int> recorded_figures(const fs::path& file) {
  std::vector<int> figures;
  for (const std::string& value :
       RawConnection(file).column("SELECT figure FROM rounds ORDER BY id")) {
    // A NULL figure arrives as "-", which atoi reads as 0.
    figures.push_back(std::atoi(value.c_str()));
  }
  return figures;
}

std::string file_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void put_bytes(const fs::path& file, std::string_view bytes) {
  // The temporary stream closes at the end of this statement, so the file holds exactly these
  // bytes before the next line runs.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

OtherWriter::OtherWriter(const fs::path& file, const char* begin) {
  sqlite3_open_v2(file.c_str(), &connection_, SQLITE_OPEN_READWRITE, nullptr);
  // With BEGIN IMMEDIATE the write lock is taken at once; if someone else already holds it, began_
  // stays false and nothing is held.
  began_ = sqlite3_exec(connection_, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
}

OtherWriter::~OtherWriter() {
  sqlite3_close_v2(connection_);
}

void OtherWriter::let_go() {
  // The rollback ends the transaction and frees the lock, while the connection stays open until
  // destruction.
  sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
}

namespace {
// sqlite3_auto_extension passes no user data, so watch finds its object here; a second live
// instance would replace the first.
WriteDuringRead* active_write_during_read = nullptr;
}  // namespace

WriteDuringRead::WriteDuringRead(std::function<void()> write) : write_(std::move(write)) {
  active_write_during_read = this;
  // From here on, SQLite calls watch for every connection opened in this process.
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(&WriteDuringRead::watch));
}

WriteDuringRead::~WriteDuringRead() {
  sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&WriteDuringRead::watch));
  active_write_during_read = nullptr;
}

int WriteDuringRead::watch(sqlite3* connection, const char** /*error*/,
                           const sqlite3_api_routines* /*routines*/) {
  WriteDuringRead* self = active_write_during_read;
  // Only the first connection gets the trace, so statements on later connections, such as one the
  // write itself may open, set off no further writes.
  if (self == nullptr || self->watched_ != nullptr) return SQLITE_OK;
  self->watched_ = connection;
  // SQLITE_TRACE_STMT fires as each statement starts to run, with its SQL text as the last
  // argument.
  sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, &WriteDuringRead::on_statement, self);
  return SQLITE_OK;
}

int WriteDuringRead::on_statement(unsigned /*kind*/, void* context, void* /*statement*/,
                                  void* sql) {
  auto* self = static_cast<WriteDuringRead*>(context);
  const std::string_view text = static_cast<const char*>(sql);
  // The match is case-sensitive and anchored at the start, so "select" or SQL with leading spaces
  // sets off no write.
  if (!self->armed_ || !text.starts_with("SELECT")) return 0;
  ++self->writes_;
  // The write runs inside the trace callback, before the SELECT has read anything.
  self->write_();
  return 0;
}

ChildProcess::ChildProcess(const std::function<std::string()>& body) {
  int report[2];
  if (::pipe(report) != 0) {
    start_failure_ = error_text("pipe");
    return;
  }
  // Flushing stdio before fork keeps buffered output from being written twice, once by each
  // process.
  std::fflush(nullptr);
  child_ = ::fork();
  if (child_ < 0) {
    start_failure_ = error_text("fork");
    ::close(report[0]);
    ::close(report[1]);
    return;
  }
  if (child_ == 0) {
    ::close(report[0]);
    std::string failures;
    try {
      // Exceptions become failure text here, so they never unwind into the test framework's code
      // in the child.
      failures = body();
    } catch (const std::exception& error) {
      failures = std::string("threw: ") + error.what();
    } catch (...) {
      failures = "threw";
    }
    const bool sent =
        ::write(report[1], failures.data(), failures.size()) == ssize_t(failures.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(report[1]);
  // The parent keeps only the read end, so reading meets end of file once the child has exited.
  report_ = report[0];
}

ChildProcess::~ChildProcess() {
  finish();
}

ChildOutcome ChildProcess::finish() {
  // After the first finish this returns the "finished already" text, so the destructor's later
  // call does nothing.
  if (child_ < 0) return {false, start_failure_};
  std::string failures;
  char buffer[4096];
  // Reading everything before waiting lets a child whose report is larger than the pipe's buffer
  // finish writing; EINTR retries, other errors stop.
  for (ssize_t n; (n = ::read(report_, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    failures.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(report_);
  int status = 0;
  while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
  start_failure_ = "the child has finished already";
  // A child killed by a signal or exiting non-zero fails, keeping whatever text had arrived.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return {false,
            failures + "\nthe child process died (wait status " + std::to_string(status) + ")"};
  }
  // "skip: not root" becomes {true, "not root"}; any other text, "" included, is returned as
  // failures with skipped false.
  if (failures.starts_with(kChildSkip)) return {true, failures.substr(kChildSkip.size())};
  return {false, failures};
}

ChildOutcome run_in_child(const std::function<std::string()>& body) {
  // The temporary's destructor calls finish again, which then returns at once.
  return ChildProcess(body).finish();
}

void ChildChecks::expect(bool holds, std::string_view what) {
  if (!holds) failures_ += std::string(what) + "\n";
}

std::string drop_root_privileges(const fs::path& directory) {
  // Without root, permissions already bind this process, so nothing is changed.
  if (::geteuid() != 0) return "";
  // The recursive iterator leaves out the folder itself, which is handed over on its own below.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
    if (::chown(entry.path().c_str(), kNobody, kNobody) != 0) return error_text("chown");
  }
  if (::chown(directory.c_str(), kNobody, kNobody) != 0) return error_text("chown");
  // Groups and gid are dropped while still root, since after setuid the process would no longer be
  // allowed to change them.
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
    return error_text("becoming nobody");
  }
  return "";
}

std::string mount_small_tmpfs(const fs::path& directory, std::size_t bytes) {
  // A mount namespace of its own keeps the new mount out of sight of other processes.
  if (::unshare(CLONE_NEWNS) != 0) return error_text("unshare");
  // Making every mount private, recursively, keeps the tmpfs from spreading back into the
  // namespace the child came from.
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return error_text("making the mounts private");
  }
  const std::string options = "size=" + std::to_string(bytes);
  // For 65536 bytes the options are "size=65536", which caps how much the tmpfs can hold.
  if (::mount("tmpfs", directory.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    return error_text("mounting a tmpfs");
  }
  return "";
}
