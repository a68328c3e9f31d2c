// SPDX-License-Identifier: GPL-3.0-or-later
// HistoryReader: what the progress window reads of the record, on a read-only connection of its
// own, so that the window can ask from a worker thread while the game's store writes (a reader
// of a write-ahead-logged file neither waits for the writer nor holds it up). Each query answers
// from one read of the file, and none grows with the rounds a player has: the counts come from
// the tallies per day that the store keeps with every round, the last and best rounds from the
// rounds' indexes, and rounds come a page at a time. A reader never changes the file: it neither
// sets it aside, nor upgrades it, nor takes in the rounds held beside it; the store does all that
// when it opens the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history_problem.h"
#include "history_store.h"
#include "local_time.h"
#include "round_record.h"
#include "rounds_export.h"

class ReadTransaction;
class SqliteConnection;

// What the window's summary of a player's period shows.
struct PeriodSummary {
  // Per exercise, in the menu's order, the rounds of the period: how many, the last and the
  // best. Exercises without rounds in the period are left out. The rounds are counted as the
  // game recorded them; a row changed out of range by hand afterwards is neither the last nor
  // the best, but may still be counted.
  std::vector<ExerciseSummary> exercises;
  // The player's rounds later than the period's end (a clock that was wrong), kept out of it;
  // future_rounds() lists them.
  int future_rounds = 0;
  // The rows this read met whose values lie outside what the game records (a damaged or
  // hand-edited file): never shown, never counted, only told.
  int skipped_rows = 0;
};

// One exercise's rounds of a player on one local day (the date of each round's own local time).
struct DayTally {
  std::int64_t day = 0;  // the local date as days since 1970-01-01, see local_day()
  std::string exercise;  // as the menu names it
  int rounds = 0;
  int best_figure = 0;              // the day's best figure, by its family's direction
  int timed_rounds = 0;             // the rounds whose playing time is known
  std::int64_t seconds_played = 0;  // the playing time of those rounds, added up

  friend bool operator==(const DayTally&, const DayTally&) = default;
};

// Where a page of rounds ended: the next page begins with the round played before it.
struct RoundCursor {
  std::int64_t played_at = 0;  // the last round's time, seconds since 1970 UTC
  std::int64_t row = 0;        // the last round's row, which orders rounds of the same second

  friend bool operator==(const RoundCursor&, const RoundCursor&) = default;
};

// A page of a player's rounds of a period, newest first.
struct RoundPage {
  std::vector<RoundRecord> rounds;
  std::optional<RoundCursor> next;  // where the next page begins; none after the last round
  int skipped_rows = 0;             // rows of this stretch left out for values out of range
};

class HistoryReader {
 public:
  // Opens `file` read-only when it is first asked; nothing is made or changed. A file that does
  // not exist (yet) reads as a record without players or rounds, and is looked for again at the
  // next query.
  explicit HistoryReader(std::filesystem::path file);
  HistoryReader(const HistoryReader&) = delete;
  HistoryReader& operator=(const HistoryReader&) = delete;
  ~HistoryReader();

  // Every query below answers none when the file cannot be read now; problem() then says why:
  // unknown_version for a file of a newer version, cannot_open for one the store has not yet
  // brought up to this version. A reader is used by one thread at a time; any number of readers
  // and one store per process may use a file at once.

  // The players' names in the order they were added.
  std::optional<std::vector<std::string>> players();

  // How many rounds the player has, of every time.
  std::optional<int> round_count(std::string_view player);

  // The summary of the player's period at `now` (see bounds_of).
  std::optional<PeriodSummary> period_summary(std::string_view player, Period period,
                                              LocalTime now);

  // The player's tallies of the local days `first_day` to `last_day` (both included, see
  // local_day()), by day and then in the menu's order; days and exercises without rounds are
  // left out, and so are the days after the one of `now` with a day's grace.
  std::optional<std::vector<DayTally>> day_tallies(std::string_view player, std::int64_t first_day,
                                                   std::int64_t last_day, LocalTime now);

  // The player's last round of each exercise ever played, in the menu's order, up to `now` with
  // a day's grace: for the exercise not played for longest.
  std::optional<std::vector<RoundRecord>> last_rounds(std::string_view player, LocalTime now);

  // Up to `count` of the player's rounds of the period, newest first, beginning after `after`
  // (with the newest when none).
  std::optional<RoundPage> rounds_page(std::string_view player, Period period, LocalTime now,
                                       std::optional<RoundCursor> after, int count);

  // The player's rounds of one exercise on one local day, in the order played: a day's point
  // of the chart.
  std::optional<std::vector<RoundRecord>> rounds_of_day(std::string_view player,
                                                        std::string_view exercise,
                                                        std::int64_t day);

  // The player's rounds later than `now` with a day's grace, in the order played: for the list
  // "Runden mit einer Uhrzeit in der Zukunft".
  std::optional<std::vector<RoundRecord>> future_rounds(std::string_view player, LocalTime now);

  // Writes the chosen rounds to `target` (see ExportChoice; bounds_of gives a period's bounds),
  // row by row in constant memory. The file appears whole or not at all (a pipe or a device is
  // written into). A file of a newer version is read as far as its rounds have the columns this
  // program knows.
  ExportResult export_csv(const std::filesystem::path& target, const ExportChoice& choice);

  // Reads every page of the file (SQLite's quick check): at a quiet moment the window chooses,
  // never between a round's end and its result. Takes as long as the file is large. A damaged
  // file is only told, never set aside: the store does that when it meets the damage.
  FileCheck check_whole_file();

  // Runs `reads`, whose queries of this reader then all read the file inside one read: they see
  // the record as it was at the first of them, whatever another copy writes meanwhile, so that
  // a summary and the rounds read with it agree. Where the file cannot be read, each query
  // answers as it would alone.
  void read_together(const std::function<void()>& reads);

  // Why the last query answered none, and what SQLite or the system said of it.
  std::optional<HistoryProblem> problem() const { return problem_; }
  const std::string& problem_detail() const { return problem_detail_; }

 private:
  // What the reader found of the file at its last opening.
  enum class Opened { record, empty, failed };

  // Opens the file when no connection is open: `empty` when it is not there or holds no
  // tables yet, `failed` (with the problem noted) when it cannot be read as this version's.
  Opened open();
  // Runs `read` inside one read transaction on the file; `read` answers SQLITE_OK or SQLite's
  // failure. `empty` when there is nothing to read, `failed` with the problem noted when the
  // file or the read failed; the connection is then opened afresh at the next query.
  Opened read_at_once(const std::function<int(SqliteConnection&)>& read);
  // Notes why a query answered none.
  void note_problem(HistoryProblem problem, std::string detail);
  // Closes a connection that reads the file as unchanging: while no copy of the game has the
  // file open, each read opens it afresh, and sees a copy that has begun since.
  void close_after_one_read();

  std::filesystem::path file_;
  std::unique_ptr<SqliteConnection> connection_;
  bool unchanging_ = false;  // connection_ reads the file as unchanging
  // The read that read_together holds open on connection_ while its queries run.
  std::unique_ptr<ReadTransaction> together_;
  std::optional<HistoryProblem> problem_;
  std::string problem_detail_;
};
