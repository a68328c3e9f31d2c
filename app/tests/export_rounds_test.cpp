// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of `denkfalke --export`: what it writes, the line it prints when it cannot, its exit
// status, and that it changes nothing of the record.
#include "export_rounds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "command_line.h"
#include "history_store.h"
#include "rounds_csv.h"
#include "sqlite_connection.h"
#include "wtesting.h"

namespace {

namespace fs = std::filesystem;

// A fixed local time, so that the store and the round do not depend on the clock.
constexpr LocalTime kMondayMorning{1717394400, 120};

// Reads the bytes unchanged in binary mode; a missing file gives an empty string.
std::string content(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test runs in a fresh working directory, so a relative target such as `runden.csv` lands
// beside the record.
class ExportRoundsTest : public testing::Test {
 protected:
  wtesting::TemporaryWorkingDirectory directory;
  const fs::path history = directory.path() / "history.sqlite";
  const RoundRecord round{kMondayMorning,     "Anna", "Rechenübung 1", 15, std::nullopt,
                          "Note 1   Sehr gut"};
};

}  // namespace

TEST_F(ExportRoundsTest, WritesEveryRecordedRoundAndSaysNothing) {
  HistoryStore(history, kMondayMorning).record(round);

  // Success prints nothing, and the file is exactly the CSV of the recorded rounds.
  const ExportReport report = export_rounds(history, "runden.csv");
  EXPECT_EQ(report.exit_status, 0);
  EXPECT_EQ(report.line, std::nullopt);
  EXPECT_EQ(content("runden.csv"), rounds_csv(std::vector<RoundRecord>{round}));
}

TEST_F(ExportRoundsTest, TellsOfRowsLeftOutForValuesOutOfRange) {
  HistoryStore(history, kMondayMorning).record(round);
  // Raw SQL puts a value out of range into the record, which the store alone would not write.
  ASSERT_EQ(SqliteConnection(history).execute("UPDATE rounds SET figure = 99"), SQLITE_OK);

  const ExportReport report = export_rounds(history, "runden.csv");
  EXPECT_EQ(report.exit_status, 0);
  EXPECT_EQ(report.line,
            "1 Zeile der Datei mit den Runden wurde übersprungen, weil ihre Werte nicht stimmen.");
  // The skipped row is left out of the file, which holds what `rounds_csv` gives for no rounds,
  // and the status stays 0.
  EXPECT_EQ(content("runden.csv"), rounds_csv({}));
}

TEST_F(ExportRoundsTest, SaysWhyItFailedInOneGermanLineAndEndsWithStatus1) {
  struct Case {
    const char* what;
    std::optional<fs::path> history;
    fs::path target;
    std::string line;
  };
  // The cases are a record in a folder that does not exist, no record path at all, and a file that
  // is not a database; each line ends with the system's reason in parentheses.
  const Case cases[] = {
      {"no record where the game was started", directory.path() / "woanders" / "history.sqlite",
       "runden.csv",
       "Keine Datei mit aufgezeichneten Runden gefunden: \u201e" +
           (directory.path() / "woanders" / "history.sqlite").string() +
           "\u201c (No such file or directory)."},
      {"no place for a record", std::nullopt, "runden.csv",
       "Keine Datei mit aufgezeichneten Runden gefunden (the rounds were kept in memory alone)."},
      {"a damaged record", history, "runden.csv",
       "Die aufgezeichneten Runden in \u201e" + history.string() +
           "\u201c lassen sich nicht lesen (file is not a database)."},
  };
  // Makes the record a text file, so the third case finds no database; the first two cases never
  // open this path.
  std::ofstream(history) << "Fortschritt von Anna\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ExportReport report = export_rounds(c.history, c.target);
    EXPECT_EQ(report.exit_status, kExportFailedExitCode);
    EXPECT_EQ(report.line, c.line);
    // A failed export creates no target file.
    EXPECT_FALSE(fs::exists(c.target));
  }
  // Reading the damaged record left its bytes as they were.
  EXPECT_EQ(content(history), "Fortschritt von Anna\n");

  fs::remove(history);
  // A readable record with a target in a missing folder: here it is the writing that fails.
  HistoryStore(history, kMondayMorning).record(round);
  const ExportReport report = export_rounds(history, "fehlt/runden.csv");
  EXPECT_EQ(report.exit_status, kExportFailedExitCode);
  EXPECT_EQ(report.line,
            "Die Datei \u201efehlt/runden.csv\u201c lässt sich nicht schreiben (No such file or "
            "directory).");
}
