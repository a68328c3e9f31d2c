// SPDX-License-Identifier: GPL-3.0-or-later
// Opening, checking and setting aside the progress record's file.
#include "history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "history_schema.h"

namespace fs = std::filesystem;

namespace {

// Which file a name stood for, to notice that another copy of the game replaced it.
struct FileIdentity {
  dev_t device;
  ino_t inode;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

std::optional<FileIdentity> identity_of(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

struct CheckedConnection {
  std::unique_ptr<SqliteConnection> connection;
  int result = SQLITE_OK;  // SQLite's code of the first failure
  bool damaged = false;
};

bool is_damage(int result) {
  const int basic = result & 0xff;
  return basic == SQLITE_CORRUPT || basic == SQLITE_NOTADB;
}

// Reads every page of the file once; a file that is not a database fails at the first.
CheckedConnection connect_and_check(const fs::path& file) {
  auto connection = std::make_unique<SqliteConnection>(file);
  if (connection->result() != SQLITE_OK) return {nullptr, connection->result()};
  sqlite3_busy_timeout(connection->handle(), static_cast<int>(kBusyTimeout.count()));
  SqliteStatement check = connection->prepare("PRAGMA quick_check");
  int result = check.result();
  if (result == SQLITE_OK) result = check.step();
  if (is_damage(result)) return {nullptr, result, true};
  if (result != SQLITE_ROW) return {nullptr, result};
  if (check.text(0) != "ok") return {nullptr, SQLITE_CORRUPT, true};
  return {std::move(connection), SQLITE_OK};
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

fs::path with_suffix(fs::path file, std::string_view suffix) {
  file += std::string(suffix);
  return file;
}

// The connection to the file once its damage, if any, is dealt with.
CheckedConnection connect_setting_damage_aside(const fs::path& file, LocalTime now,
                                               ProblemLog& problems) {
  const std::optional<FileIdentity> checked = identity_of(file);
  CheckedConnection opened = connect_and_check(file);
  if (!opened.damaged) return opened;
  // Another copy of the game may have set it aside and begun a fresh file meanwhile.
  if (identity_of(file) == checked && !set_aside(file, iso8601_date(now))) {
    return {nullptr, SQLITE_CANTOPEN};
  }
  problems.note(HistoryProblem::damaged_file_set_aside);
  opened = connect_and_check(file);
  if (opened.damaged) return {nullptr, SQLITE_CANTOPEN};
  return opened;
}

}  // namespace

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

std::unique_ptr<SqliteConnection> open_history_file(const fs::path& file, LocalTime now,
                                                    ProblemLog& problems) {
  CheckedConnection opened = connect_setting_damage_aside(file, now, problems);
  if (!opened.connection) {
    problems.note(problem_of(opened.result));
    return nullptr;
  }
  configure(*opened.connection);
  const SchemaResult schema = bring_schema_up_to_date(*opened.connection);
  switch (schema.outcome) {
    case SchemaOutcome::ready:
      return std::move(opened.connection);
    case SchemaOutcome::unknown_version:
      problems.note(HistoryProblem::unknown_version);
      return nullptr;
    case SchemaOutcome::failed:
      problems.note(problem_of(schema.error));
      return nullptr;
  }
  return nullptr;
}
