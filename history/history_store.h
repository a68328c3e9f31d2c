// SPDX-License-Identifier: GPL-3.0-or-later
// HistoryStore: the progress record, every finished round of every player kept in an SQLite
// file, and what the progress window asks of it. Nothing here stops play: a round that cannot
// be written is kept and written with the next one, and what went wrong is reported once.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file_identity.h"
#include "history_problem.h"
#include "local_time.h"
#include "player_name.h"
#include "round_record.h"

class RoundReading;
struct Selection;
class SqliteConnection;
struct SqliteFailure;

enum class RecordOutcome {
  written,  // the round, and every round kept before it, is in the file
  kept,     // the round waits in memory to be written with the next
  refused,  // the round is not one that can be recorded (see is_recordable)
};

enum class PlayerChange {
  done,
  empty_name,           // nothing but blanks was typed
  name_taken,           // another player has that name, or one that looks the same
  name_too_long,        // the name has more than kMostPlayerNameCharacters
  control_character,    // the name holds a line break or another control character
  direction_character,  // the name holds a character that turns the writing direction
  no_such_player,       // the player to change does not exist
  last_player,          // the only player cannot be removed
  unavailable,          // the file cannot be changed now; problems() says why
};

enum class Period { last_7_days, last_30_days, all };

enum class ExportOutcome {
  written,
  unavailable,        // the record cannot be read now; problems() says why
  cannot_write_file,  // the export file could not be written
  no_record,          // there is no record to export at all
};

// What became of an export, and why when it failed.
struct ExportResult {
  ExportOutcome outcome;
  std::string reason = {};  // what SQLite or the system said of the failure, in English
  int skipped_rows = 0;     // rows left out for values out of range (see is_recordable)
};

// One exercise's rounds of a player in a period.
struct ExerciseSummary {
  std::string exercise;  // as the menu names it
  int rounds = 0;
  RoundRecord last;  // the latest
  RoundRecord best;  // the best by its family's figure; the earliest among equals
};

// The times a period holds, in seconds since 1970 UTC: from its beginning (none for all) up to
// now with a day's grace, so that a round recorded while the clock was wrong (in 2038, or 9999)
// does not stay recent for ever once the clock is right again.
struct PeriodBounds {
  std::optional<std::int64_t> from;
  std::int64_t until = 0;

  friend bool operator==(const PeriodBounds&, const PeriodBounds&) = default;
};

// The bounds of `period` at `now`.
PeriodBounds bounds_of(Period period, LocalTime now);

// What the progress window shows of one player's period, read at once, so that the two agree
// whatever another copy of the game records meanwhile.
struct PeriodView {
  std::vector<ExerciseSummary> summaries;  // as HistoryStore::summaries gives them
  std::vector<RoundRecord> rounds;         // as HistoryStore::rounds gives them
  // The player's rounds later than the period's end, left out of both: future_rounds() lists
  // them.
  int future_rounds = 0;
  // The rows of the period left out of both for values out of what the game records (a
  // damaged or hand-edited file), never shown and never counted: for the window to tell.
  int skipped_rows = 0;
};

class HistoryStore {
 public:
  // Opens the file (the caller chooses where), or begins it; `now` dates a damaged file set
  // aside. Never throws; when the file cannot be used, it is tried again at each later call.
  // Without a file the record is kept in memory alone, for as long as the store lives.
  HistoryStore(std::optional<std::filesystem::path> file, LocalTime now);
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;
  // Tries once more to write the rounds still kept; those it cannot write stay beside the file.
  ~HistoryStore();

  // Records a finished round, in one transaction together with any rounds kept before it, in
  // the order they were played. A player unknown to the file (say, after a damaged file was set
  // aside) is added. A round that cannot be written now is kept, in memory and, so that it
  // survives the game's end, appended to the file of rounds held beside the record (see
  // held_rounds.h), which the next store able to write the record takes in, and removes.
  RecordOutcome record(const RoundRecord& round);

  // Tries to write the rounds kept so far, and those held beside the file by any copy of the
  // game; `written` when none is left.
  RecordOutcome write_kept();

  // How many finished rounds wait in memory to be written.
  std::size_t kept_rounds() const { return kept_.size(); }

  // How many of those are neither in the record nor beside it: the rounds lost should the game
  // end now. Always 0 for a record kept in memory alone, which ends with the game by design.
  std::size_t rounds_at_risk() const { return file_ ? kept_.size() - kept_beside_ : 0; }

  // What went wrong since the problems were last cleared, each once, in the order first met.
  std::span<const HistoryProblem> problems() const { return problems_.problems(); }
  // What SQLite or the system said of the problem when it was first met, in English; empty
  // when it said nothing, or the problem is not listed.
  std::string_view problem_detail(HistoryProblem problem) const {
    return problems_.detail(problem);
  }
  void clear_problems() { problems_.clear(); }

