// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the progress record's file: a damaged file is renamed aside and a fresh one begun,
// and the tables are brought up to date.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "history_problem.h"
#include "local_time.h"
#include "sqlite_connection.h"

// How long a connection waits for another copy of the game to finish writing: long enough for
// a round or two, short enough that nobody notices play pause.
inline constexpr std::chrono::milliseconds kBusyTimeout{250};

// A connection to the file ready for the progress record, or none when the file cannot be used
// now; what went wrong is noted in `problems`. A damaged file (not a database, or failing a
// quick check) is renamed aside as by set_aside, dated with `now`'s local date, and a fresh
// one begun.
std::unique_ptr<SqliteConnection> open_history_file(const std::filesystem::path& file,
                                                    LocalTime now, ProblemLog& problems);

// A connection to a fresh progress record in memory alone, which lasts as long as the
// connection; none when even that fails, noted in `problems`.
std::unique_ptr<SqliteConnection> open_history_in_memory(ProblemLog& problems);

// Renames `file` to "<file>.damaged-<date>", or "<file>.damaged-<date>-2", -3 ... where that
// name is taken, and takes its write-ahead log along; its shared-memory index, which SQLite
// rebuilds, is removed. Returns the new name, or none when nothing was renamed.
std::optional<std::filesystem::path> set_aside(const std::filesystem::path& file,
                                               std::string_view date);
