// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the progress record's file: a damaged file is renamed aside and a fresh one begun,
// and the tables are brought up to date.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "file_identity.h"
#include "history_problem.h"
#include "history_schema.h"
#include "local_time.h"
#include "sqlite_connection.h"

// How long a connection waits for another copy of the game to finish writing: long enough for
// a round or two, short enough that nobody notices play pause.
inline constexpr std::chrono::milliseconds kBusyTimeout{250};

// Whether an SQLite result code (basic or extended) tells of a damaged file.
bool is_damage(int result);

// The record's connection and the file it is open on.
struct OpenedHistory {
  std::unique_ptr<SqliteConnection> connection;  // none when the file cannot be used now
  std::optional<FileIdentity> identity;
};

// A connection to the file ready for the progress record, or none when the file cannot be used
// now; what went wrong is noted in `problems`. Only what the file says of itself is read: a file
// that is not a database, or whose tables are not those of its version, is renamed aside as by
// set_aside, dated with `now`'s local date, and a fresh one begun. Damage anywhere else is met
// when it is read; see close_and_set_aside.
OpenedHistory open_history_file(const std::filesystem::path& file, LocalTime now,
                                ProblemLog& problems);

// Closes `connection` to `file`, found damaged while in use (`detail` says how), keeping its
// write-ahead log, and renames the file aside as set_aside does, unless the name no longer stands
// for `opened`, the file the connection was open on (another copy of the game set it aside and
// began a fresh one meanwhile). Notes what became of it. True when a fresh file can be begun.
bool close_and_set_aside(std::unique_ptr<SqliteConnection>& connection,
                         const std::filesystem::path& file, std::optional<FileIdentity> opened,
                         LocalTime now, std::string_view detail, ProblemLog& problems);

// A connection that only reads the record, and what the file says of itself.
struct ReadOnlyHistory {
  std::unique_ptr<SqliteConnection> connection;   // none when the file cannot be read now
  SchemaResult schema = {SchemaOutcome::failed};  // with a connection: its version and tables
  bool missing = false;                           // there is no file at all
  HistoryProblem problem = HistoryProblem::cannot_open;  // without a connection: why
  std::string detail = {};                               // and what was said of it
  bool unchanging = false;  // read as an unchanging file: for one read only
};

// Opens the file to read it, changing nothing of it or of its folder: no byte written, no
// journal switched, nothing upgraded, set aside or taken in, and no file made beside it. A
// write-ahead-logged file that no copy of the game has open is read as an unchanging file, so
// that SQLite makes no log beside it: such a connection is for one read, and the file is opened
// afresh for the next. A file that is not an SQLite database is no connection.
ReadOnlyHistory open_history_read_only(const std::filesystem::path& file);

// Reads every page of the file (SQLite's quick check); `detail` tells what was found when the
// file is not sound.
FileCheck check_every_page(SqliteConnection& connection, std::string& detail);

// A connection to a fresh progress record in memory alone, which lasts as long as the
// connection; none when even that fails, noted in `problems`.
std::unique_ptr<SqliteConnection> open_history_in_memory(ProblemLog& problems);

// Renames `file` to "<file>.damaged-<date>", or "<file>.damaged-<date>-2", -3 ... where that
// name is taken, and takes its write-ahead log along; its shared-memory index, which SQLite
// rebuilds, is removed. Returns the new name, or none when nothing was renamed.
std::optional<std::filesystem::path> set_aside(const std::filesystem::path& file,
                                               std::string_view date);
