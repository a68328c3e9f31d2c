// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the export of a record that is only read: the rounds of every version's file, chosen
// by player, period and dialect, and not a byte of the record or of its folder changed, whatever
// state the record is in.
#include "rounds_export.h"

#include <gtest/gtest.h>

#include <functional>

#include "history_schema.h"
#include "history_test_support.h"

namespace {

// Days expressed in the seconds that later() shifts a time by, used to place rounds relative to
// the period test's "now".
constexpr std::int64_t kDay = kSecondsPerDay;

// The record's bytes and its folder's names, to compare before and after.
struct RecordState {
  std::string bytes;
  std::vector<std::string> names;

  // The defaulted equality compares both members, so a single changed byte, or a companion name
  // such as -wal, -shm or -journal that appears or disappears, fails the check.
  friend bool operator==(const RecordState&, const RecordState&) = default;
};

class RoundsExportTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    // The out folder is made before any snapshot is taken, so its name is in the folder state both
    // before and after an export.
    out = directory / "out";
    exported = out / "runden.csv";
    fs::create_directory(out);
  }

  // A snapshot of the record file's bytes together with the names in its folder.
  RecordState state() const { return {file_bytes(file), names_in(directory)}; }

  // Records the rounds with a store of this version, which closes the file again.
  void record(const std::vector<RoundRecord>& rounds) {
    HistoryStore store(file, kMondayMorning);
    // An ASSERT inside this helper returns only from the helper, so the calling test goes on after
    // a failed write.
    for (const RoundRecord& round : rounds) ASSERT_EQ(store.record(round), RecordOutcome::written);
  }

  fs::path out;  // where the export goes, beside the record's folder's other names
  fs::path exported;
  // Anna's memory round and Jan's path round, played 60 seconds apart; kVersion1 and kVersion2
  // hold these same two rows in the older table layouts.
  const std::vector<RoundRecord> rounds = {memory_round(kMondayMorning, "Anna", 7),
                                           path_round(later(kMondayMorning, 60), "Jan", 12)};
};

// The same two rounds in the tables of versions 1 and 2.
constexpr const char* kVersion1 =
    "CREATE TABLE rounds (id INTEGER PRIMARY KEY, played_at INTEGER NOT NULL,"
    " utc_offset INTEGER NOT NULL, player TEXT NOT NULL, exercise TEXT NOT NULL,"
    " figure INTEGER NOT NULL, wrong INTEGER, shown INTEGER, grade TEXT);"
    "INSERT INTO rounds VALUES (1, 1717394400, 120, 'Anna', 'Memory 1', 7, NULL, NULL, 'Note 1'),"
    " (2, 1717394460, 120, 'Jan', 'Zahlenstraße 1', 12, NULL, NULL, 'Note 3');"
    "PRAGMA user_version = 1;";
// Player names move into their own table here, so the export has to join rounds to players by
// player_id to produce the same CSV as for version 1.
constexpr const char* kVersion2 =
    "CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE rounds (id INTEGER PRIMARY KEY, played_at INTEGER NOT NULL,"
    " utc_offset INTEGER NOT NULL, player_id INTEGER NOT NULL REFERENCES players(id),"
    " exercise TEXT NOT NULL, figure INTEGER NOT NULL, wrong INTEGER, shown INTEGER, grade TEXT);"
    "INSERT INTO players VALUES (1, 'Anna'), (2, 'Jan');"
    "INSERT INTO rounds VALUES (1, 1717394400, 120, 1, 'Memory 1', 7, NULL, NULL, 'Note 1'),"
    " (2, 1717394460, 120, 2, 'Zahlenstraße 1', 12, NULL, NULL, 'Note 3');"
    "PRAGMA user_version = 2;";

}  // namespace

TEST_F(RoundsExportTest, ExportsEveryVersionsRoundsWithoutChangingTheRecordOrItsFolder) {
  struct VersionCase {
    const char* record;
    std::function<void()> make;
    bool copy_of_the_game_open;
  };
  const VersionCase cases[] = {
      {"this version's, no copy of the game running", [&] { record(rounds); }, false},
      {"this version's, while a copy of the game has it open", [&] { record(rounds); }, true},
      {"this version's in SQLite's own journal",
       [&] {
         record(rounds);
         // Switching to the rollback journal leaves no -wal file, so the export has to read the
         // record in that journal mode too.
         ASSERT_EQ(execute_sql(file, "PRAGMA journal_mode = DELETE"), "");
       },
       false},
      {"version 2, not upgraded", [&] { ASSERT_EQ(execute_sql(file, kVersion2), ""); }, false},
      {"version 1, not upgraded", [&] { ASSERT_EQ(execute_sql(file, kVersion1), ""); }, false},
      {"a newer version with more to it",
       [&] {
         record(rounds);
         // An extra column and an extra table with a higher user_version still export, as long as
         // the columns the export reads are present.
         ASSERT_EQ(execute_sql(file,
                               "ALTER TABLE rounds ADD COLUMN mood TEXT;"
                               "CREATE TABLE badges (id INTEGER PRIMARY KEY);"
                               "PRAGMA user_version = " +
                                   std::to_string(kSchemaVersion + 1)),
                   "");
       },
       false},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.record);
    // Removing the record and its WAL companions makes each case start from nothing, so a previous
    // case's WAL cannot be replayed into the next one.
    for (const fs::path& name : {file, fs::path(file) += "-wal", fs::path(file) += "-shm"}) {
      fs::remove(name);
    }
    c.make();
    std::optional<HistoryStore> running;
    // The running store keeps the file open during the export and is destroyed at the end of the
    // iteration; the snapshot is taken after it opens, so any files it creates count as the
    // baseline.
    if (c.copy_of_the_game_open) running.emplace(file, kMondayMorning);
    const RecordState before = state();

    const ExportResult result = export_recorded_rounds(file, exported);

    EXPECT_EQ(result.outcome, ExportOutcome::written) << result.reason;
    // Every version must produce exactly the same CSV as the two rounds written by this version's
    // store.
    EXPECT_EQ(file_bytes(exported), rounds_csv(rounds));
    EXPECT_TRUE(state() == before);
  }
}