  // Reads every page of the file (SQLite's quick check), and sets a damaged file aside for a
  // fresh one. Takes as long as the file is large: for a quiet moment that the window chooses,
  // never between a round's end and its result.
  FileCheck check_whole_file();

  // The players' names in the order they were added; only the default player when the file
  // cannot be read.
  std::vector<std::string> players();

  // Adds a player; the name is kept as typed_player_name keeps it. A name that is refused there,
  // or that is the same as another player's (same_player_name), is not added.
  PlayerChange add_player(std::string_view name);

  // Renames a player, with their recorded and kept rounds, by the rules of add_player; a player
  // may take another case of their own name.
  PlayerChange rename_player(std::string_view player, std::string_view new_name);

  // Removes a player and all their rounds, recorded or kept, at once; never the last player.
  PlayerChange remove_player(std::string_view player);

  // Per exercise, in the menu's order, the player's rounds in the period (see bounds_of): how
  // many, the last and the best. Exercises without rounds in the period are left out.
  std::vector<ExerciseSummary> summaries(std::string_view player, Period period, LocalTime now);

  // The summaries and the rounds of the player's period, from one reading of the file; both
  // empty when it cannot be read.
  PeriodView period_view(std::string_view player, Period period, LocalTime now);

  // The player's rounds in the period, in the order they were played.
  std::vector<RoundRecord> rounds(std::string_view player, Period period, LocalTime now);

  // The player's rounds of one exercise in the period, in the order they were played.
  std::vector<RoundRecord> rounds_of_exercise(std::string_view player, std::string_view exercise,
                                              Period period, LocalTime now);

  // The player's rounds later than `now` with a day's grace, in the order played: recorded while
  // the clock was wrong, left out of every period.
  std::vector<RoundRecord> future_rounds(std::string_view player, LocalTime now);

  // Every recorded round of every player, in the order they were played.
  std::vector<RoundRecord> all_rounds();

  // From now on, while `queue` holds, each round written into the file also waits in its outbox
  // for the school server, queued in the transaction that writes it; unless told, nothing is
  // queued. For the application, when a server is configured.
  void queue_for_server(bool queue) { queue_for_server_ = queue; }

  // Up to `limit` of the rounds waiting in the outbox, in the order played, each with its id and
  // player, read at once; none when the file cannot be read now (problems() says why). Rows
  // out of what the game records are passed over, as everywhere.
  std::optional<std::vector<RoundRecord>> unsent_rounds(std::size_t limit);

  // Takes the rounds with these ids, which the server has stored, out of the outbox, in one
  // transaction; ids not in it are passed over. False when the file cannot be written now.
  bool mark_sent(std::span<const std::string> round_ids);

  // Writes the recorded rounds, of one player or of all, to `file` as CSV (see rounds_csv);
  // the file appears whole or not at all.
  ExportOutcome export_csv(const std::filesystem::path& file,
                           std::optional<std::string_view> player = std::nullopt);

 private:
  // The connection, opened (or opened again) when there is none; none when that fails.
  SqliteConnection* connection();
  // Notes the problem of a failure just met on the connection, or of `failure`, with its message;
  // closes the connection where the file is to be opened afresh. True when the file was found
  // damaged and set aside, so that what failed may be tried once more on a fresh file.
  bool note_failure(int sqlite_result);
  bool note_failure(const SqliteFailure& failure);
  // Writes the rounds held beside the file and those kept, in one transaction.
  SqliteFailure insert_kept_rounds(SqliteConnection& connection);
  // Whether a file of rounds held lies beside the record.
  bool rounds_held_beside() const;
  // Appends the kept rounds not yet beside the file to the file of rounds held.
  void hold_beside();
  // The change, with SQLite's code of its failure noted when it is `unavailable`.
  PlayerChange noted(std::pair<PlayerChange, int> result);
  // Runs `read` in one read transaction; false, with the failure noted, when the file failed.
  bool read_at_once(const std::function<void(RoundReading&)>& read);
  // The rounds selected, in the order played; empty when the file failed.
  std::vector<RoundRecord> read_rounds(const Selection& selection);

  std::optional<std::filesystem::path> file_;  // none: in memory alone
  LocalTime last_known_time_;
  std::unique_ptr<SqliteConnection> connection_;
  std::optional<FileIdentity> opened_file_;  // the file connection_ is open on
  std::vector<RoundRecord> kept_;
  std::size_t kept_beside_ = 0;  // how many of kept_, from the first, are held beside the file
  bool queue_for_server_ = false;
  ProblemLog problems_;
};
