// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of `denkfalke --export`: what it writes and the line it prints when it cannot.
#include "export_rounds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "history_store.h"
#include "rounds_csv.h"
#include "sqlite_connection.h"
#include "wtesting.h"

namespace {

namespace fs = std::filesystem;

constexpr LocalTime kMondayMorning{1717394400, 120};

std::string content(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ExportRoundsTest : public testing::Test {
 protected:
  wtesting::TemporaryWorkingDirectory directory;
  const fs::path history = directory.path() / "history.sqlite";
};

}  // namespace

TEST_F(ExportRoundsTest, WritesEveryRecordedRoundAndSaysNothing) {
  const RoundRecord round{kMondayMorning,     "Anna", "Rechenübung 1", 15, std::nullopt,
                          "Note 1   Sehr gut"};
  HistoryStore(history, kMondayMorning).record(round);

  EXPECT_EQ(export_rounds(history, "runden.csv"), std::nullopt);
  EXPECT_EQ(content("runden.csv"), rounds_csv(std::vector<RoundRecord>{round}));
}

TEST_F(ExportRoundsTest, SaysWhyItFailedInOneGermanLine) {
  // A file of a later version of the game is left alone.
  { HistoryStore store(history, kMondayMorning); }
  ASSERT_EQ(SqliteConnection(history).execute("PRAGMA user_version = 99"), SQLITE_OK);
  struct Case {
    std::optional<fs::path> history;
    fs::path target;
    std::string line;
  };
  const Case cases[] = {
      {std::nullopt, "fehlt/runden.csv",
       "Die Datei \u201efehlt/runden.csv\u201c lässt sich nicht schreiben (No such file or "
       "directory)."},
      {history, "runden.csv",
       "Die aufgezeichneten Runden in \u201e" + history.string() +
           "\u201c lassen sich nicht lesen (written by a newer version of the game)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(export_rounds(c.history, c.target), c.line);
    EXPECT_FALSE(fs::exists(c.target));
  }
}