TEST_F(RoundsExportTest, SaysWhyItCannotReadARecordAndChangesNothingOfIt) {
  struct TroubleCase {
    const char* trouble;
    std::function<void()> make;
    ExportOutcome outcome;
    std::string_view reason;
  };
  const TroubleCase cases[] = {
      {"damaged", [&] { put_bytes(file, "Fortschritt von Anna\n"); }, ExportOutcome::unavailable,
       "file is not a database"},
      {"version set back",
       [&] {
         record(rounds);
         // The tables keep their current layout but claim to be version 2, so the export finds the
         // wrong tables and refuses.
         ASSERT_EQ(execute_sql(file, "PRAGMA user_version = 2"), "");
       },
       ExportOutcome::unavailable, "tables are not those of version 2"},
      {"a newer version whose rounds are kept otherwise",
       [&] {
         record(rounds);
         // Renaming figure in a newer version hides the rounds' results, unlike the added column
         // that the first test accepts.
         ASSERT_EQ(execute_sql(file,
                               "ALTER TABLE rounds RENAME COLUMN figure TO result;"
                               "PRAGMA user_version = " +
                                   std::to_string(kSchemaVersion + 1)),
                   "");
       },
       ExportOutcome::unavailable, "newer version"},
      {"no record", [] {}, ExportOutcome::no_record, "No such file or directory"},
  };
  for (const TroubleCase& c : cases) {
    SCOPED_TRACE(c.trouble);
    // In the "no record" case nothing recreates the file, so the export meets a path that does not
    // exist.
    fs::remove(file);
    c.make();
    const RecordState before = state();

    const ExportResult result = export_recorded_rounds(file, exported);

    EXPECT_EQ(result.outcome, c.outcome);
    // Only a substring of the reason is checked; the full text is printed if it is missing.
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
    // A failed export leaves no output file behind.
    EXPECT_FALSE(fs::exists(exported));
    EXPECT_TRUE(state() == before);
  }
  EXPECT_EQ(export_recorded_rounds(std::nullopt, exported).outcome, ExportOutcome::no_record);
  EXPECT_EQ(export_recorded_rounds(directory / "elsewhere" / "history.sqlite", exported).outcome,
            ExportOutcome::no_record);
  // Looking for a record in a missing folder must not create that folder.
  EXPECT_FALSE(fs::exists(directory / "elsewhere"));
}

TEST_F(RoundsExportTest, ExportsAPlayersPeriodInEitherDialect) {
  const LocalTime now = later(kMondayMorning, 100 * kDay);
  const RoundRecord long_ago = path_round(later(now, -40 * kDay), "Anna", 14);
  RoundRecord this_week = arithmetic_round(later(now, -2 * kDay), "Anna", 12);
  this_week.duration_seconds = 95;
  // Played at the largest 32-bit signed second, which is after "now", so no period bounded by
  // "now" includes it.
  const RoundRecord in_2038 = path_round({2147483647, 60}, "Anna", 3);
  const RoundRecord jans = words_round(later(now, -kDay), "Jan", 7, 2, 9);
  record({long_ago, this_week, in_2038, jans});

  // The result is only this_week: long_ago is 40 days back, in_2038 lies in the future, and jans
  // belongs to another player.
  const ExportChoice week{CsvDialect::spreadsheet, "Anna", bounds_of(Period::last_7_days, now)};
  ASSERT_EQ(export_recorded_rounds(file, exported, week).outcome, ExportOutcome::written);
  EXPECT_EQ(file_bytes(exported),
            csv_header(CsvDialect::spreadsheet) + csv_row(this_week, CsvDialect::spreadsheet));

  const ExportChoice all_of_annas{CsvDialect::rfc4180, "Anna", bounds_of(Period::all, now)};
  ASSERT_EQ(export_recorded_rounds(file, exported, all_of_annas).outcome, ExportOutcome::written);
  EXPECT_EQ(file_bytes(exported),
            rounds_csv(std::vector<RoundRecord>{long_ago, this_week}, CsvDialect::rfc4180));

  ASSERT_EQ(export_recorded_rounds(file, exported).outcome, ExportOutcome::written);
  // Without a choice, every player and time is exported in played order, -40, -2 and -1 days, then
  // 2038, in the default dialect.
  EXPECT_EQ(file_bytes(exported),
            rounds_csv(std::vector<RoundRecord>{long_ago, this_week, jans, in_2038}));
}

TEST_F(RoundsExportTest, SaysWhyTheExportCannotBeWritten) {
  record(rounds);
  const ExportResult result = export_recorded_rounds(file, directory / "missing" / "x.csv");
  EXPECT_EQ(result.outcome, ExportOutcome::cannot_write_file);
  // The reason is the system's error text for the missing folder.
  EXPECT_EQ(result.reason, "No such file or directory");
}

TEST_F(RoundsExportTest, AnEmptyFileIsARecordWithoutRounds) {
  put_bytes(file, "");
  const RecordState before = state();
  ASSERT_EQ(export_recorded_rounds(file, exported).outcome, ExportOutcome::written);
  // A zero-byte file reads as a record with no rounds, so only the header is written, and the file
  // itself is left at zero bytes.
  EXPECT_EQ(file_bytes(exported), rounds_csv({}));
  EXPECT_TRUE(state() == before);
}
