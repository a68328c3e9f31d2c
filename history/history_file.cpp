// SPDX-License-Identifier: GPL-3.0-or-later
// Opening, checking and setting aside the progress record's file.
#include "history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "history_schema.h"

namespace fs = std::filesystem;

namespace {

struct CheckedConnection {
  std::unique_ptr<SqliteConnection> connection;
  HistoryProblem problem = HistoryProblem::cannot_open;  // why there is no connection
  std::string detail = {};                               // what SQLite said of it
  bool damaged = false;
};

CheckedConnection failure(const SqliteConnection& connection, int result) {
  return {nullptr, problem_of(result), connection.message_of(result)};
}

// Until it is set aside, a damaged file cannot be opened.
CheckedConnection damaged(std::string detail) {
  return {nullptr, HistoryProblem::cannot_open, std::move(detail), true};
}

// SQLite removes the log of a file when it closes its last connection to it; the log of a
// damaged file is kept, to go aside with it.
void keep_log_on_closing(SqliteConnection& connection, bool keep) {
  int persist = keep ? 1 : 0;
  sqlite3_file_control(connection.handle(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

fs::path with_suffix(fs::path file, std::string_view suffix) {
  file += std::string(suffix);
  return file;
}

// SQLite makes the log and its index with the file's permissions. Those made while the file was
// read-only would keep it from being written once it is writable again; they get its permissions
// back.
void let_side_files_follow(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0 || ::access(file.c_str(), W_OK) != 0) return;
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path side = with_suffix(file, suffix);
    if (::access(side.c_str(), F_OK) == 0 && ::access(side.c_str(), W_OK) != 0) {
      ::chmod(side.c_str(), status.st_mode & 0666);
    }
  }
}

std::string newer_version_detail(const SchemaResult& schema) {
  return "written by a newer version of the game (version " + std::to_string(schema.version) +
         " of the file)";
}

std::string untrusted_detail(const SchemaResult& schema) {
  return "the tables are not those of version " + std::to_string(schema.version) +
         ", which the file says it is";
}

// Reads what the file says of itself, its version and its tables, and nothing more: a file that
// is not a database fails at once, damage elsewhere in it is met where it lies, when it is read.
CheckedConnection connect_and_check(const fs::path& file) {
  let_side_files_follow(file);
  auto connection = std::make_unique<SqliteConnection>(file);
  if (connection->result() != SQLITE_OK) return failure(*connection, connection->result());
  sqlite3_busy_timeout(connection->handle(), static_cast<int>(kBusyTimeout.count()));
  keep_log_on_closing(*connection, true);
  const SchemaResult schema = check_schema(*connection);
  if (schema.outcome == SchemaOutcome::untrusted) return damaged(untrusted_detail(schema));
  // A newer program's file is never written: not even its journal is switched.
  if (schema.outcome == SchemaOutcome::unknown_version) {
    return {nullptr, HistoryProblem::unknown_version, newer_version_detail(schema)};
  }
  if (is_damage(schema.failure.code)) return damaged(schema.failure.message);
  keep_log_on_closing(*connection, false);
  return {std::move(connection)};
}

// WAL lets two copies of the game read and write at once; each committed round reaches the
// disk before the commit returns. Where the journal cannot be switched now, say while another
// copy holds the file, SQLite's own journal serves until the next opening.
void configure(SqliteConnection& connection) {
  connection.execute("PRAGMA foreign_keys = ON");
  connection.execute("PRAGMA synchronous = FULL");
  connection.execute("PRAGMA journal_mode = WAL");
}

// Renames without ever replacing a file already at `to`.
bool rename_without_replacing(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  // Some file systems cannot rename without replacing; making a link fails where a name exists.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  return ::unlink(from.c_str()) == 0;
}

// The connection to the file once its damage, if any, is dealt with.
CheckedConnection connect_setting_damage_aside(const fs::path& file, LocalTime now,
                                               ProblemLog& problems) {
  const std::optional<FileIdentity> checked = identity_of(file);
  CheckedConnection opened = connect_and_check(file);
  if (!opened.damaged) return opened;
  // Another copy of the game may have set it aside and begun a fresh file meanwhile.
  if (identity_of(file) == checked && !set_aside(file, iso8601_date(now))) {
    opened.detail =
        "damaged (" + opened.detail + "), and cannot be renamed aside: " + std::strerror(errno);
    return opened;
  }
  problems.note(HistoryProblem::damaged_file_set_aside, opened.detail);
  return connect_and_check(file);
}

// The connection once it is configured and its tables are up to date; none when they cannot be.
std::unique_ptr<SqliteConnection> ready_for_rounds(std::unique_ptr<SqliteConnection> connection,
                                                   ProblemLog& problems) {
  configure(*connection);
  const SchemaResult schema = bring_schema_up_to_date(*connection);
  switch (schema.outcome) {
    case SchemaOutcome::ready:
      return connection;
    case SchemaOutcome::unknown_version:
      problems.note(HistoryProblem::unknown_version, newer_version_detail(schema));
      return nullptr;
    case SchemaOutcome::untrusted:
      // Changed by another program while this one looked; set aside at the next opening.
      problems.note(HistoryProblem::io_error, untrusted_detail(schema));
      return nullptr;
    case SchemaOutcome::failed:
      problems.note(problem_of(schema.failure.code), schema.failure.message);
      return nullptr;
  }
  return nullptr;
}

}  // namespace

bool is_damage(int result) {
  const int basic = result & 0xff;
  return basic == SQLITE_CORRUPT || basic == SQLITE_NOTADB;
}

FileCheck check_every_page(SqliteConnection& connection, std::string& detail) {
  SqliteStatement check = connection.prepare("PRAGMA quick_check");
  int result = check.result();
  if (result == SQLITE_OK) result = check.step();
  if (is_damage(result)) {
    detail = connection.message_of(result);
    return FileCheck::damaged;
  }
  if (result != SQLITE_ROW) {
    detail = connection.message_of(result);
    return FileCheck::unavailable;
  }
  if (check.text(0) == "ok") return FileCheck::sound;
  detail = check.text(0);
  return FileCheck::damaged;
}

bool close_and_set_aside(std::unique_ptr<SqliteConnection>& connection, const fs::path& file,
                         std::optional<FileIdentity> opened, LocalTime now, std::string_view detail,
                         ProblemLog& problems) {
  if (connection) keep_log_on_closing(*connection, true);
  connection.reset();
  // Another copy of the game may have set it aside and begun a fresh file meanwhile.
  if (identity_of(file) != opened || set_aside(file, iso8601_date(now))) {
    problems.note(HistoryProblem::damaged_file_set_aside, detail);
    return true;
  }
  problems.note(HistoryProblem::cannot_open,
                "damaged (" + std::string(detail) +
                    "), and cannot be renamed aside: " + std::strerror(errno));
  return false;
}

std::optional<fs::path> set_aside(const fs::path& file, std::string_view date) {
  const fs::path base = with_suffix(file, ".damaged-" + std::string(date));
  constexpr int kMostPerDay = 100;
  for (int number = 1; number <= kMostPerDay; ++number) {
    const fs::path aside = number == 1 ? base : with_suffix(base, "-" + std::to_string(number));
    if (rename_without_replacing(file, aside)) {
      const fs::path log = with_suffix(file, "-wal");
      std::error_code ignored;
      if (!rename_without_replacing(log, with_suffix(aside, "-wal"))) fs::remove(log, ignored);
      fs::remove(with_suffix(file, "-shm"), ignored);
      return aside;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

namespace {

// What the first bytes of a file say of it: whether it is an SQLite database at all (an empty
// file is an empty one), and whether its journal is the write-ahead log.
struct DatabaseHeader {
  bool is_database = false;
  bool write_ahead_logged = false;
};

DatabaseHeader header_of(const fs::path& file) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (descriptor < 0) return {};
  std::array<char, 100> header{};
  const ssize_t length = ::read(descriptor, header.data(), header.size());
  ::close(descriptor);
  if (length == 0) return {true, false};
  constexpr std::string_view kMagic{"SQLite format 3\0", 16};
  if (length != static_cast<ssize_t>(header.size()) ||
      std::string_view(header.data(), kMagic.size()) != kMagic) {
    return {};
  }
  // The file format's write and read versions: 2 for the write-ahead log.
  return {true, header[18] == 2 && header[19] == 2};
}

// No connection to the file, and why.
ReadOnlyHistory unreadable(HistoryProblem problem, std::string detail, bool missing = false) {
  return {nullptr, {SchemaOutcome::failed}, missing, problem, std::move(detail)};
}

}  // namespace

ReadOnlyHistory open_history_read_only(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) {
    const bool missing = errno == ENOENT;
    return unreadable(HistoryProblem::cannot_open, std::strerror(errno), missing);
  }
  if (!S_ISREG(status.st_mode)) {
    return unreadable(HistoryProblem::cannot_open, "not a regular file");
  }
  const DatabaseHeader header = header_of(file);
  if (!header.is_database) return unreadable(HistoryProblem::io_error, "file is not a database");
  // A copy of the game that has the file open keeps its log beside it; without one, SQLite
  // would make the log and its index beside the file, and leave them there.
  const bool in_use = ::access(with_suffix(file, "-wal").c_str(), F_OK) == 0;
  const bool unchanging = header.write_ahead_logged && !in_use;
  auto connection = std::make_unique<SqliteConnection>(
      file, unchanging ? SqliteConnection::Access::immutable : SqliteConnection::Access::read_only);
  if (connection->result() != SQLITE_OK) {
    return unreadable(problem_of(connection->result()),
                      connection->message_of(connection->result()));
  }
  sqlite3_busy_timeout(connection->handle(), static_cast<int>(kBusyTimeout.count()));
  const SchemaResult schema = check_schema(*connection);
  if (schema.outcome == SchemaOutcome::failed) {
    return {nullptr, schema, false, problem_of(schema.failure.code), schema.failure.message};
  }
  return {std::move(connection), schema, false, HistoryProblem::cannot_open, {}, unchanging};
}

OpenedHistory open_history_file(const fs::path& file, LocalTime now, ProblemLog& problems) {
  CheckedConnection opened = connect_setting_damage_aside(file, now, problems);
  if (!opened.connection) {
    problems.note(opened.problem, opened.detail);
    return {};
  }
  const std::optional<FileIdentity> identity = identity_of(file);
  return {ready_for_rounds(std::move(opened.connection), problems), identity};
}

std::unique_ptr<SqliteConnection> open_history_in_memory(ProblemLog& problems) {
  // SQLite's own name for a database that is no file.
  auto connection = std::make_unique<SqliteConnection>(":memory:");
  if (connection->result() != SQLITE_OK) {
    problems.note(problem_of(connection->result()), connection->message_of(connection->result()));
    return nullptr;
  }
  return ready_for_rounds(std::move(connection), problems);
}
