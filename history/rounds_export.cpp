// SPDX-License-Identifier: GPL-3.0-or-later
// Streaming the recorded rounds into a CSV file.
#include "rounds_export.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "file_writing.h"
#include "history_file.h"
#include "history_schema.h"
#include "round_reading.h"

namespace fs = std::filesystem;

namespace {

// How much of the export is gathered before it is written.
constexpr std::size_t kWriteAtOnce = 64 * 1024;

// The rounds of each version's tables, in the columns round_row_from takes: version 1 kept the
// player's name in the rounds, and no round had an id or a playing time before version 3.
struct RoundsOfVersion {
  std::int64_t first_version;
  std::string_view select;  // up to and with the FROM clause
  std::string_view player;  // the column of the player's name
};

// clang-format off
constexpr std::array<RoundsOfVersion, 3> kRoundsOfVersions{{
    {1, "SELECT r.played_at, r.utc_offset, r.player, r.exercise, r.figure, r.wrong, r.shown,"
        " r.grade, NULL, '', r.id, 0 FROM rounds r",
        "r.player"},
    {2, "SELECT r.played_at, r.utc_offset, p.name, r.exercise, r.figure, r.wrong, r.shown,"
        " r.grade, NULL, '', r.id, r.player_id FROM rounds r JOIN players p ON p.id = r.player_id",
        "p.name"},
    {3, "SELECT r.played_at, r.utc_offset, p.name, r.exercise, r.figure, r.wrong, r.shown,"
        " r.grade, r.duration_seconds, r.round_uuid, r.id, r.player_id"
        " FROM rounds r JOIN players p ON p.id = r.player_id",
        "p.name"},
}};
// clang-format on

const RoundsOfVersion& rounds_of_version(std::int64_t version) {
  const RoundsOfVersion* found = &kRoundsOfVersions.front();
  for (const RoundsOfVersion& rounds : kRoundsOfVersions) {
    if (rounds.first_version <= version) found = &rounds;
  }
  return *found;
}

// The query of the chosen rounds, with the parameters ?1 to ?3 for the player and the period.
std::string query_of(std::int64_t version, const ExportChoice& choice) {
  const RoundsOfVersion& rounds = rounds_of_version(version);
  std::string sql(rounds.select);
  std::string_view joined = " WHERE ";
  const auto add = [&](const std::string& condition) {
    sql += joined;
    sql += condition;
    joined = " AND ";
  };
  if (choice.player) add(std::string(rounds.player) + " = ?1");
  if (choice.period && choice.period->from) add("r.played_at >= ?2");
  if (choice.period) add("r.played_at <= ?3");
  return sql + " ORDER BY r.played_at, r.id";
}

ExportResult cannot_write() {
  return {ExportOutcome::cannot_write_file, std::strerror(errno)};
}

}  // namespace

ExportResult write_rounds_csv(SqliteConnection& database, std::int64_t version,
                              const fs::path& target, const ExportChoice& choice,
                              SqliteFailure& read_failure) {
  const ReadTransaction transaction(database);
  SqliteStatement select = database.prepare(query_of(version, choice));
  if (transaction.result() != SQLITE_OK || select.result() != SQLITE_OK) {
    read_failure = database.failure(transaction.result() != SQLITE_OK ? transaction.result()
                                                                      : select.result());
    return {ExportOutcome::unavailable, read_failure.message};
  }
  if (choice.player) select.bind(1, *choice.player);
  if (choice.period && choice.period->from) select.bind(2, *choice.period->from);
  if (choice.period) select.bind(3, choice.period->until);

  std::optional<FileReplacement> replacement = FileReplacement::begin(target);
  if (!replacement) return cannot_write();
  std::string lines = csv_header(choice.dialect);
  bool written = true;
  int skipped_rows = 0;
  const int stepped = for_each_row(select, [&](const SqliteStatement& row) {
    const RoundRecord round = round_row_from(row).round;
    if (!is_recordable(round)) {
      ++skipped_rows;
      return;
    }
    lines += csv_row(round, choice.dialect);
    if (lines.size() < kWriteAtOnce) return;
    written = written && replacement->write(lines);
    lines.clear();
  });
  if (stepped != SQLITE_DONE) {
    read_failure = database.failure(stepped);
    return {ExportOutcome::unavailable, read_failure.message};
  }
  written = written && replacement->write(lines);
  if (!written || !replacement->commit()) return cannot_write();
  return {ExportOutcome::written, {}, skipped_rows};
}

ExportResult export_recorded_rounds(const std::optional<fs::path>& record, const fs::path& target,
                                    const ExportChoice& choice) {
  if (!record) return {ExportOutcome::no_record, "the rounds were kept in memory alone"};
  const ReadOnlyHistory opened = open_history_read_only(*record);
  if (opened.missing) return {ExportOutcome::no_record, opened.detail};
  if (!opened.connection) return {ExportOutcome::unavailable, opened.detail};
  switch (opened.schema.outcome) {
    case SchemaOutcome::ready:
    case SchemaOutcome::unknown_version:
      break;
    case SchemaOutcome::untrusted:
      return {ExportOutcome::unavailable, "damaged: its tables are not those of version " +
                                              std::to_string(opened.schema.version) +
                                              ", which the file says it is"};
    case SchemaOutcome::failed:
      return {ExportOutcome::unavailable, opened.schema.failure.message};
  }
  if (opened.schema.version == 0) {
    // A file begun by no version of the game holds no rounds.
    std::optional<FileReplacement> replacement = FileReplacement::begin(target);
    if (!replacement || !replacement->write(csv_header(choice.dialect)) || !replacement->commit()) {
      return cannot_write();
    }
    return {ExportOutcome::written};
  }
  SqliteFailure read_failure;
  ExportResult result =
      write_rounds_csv(*opened.connection, opened.schema.version, target, choice, read_failure);
  if (result.outcome == ExportOutcome::unavailable &&
      opened.schema.outcome == SchemaOutcome::unknown_version) {
    result.reason = "written by a newer version of the game (version " +
                    std::to_string(opened.schema.version) +
                    " of the file), whose rounds this version cannot read: " + result.reason;
  }
  return result;
}
