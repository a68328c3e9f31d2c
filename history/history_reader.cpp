// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window's queries of the record, on a read-only connection of their own.
#include "history_reader.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "history_file.h"
#include "history_schema.h"
#include "round_reading.h"
#include "sqlite_connection.h"

namespace {

// How far a round's local time may lie from its UTC time: the offsets the record keeps.
constexpr std::int64_t kMostOffsetSeconds = std::int64_t{kMaxUtcOffsetMinutes} * 60;

// The UTC seconds the rounds of local day `day` may lie in, at any offset the record keeps.
struct UtcSpan {
  std::int64_t first;
  std::int64_t last;
};

UtcSpan utc_span_of_day(std::int64_t day) {
  return {day * kSecondsPerDay - kMostOffsetSeconds,
          (day + 1) * kSecondsPerDay - 1 + kMostOffsetSeconds};
}

std::int64_t floor_div(std::int64_t value, std::int64_t divisor) {
  return value / divisor - (value % divisor < 0 ? 1 : 0);
}

std::int64_t ceil_div(std::int64_t value, std::int64_t divisor) {
  return -floor_div(-value, divisor);
}

// The place of the exercise in the menu's order; none for a name the menu does not show.
std::optional<std::size_t> menu_place(std::string_view exercise) {
  const auto entries = ExerciseCatalogue::all_entries();
  const auto found = std::ranges::find(entries, exercise, &ExerciseEntry::caption);
  if (found == entries.end()) return std::nullopt;
  return static_cast<std::size_t>(found - entries.begin());
}

bool is_better(Better better, int figure, int than) {
  return better == Better::lower ? figure < than : figure > than;
}

// The rounds of a statement that selects kSelectRounds, those out of range left out and
// counted, up to `most` of them; `last_row` is the row of the last round taken, and `more`
// whether rows were left after it.
struct SteppedRounds {
  std::vector<RoundRecord> rounds;
  std::optional<RoundCursor> last_row;
  bool more = false;
  std::vector<std::int64_t> skipped_rows;  // the rows left out
  int result = SQLITE_DONE;                // SQLITE_DONE, or SQLite's failure
};

constexpr std::size_t kNoMost = std::numeric_limits<std::size_t>::max();

SteppedRounds step_rounds(SqliteStatement& select, std::size_t most = kNoMost) {
  SteppedRounds stepped;
  int result = select.step();
  for (; result == SQLITE_ROW; result = select.step()) {
    if (stepped.rounds.size() == most) {
      stepped.more = true;
      result = SQLITE_DONE;
      break;
    }
    RoundRow row = round_row_from(select);
    if (!is_recordable(row.round)) {
      stepped.skipped_rows.push_back(row.row);
      continue;
    }
    stepped.last_row = RoundCursor{row.round.played_at.utc_seconds, row.row};
    stepped.rounds.push_back(std::move(row.round));
  }
  stepped.result = result;
  return stepped;
}

// SQLITE_OK for the end of a statement's rows, else the failure.
int ok_when_done(int result) {
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

// The number of the player named so; none when there is no such player, and `failure` set
// when the question failed.
std::optional<std::int64_t> player_id(SqliteConnection& database, std::string_view player,
                                      int& failure) {
  SqliteStatement select = database.prepare("SELECT id FROM players WHERE name = ?1");
  const int result = select.bind(1, player).step();
  if (result == SQLITE_ROW) return select.integer(0);
  failure = ok_when_done(result);
  return std::nullopt;
}

// One exercise of a period as the summary reads it: rounds, best figure, from the tallies and
// the rounds at the period's edges.
struct Counted {
  int rounds = 0;
  int best_figure = 0;
};

// The queries of one player's period within one read transaction.
class PeriodReading {
 public:
  PeriodReading(SqliteConnection& database, std::int64_t player, PeriodBounds bounds)
      : database_(database), player_(player), bounds_(bounds) {}

  // Per exercise of the menu, the period's rounds and best figure; exercises without rounds are
  // left out.
  int count(std::map<std::string, Counted>& counted);
  // The latest, or the earliest with the figure, of the exercise's rounds in the period.
  int last_round(std::string_view exercise, std::optional<RoundRecord>& last);
  int first_with_figure(std::string_view exercise, int figure, std::optional<RoundRecord>& first);
  // How many of the player's rounds lie after the period's end.
  int count_future(int& future);

  // How many rows the queries so far met out of range, each once.
  int skipped_rows() const { return static_cast<int>(skipped_rows_.size()); }

 private:
  // Adds the rounds of the local days `first` to `last`, whole inside the period, from their
  // tallies.
  int count_whole_days(std::map<std::string, Counted>& counted, std::int64_t first,
                       std::int64_t last);
  // Adds the rounds of the period within `span` whose local day is not between `first_day` and
  // `last_day`.
  int count_edge(std::map<std::string, Counted>& counted, UtcSpan span, std::int64_t first_day,
                 std::int64_t last_day);
  // The first round in range the statement yields.
  int first_round(SqliteStatement& select, std::optional<RoundRecord>& round);
  // The rounds in range the statement yields, those out of range noted.
  SteppedRounds rounds_of(SqliteStatement& select, std::size_t most);

  SqliteConnection& database_;
  std::int64_t player_;
  PeriodBounds bounds_;
  std::set<std::int64_t> skipped_rows_;
};

// Adds rounds of an exercise, whose least and greatest figures are given, to those counted.
void add_counted(std::map<std::string, Counted>& counted, const std::string& exercise, int rounds,
                 int least_figure, int greatest_figure) {
  const std::optional<FamilyFigure> figure = family_figure_of(exercise);
  if (!figure) return;
  const int best_figure = figure->better == Better::lower ? least_figure : greatest_figure;
  const auto [place, added] = counted.try_emplace(exercise, Counted{0, best_figure});
  place->second.rounds += rounds;
  if (!added && is_better(figure->better, best_figure, place->second.best_figure)) {
    place->second.best_figure = best_figure;
  }
}

int PeriodReading::count(std::map<std::string, Counted>& counted) {
  // The local days whose every round lies inside the period, at any offset, are counted from
  // their tallies; the rounds of the days at the period's edges from the index of the rounds.
  const std::int64_t from = bounds_.from.value_or(std::numeric_limits<std::int64_t>::min());
  const std::int64_t first_day = bounds_.from
                                     ? ceil_div(from + kMostOffsetSeconds, kSecondsPerDay)
                                     : std::numeric_limits<std::int64_t>::min() / kSecondsPerDay;
  const std::int64_t last_day =
      floor_div(bounds_.until - kMostOffsetSeconds + 1, kSecondsPerDay) - 1;
  if (first_day > last_day) return count_edge(counted, {from, bounds_.until}, 1, 0);
  int result = count_whole_days(counted, first_day, last_day);
  if (result == SQLITE_OK && bounds_.from) {
    result = count_edge(counted, {from, utc_span_of_day(first_day - 1).last}, first_day, last_day);
  }
  if (result == SQLITE_OK) {
    result = count_edge(counted, {utc_span_of_day(last_day + 1).first, bounds_.until}, first_day,
                        last_day);
  }
  return result;
}

int PeriodReading::count_whole_days(std::map<std::string, Counted>& counted, std::int64_t first,
                                    std::int64_t last) {
  SqliteStatement select = database_.prepare(
      "SELECT exercise, SUM(rounds), MIN(best_figure), MAX(best_figure) FROM day_tallies"
      " WHERE player_id = ?1 AND day BETWEEN ?2 AND ?3 GROUP BY exercise");
  select.bind(1, player_).bind(2, first).bind(3, last);
  return ok_when_done(for_each_row(select, [&](const SqliteStatement& row) {
    add_counted(counted, row.text(0), row.small_integer(1), row.small_integer(2),
                row.small_integer(3));
  }));
}

int PeriodReading::count_edge(std::map<std::string, Counted>& counted, UtcSpan span,
                              std::int64_t first_day, std::int64_t last_day) {
  // Per exercise from the index that holds each round's time, offset and figure, without
  // reading the rounds themselves.
  SqliteStatement select = database_.prepare(
      "SELECT COUNT(*), MIN(figure), MAX(figure) FROM rounds"
      " WHERE player_id = ?1 AND exercise = ?2 AND played_at BETWEEN ?3 AND ?4"
      " AND (played_at + utc_offset * 60 < ?5 OR played_at + utc_offset * 60 >= ?6)");
  select.bind(1, player_)
      .bind(3, std::max(span.first, bounds_.from.value_or(span.first)))
      .bind(4, std::min(span.last, bounds_.until))
      .bind(5, first_day * kSecondsPerDay)
      .bind(6, (last_day + 1) * kSecondsPerDay);
  for (const ExerciseEntry& entry : ExerciseCatalogue::all_entries()) {
    const int result = select.bind(2, entry.caption).step();
    if (result != SQLITE_ROW) return result;
    const int rounds = select.small_integer(0);
    if (rounds > 0) {
      add_counted(counted, std::string(entry.caption), rounds, select.small_integer(1),
                  select.small_integer(2));
    }
    select.reset();
  }
  return SQLITE_OK;
}

SteppedRounds PeriodReading::rounds_of(SqliteStatement& select, std::size_t most) {
  SteppedRounds stepped = step_rounds(select, most);
  skipped_rows_.insert(stepped.skipped_rows.begin(), stepped.skipped_rows.end());
  return stepped;
}

int PeriodReading::first_round(SqliteStatement& select, std::optional<RoundRecord>& round) {
  const SteppedRounds stepped = rounds_of(select, 1);
  if (!stepped.rounds.empty()) round = stepped.rounds.front();
  return ok_when_done(stepped.result);
}

int PeriodReading::last_round(std::string_view exercise, std::optional<RoundRecord>& last) {
  SqliteStatement select = database_.prepare(
      std::string(kSelectRounds) + std::string(kFromRounds) +
      " WHERE r.player_id = ?1 AND r.exercise = ?2 AND r.played_at BETWEEN ?3 AND ?4"
      " ORDER BY r.played_at DESC, r.id DESC");
  select.bind(1, player_).bind(2, exercise);
  select.bind(3, bounds_.from.value_or(std::numeric_limits<std::int64_t>::min()));
  select.bind(4, bounds_.until);
  return first_round(select, last);
}

int PeriodReading::first_with_figure(std::string_view exercise, int figure,
                                     std::optional<RoundRecord>& first) {
  SqliteStatement select =
      database_.prepare(std::string(kSelectRounds) + std::string(kFromRounds) +
                        " WHERE r.player_id = ?1 AND r.exercise = ?2 AND r.figure = ?3"
                        " AND r.played_at BETWEEN ?4 AND ?5 ORDER BY r.played_at, r.id");
  select.bind(1, player_).bind(2, exercise).bind(3, std::int64_t{figure});
  select.bind(4, bounds_.from.value_or(std::numeric_limits<std::int64_t>::min()));
  select.bind(5, bounds_.until);
  return first_round(select, first);
}

int PeriodReading::count_future(int& future) {
  SqliteStatement select = database_.prepare(std::string(kSelectRounds) + std::string(kFromRounds) +
                                             " WHERE r.player_id = ?1 AND r.played_at > ?2");
  select.bind(1, player_).bind(2, bounds_.until);
  const SteppedRounds stepped = rounds_of(select, kNoMost);
  future = static_cast<int>(stepped.rounds.size());
  return ok_when_done(stepped.result);
}

}  // namespace

HistoryReader::HistoryReader(std::filesystem::path file) : file_(std::move(file)) {}

HistoryReader::~HistoryReader() = default;

void HistoryReader::note_problem(HistoryProblem problem, std::string detail) {
  problem_ = problem;
  problem_detail_ = std::move(detail);
}

HistoryReader::Opened HistoryReader::open() {
  if (connection_) return Opened::record;
  ReadOnlyHistory opened = open_history_read_only(file_);
  if (opened.missing) return Opened::empty;
  if (!opened.connection) {
    note_problem(opened.problem, std::move(opened.detail));
    return Opened::failed;
  }
  const SchemaResult& schema = opened.schema;
  if (schema.outcome == SchemaOutcome::unknown_version) {
    note_problem(HistoryProblem::unknown_version,
                 "written by a newer version of the game (version " +
                     std::to_string(schema.version) + " of the file)");
    return Opened::failed;
  }
  if (schema.outcome == SchemaOutcome::untrusted) {
    note_problem(HistoryProblem::io_error, "the tables are not those of version " +
                                               std::to_string(schema.version) +
                                               ", which the file says it is");
    return Opened::failed;
  }
  // A file begun by no version of the game yet holds nothing.
  if (schema.version == 0) return Opened::empty;
  if (schema.version != kSchemaVersion) {
    note_problem(HistoryProblem::cannot_open, "of version " + std::to_string(schema.version) +
                                                  ", not yet brought up to this version");
    return Opened::failed;
  }
  connection_ = std::move(opened.connection);
  unchanging_ = opened.unchanging;
  return Opened::record;
}

void HistoryReader::close_after_one_read() {
  if (unchanging_ && !together_) connection_.reset();
}

void HistoryReader::read_together(const std::function<void()>& reads) {
  problem_.reset();
  problem_detail_.clear();
  if (!together_ && open() == Opened::record) {
    together_ = std::make_unique<ReadTransaction>(*connection_);
    if (together_->result() != SQLITE_OK) together_.reset();
  }
  reads();
  if (!together_) return;
  together_.reset();
  close_after_one_read();
}

HistoryReader::Opened HistoryReader::read_at_once(
    const std::function<int(SqliteConnection&)>& read) {
  problem_.reset();
  problem_detail_.clear();
  const Opened opened = open();
  if (opened != Opened::record) return opened;
  SqliteFailure failure;
  {
    // Inside read_together, its read is this one's.
    std::optional<ReadTransaction> transaction;
    if (!together_) transaction.emplace(*connection_);
    const int begun = transaction ? transaction->result() : SQLITE_OK;
    const int result = begun != SQLITE_OK ? begun : read(*connection_);
    if (result != SQLITE_OK) failure = connection_->failure(result);
  }
  if (failure.code == SQLITE_OK) {
    close_after_one_read();
    return Opened::record;
  }
  note_problem(problem_of(failure.code), std::move(failure.message));
  together_.reset();
  connection_.reset();
  return Opened::failed;
}

std::optional<std::vector<std::string>> HistoryReader::players() {
  std::vector<std::string> names;
  const Opened read = read_at_once([&](SqliteConnection& database) {
    SqliteStatement select = database.prepare("SELECT name FROM players ORDER BY id");
    return ok_when_done(
        for_each_row(select, [&](const SqliteStatement& row) { names.push_back(row.text(0)); }));
  });
  if (read == Opened::failed) return std::nullopt;
  return names;
}

std::optional<int> HistoryReader::round_count(std::string_view player) {
  int count = 0;
  const Opened read = read_at_once([&](SqliteConnection& database) {
    SqliteStatement select = database.prepare(
        "SELECT COALESCE(SUM(t.rounds), 0) FROM day_tallies t JOIN players p"
        " ON p.id = t.player_id WHERE p.name = ?1");
    const int result = select.bind(1, player).step();
    if (result != SQLITE_ROW) return result;
    count = select.small_integer(0);
    return SQLITE_OK;
  });
  if (read == Opened::failed) return std::nullopt;
  return count;
}

std::optional<PeriodSummary> HistoryReader::period_summary(std::string_view player, Period period,
                                                           LocalTime now) {
  PeriodSummary summary;
  const Opened read = read_at_once([&](SqliteConnection& database) {
    int failure = SQLITE_OK;
    const std::optional<std::int64_t> id = player_id(database, player, failure);
    if (!id) return failure;
    PeriodReading reading(database, *id, bounds_of(period, now));
    std::map<std::string, Counted> counted;
    int result = reading.count(counted);
    for (const ExerciseEntry& entry : ExerciseCatalogue::all_entries()) {
      const auto found = counted.find(std::string(entry.caption));
      if (result != SQLITE_OK || found == counted.end()) continue;
      std::optional<RoundRecord> last;
      std::optional<RoundRecord> best;
      result = reading.last_round(entry.caption, last);
      if (result == SQLITE_OK) {
        result = reading.first_with_figure(entry.caption, found->second.best_figure, best);
      }
      // Where the best figure's rounds were all changed out of range by hand, the last stands in.
      if (result == SQLITE_OK && last) {
        summary.exercises.push_back(
            {std::string(entry.caption), found->second.rounds, *last, best.value_or(*last)});
      }
    }
    if (result == SQLITE_OK) result = reading.count_future(summary.future_rounds);
    summary.skipped_rows = reading.skipped_rows();
    return result;
  });
  if (read == Opened::failed) return std::nullopt;
  return summary;
}

std::optional<std::vector<DayTally>> HistoryReader::day_tallies(std::string_view player,
                                                                std::int64_t first_day,
                                                                std::int64_t last_day,
                                                                LocalTime now) {
  // Each tally with its exercise's place in the menu, which orders the tallies of a day.
  std::vector<std::pair<std::size_t, DayTally>> placed;
  const Opened read = read_at_once([&](SqliteConnection& database) {
    SqliteStatement select = database.prepare(
        "SELECT t.day, t.exercise, t.rounds, t.best_figure, t.timed_rounds, t.seconds_played"
        " FROM day_tallies t JOIN players p ON p.id = t.player_id"
        " WHERE p.name = ?1 AND t.day BETWEEN ?2 AND ?3 ORDER BY t.day");
    // The day of now with a day's grace, as every period ends.
    const std::int64_t last_but_future = std::min(last_day, local_day(now) + 1);
    select.bind(1, player).bind(2, first_day).bind(3, last_but_future);
    return ok_when_done(for_each_row(select, [&](const SqliteStatement& row) {
      DayTally tally{row.integer(0),       row.text(1),          row.small_integer(2),
                     row.small_integer(3), row.small_integer(4), row.integer(5)};
      if (const std::optional<std::size_t> place = menu_place(tally.exercise)) {
        placed.emplace_back(*place, std::move(tally));
      }
    }));
  });
  if (read == Opened::failed) return std::nullopt;
  std::ranges::stable_sort(
      placed, {}, [](const auto& tally) { return std::pair(tally.second.day, tally.first); });
  std::vector<DayTally> tallies;
  for (auto& [place, tally] : placed) tallies.push_back(std::move(tally));
  return tallies;
}

std::optional<std::vector<RoundRecord>> HistoryReader::last_rounds(std::string_view player,
                                                                   LocalTime now) {
  std::vector<RoundRecord> last_rounds;
  const Opened read = read_at_once([&](SqliteConnection& database) {
    int result = SQLITE_OK;
    const std::optional<std::int64_t> id = player_id(database, player, result);
    if (!id) return result;
    PeriodReading reading(database, *id, bounds_of(Period::all, now));
    for (const ExerciseEntry& entry : ExerciseCatalogue::all_entries()) {
      std::optional<RoundRecord> last;
      if (result == SQLITE_OK) result = reading.last_round(entry.caption, last);
      if (last) last_rounds.push_back(std::move(*last));
    }
    return result;
  });
  if (read == Opened::failed) return std::nullopt;
  return last_rounds;
}

std::optional<RoundPage> HistoryReader::rounds_page(std::string_view player, Period period,
                                                    LocalTime now, std::optional<RoundCursor> after,
                                                    int count) {
  RoundPage page;
  const Opened read = read_at_once([&](SqliteConnection& database) {
    int failure = SQLITE_OK;
    const std::optional<std::int64_t> id = player_id(database, player, failure);
    if (!id) return failure;
    const PeriodBounds bounds = bounds_of(period, now);
    // The next page goes on below the last round of the one before, by time and then by row.
    SqliteStatement select = database.prepare(
        std::string(kSelectRounds) + std::string(kFromRounds) +
        " WHERE r.player_id = ?1 AND r.played_at BETWEEN ?2 AND ?3"
        " AND (r.played_at < ?3 OR r.id < ?4) ORDER BY r.played_at DESC, r.id DESC");
    select.bind(1, *id).bind(2, bounds.from.value_or(std::numeric_limits<std::int64_t>::min()));
    select.bind(3, after ? std::min(after->played_at, bounds.until) : bounds.until);
    select.bind(4, after && after->played_at <= bounds.until
                       ? after->row
                       : std::numeric_limits<std::int64_t>::max());
    SteppedRounds stepped = step_rounds(select, static_cast<std::size_t>(std::max(count, 0)));
    page.rounds = std::move(stepped.rounds);
    if (stepped.more) page.next = stepped.last_row;
    page.skipped_rows = static_cast<int>(stepped.skipped_rows.size());
    return ok_when_done(stepped.result);
  });
  if (read == Opened::failed) return std::nullopt;
  return page;
}

std::optional<std::vector<RoundRecord>> HistoryReader::rounds_of_day(std::string_view player,
                                                                     std::string_view exercise,
                                                                     std::int64_t day) {
  std::vector<RoundRecord> rounds;
  const Opened read = read_at_once([&](SqliteConnection& database) {
    SqliteStatement select =
        database.prepare(std::string(kSelectRounds) + std::string(kFromRounds) +
                         " WHERE p.name = ?1 AND r.exercise = ?2 AND r.played_at BETWEEN ?3 AND ?4"
                         " ORDER BY r.played_at, r.id");
    const UtcSpan span = utc_span_of_day(day);
    select.bind(1, player).bind(2, exercise).bind(3, span.first).bind(4, span.last);
    SteppedRounds stepped = step_rounds(select);
    std::ranges::copy_if(stepped.rounds, std::back_inserter(rounds),
                         [&](const RoundRecord& r) { return local_day(r.played_at) == day; });
    return ok_when_done(stepped.result);
  });
  if (read == Opened::failed) return std::nullopt;
  return rounds;
}

std::optional<std::vector<RoundRecord>> HistoryReader::future_rounds(std::string_view player,
                                                                     LocalTime now) {
  std::vector<RoundRecord> rounds;
  const Opened read = read_at_once([&](SqliteConnection& database) {
    SqliteStatement select =
        database.prepare(std::string(kSelectRounds) + std::string(kFromRounds) +
                         " WHERE p.name = ?1 AND r.played_at > ?2 ORDER BY r.played_at, r.id");
    select.bind(1, player).bind(2, bounds_of(Period::all, now).until);
    SteppedRounds stepped = step_rounds(select);
    rounds = std::move(stepped.rounds);
    return ok_when_done(stepped.result);
  });
  if (read == Opened::failed) return std::nullopt;
  return rounds;
}

ExportResult HistoryReader::export_csv(const std::filesystem::path& target,
                                       const ExportChoice& choice) {
  problem_.reset();
  problem_detail_.clear();
  // Whatever the reader cannot read as this version's record, the export reads as far as it can.
  if (open() != Opened::record) return export_recorded_rounds(file_, target, choice);
  SqliteFailure read_failure;
  ExportResult result =
      write_rounds_csv(*connection_, kSchemaVersion, target, choice, read_failure);
  if (read_failure.code != SQLITE_OK) {
    note_problem(problem_of(read_failure.code), read_failure.message);
    connection_.reset();
  }
  close_after_one_read();
  return result;
}

FileCheck HistoryReader::check_whole_file() {
  problem_.reset();
  problem_detail_.clear();
  const Opened opened = open();
  if (opened == Opened::empty) return FileCheck::sound;
  if (opened == Opened::failed) return FileCheck::unavailable;
  std::string detail;
  const FileCheck found = check_every_page(*connection_, detail);
  if (found == FileCheck::unavailable) {
    note_problem(problem_of(connection_->last_error()), std::move(detail));
  } else if (found == FileCheck::damaged) {
    note_problem(HistoryProblem::io_error, std::move(detail));
  }
  if (found != FileCheck::sound) connection_.reset();
  close_after_one_read();
  return found;
}
