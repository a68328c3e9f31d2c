// SPDX-License-Identifier: GPL-3.0-or-later
// The export of recorded rounds as CSV, streamed row by row in constant memory into a file that
// appears whole or not at all: from the store's own connection, or from a file opened only to be
// read, as `denkfalke --export` and the progress window's reader do.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "history_store.h"
#include "rounds_csv.h"
#include "sqlite_connection.h"

// Which rounds an export writes, and how.
struct ExportChoice {
  CsvDialect dialect = CsvDialect::rfc4180;
  std::optional<std::string> player = std::nullopt;   // every player's when none
  std::optional<PeriodBounds> period = std::nullopt;  // every round's when none
};

// Writes the chosen rounds read on `database`, whose tables are of `version` (a newer version is
// read by the columns of this program's version), in the order played, inside one read
// transaction. Rows whose values are out of range are left out and counted. `read_failure` is
// set when reading failed.
ExportResult write_rounds_csv(SqliteConnection& database, std::int64_t version,
                              const std::filesystem::path& target, const ExportChoice& choice,
                              SqliteFailure& read_failure);

// Writes the chosen rounds recorded in `record` to `target`, reading the record only: nothing of
// it or of its folder changes, whatever state it is in. `no_record` when there is no record at
// all (none, or no file), `unavailable` when it cannot be read, with the reason.
ExportResult export_recorded_rounds(const std::optional<std::filesystem::path>& record,
                                    const std::filesystem::path& target,
                                    const ExportChoice& choice = {});
