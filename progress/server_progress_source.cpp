// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window's questions of a child, answered from the child's rounds on the school
// server, read on a worker thread.
#include "server_progress_source.h"

#include <utility>

#include "listed_rounds.h"
#include "progress_reading.h"
#include "server_rounds.h"
#include "server_worker.h"
#include "wworker.h"

// Shared between the source and each task it posts. A task captures its own shared_ptr, so the
// state lives on while a read is under way, even after the source is gone.
struct ServerProgressSource::ReaderState {
  std::unique_ptr<ServerReader> reader;  // none: the module is not loaded
  // The rounds read last, and whose; only the worker's thread touches them.
  std::optional<std::int64_t> child_id;
  // A cache of the last complete read. child_id is set only after all pages arrived, so it names
  // the child only when `rounds` is whole.
  std::optional<ListedRounds> rounds;
};

namespace {

// Every round of the child, a page of the server's after the other, for the player named so.
ServerAnswer<ListedRounds> read_child(ServerReader& reader, std::int64_t child_id,
                                      const std::string& player) {
  // Pages are requested until the server gives no cursor for the next one. Any failing page drops
  // everything read so far and returns just the failure.
  std::vector<RoundRecord> rounds;
  std::optional<RoundsCursor> after;
  do {
    ServerAnswer<RoundsPage> page =
        reader.rounds(child_id, after, ServerProgressSource::kServerPageRounds);
    if (!page.value) return {std::nullopt, std::move(page.failure)};
    for (const StoredRound& stored : page.value->rounds)
      rounds.push_back(round_record_of(stored, player));
    after = page.value->next;
  } while (after);
  // Newest first from the server; in the order they arrived for the list.
  std::ranges::reverse(rounds);
  // Once reversed, the oldest round comes first.
  return {ListedRounds(std::move(rounds)), std::nullopt};
}

}  // namespace

// The main reader is opened at once. The export's reader and worker are made only at the first
// export.
ServerProgressSource::ServerProgressSource(ReaderOpener open_reader, ChildFinder find_child)
    : open_reader_(std::move(open_reader)),
      find_child_(std::move(find_child)),
      reader_(std::make_shared<ReaderState>(ReaderState{open_reader_(), {}, {}})),
      worker_(std::make_unique<WWorker>()) {}

ServerProgressSource::~ServerProgressSource() {
  // Resetting alive_ expires the weak pointers held by posted file checks, so their `done` is no
  // longer called.
  alive_.reset();
  end_server_worker(std::move(side_worker_), std::move(side_reader_));
  end_server_worker(std::move(worker_), std::move(reader_));
}

template <typename T>
void ServerProgressSource::ask(const ProgressQuery& query, bool fresh,
                               std::function<std::optional<T>(const ListedRounds&)> read,
                               Answer<T> done) {
  // The child is looked up here, on the GUI thread, and captured by value, so the worker never
  // calls find_child_.
  const std::optional<ServerPlayer> child = find_child_(query.player);
  worker_->run<Reading<T>>(
      [state = reader_, child, player = query.player, fresh,
       read = std::move(read)]() -> Reading<T> {
        // A name that is no child's is answered from an empty list, as a child without rounds,
        // without asking the server.
        if (!child) return {read(ListedRounds({}))};
        if (!state->reader) return {std::nullopt, std::nullopt, module_missing_failure().problem};
        // The stored rounds are reused only when not asked fresh, when they belong to the same
        // child, and when a read has finished.
        if (fresh || state->child_id != child->id || !state->rounds) {
          // The mark is cleared before reading, so a failed read leaves the cache invalid and the
          // next question reads again, even without `fresh`.
          state->child_id.reset();
          ServerAnswer<ListedRounds> rounds = read_child(*state->reader, child->id, player);
          if (!rounds.value) return {std::nullopt, std::nullopt, rounds.failure->problem};
          state->rounds = std::move(*rounds.value);
          state->child_id = child->id;
        }
        return {read(*state->rounds)};
      },
      std::move(done));
}

void ServerProgressSource::overview(const ProgressQuery& query, Answer<ProgressOverview> done) {
  // A new look at the child: its rounds are read afresh.
  ask<ProgressOverview>(
      query, true,
      [query](const ListedRounds& rounds) {
        return read_overview_with_page(rounds, query).overview;
      },
      std::move(done));
}

void ServerProgressSource::exercise_days(const ProgressQuery& query, const std::string& exercise,
                                         Answer<std::vector<DayResult>> done) {
  ask<std::vector<DayResult>>(
      query, false,
      [query, exercise](const ListedRounds& rounds) { return read_days(rounds, query, exercise); },
      std::move(done));
}

void ServerProgressSource::rounds_page(const ProgressQuery& query, std::optional<RoundCursor> after,
                                       Answer<RoundPage> done) {
  ask<RoundPage>(
      query, false,
      [query, after](const ListedRounds& rounds) {
        return rounds.rounds_page(query.player, query.period, query.now, after, kRoundsPerPage);
      },
      std::move(done));
}

void ServerProgressSource::future_rounds(const ProgressQuery& query,
                                         Answer<std::vector<RoundRecord>> done) {
  ask<std::vector<RoundRecord>>(
      query, false,
      [query](const ListedRounds& rounds) { return rounds.future_rounds(query.player, query.now); },
      std::move(done));
}

void ServerProgressSource::round_count(const ProgressQuery& query, Answer<std::size_t> done) {
  ask<std::size_t>(
      query, false,
      [query](const ListedRounds& rounds) -> std::optional<std::size_t> {
        // A missing count is shown as zero.
        return static_cast<std::size_t>(rounds.round_count(query.player).value_or(0));
      },
      std::move(done));
}

void ServerProgressSource::export_rounds(const ProgressQuery& query,
                                         const std::filesystem::path& target, CsvDialect dialect,
                                         std::function<void(ExportResult)> done) {
  // The export gets its own worker and reader. It neither waits behind the window's questions nor
  // replaces their stored rounds.
  if (!side_worker_) {
    side_reader_ = std::make_shared<ReaderState>(ReaderState{open_reader_(), {}, {}});
    side_worker_ = std::make_unique<WWorker>();
  }
  const std::optional<ServerPlayer> child = find_child_(query.player);
  // The period's bounds are fixed now, from the query's time, before the task runs.
  const ExportChoice choice{dialect, query.player, bounds_of(query.period, query.now)};
  side_worker_->run<ExportResult>(
      [state = side_reader_, child, target, choice]() -> ExportResult {
        if (!child) return ListedRounds({}).export_csv(target, choice);
        if (!state->reader) return {ExportOutcome::unavailable, module_missing_failure().message};
        // The export always reads the child's rounds afresh and never stores them in its state.
        ServerAnswer<ListedRounds> rounds = read_child(*state->reader, child->id, *choice.player);
        if (!rounds.value) return {ExportOutcome::unavailable, rounds.failure->message};
        return rounds.value->export_csv(target, choice);
      },
      std::move(done));
}

void ServerProgressSource::check_whole_file(std::function<void(FileCheck)> done) {
  post_to_gui_thread([alive = std::weak_ptr(alive_), done = std::move(done)] {
    // The sound answer is delivered only while the source still exists.
    if (alive.lock()) done(FileCheck::sound);
  });
}

void ServerProgressSource::drop_waiting() {
  // Only the main worker's waiting questions are dropped; a queued export is left alone.
  worker_->drop_waiting();
}

bool ServerProgressSource::is_busy() const {
  // The source is busy while either worker is. The side worker counts only once an export has
  // created it.
  return worker_->is_busy() || (side_worker_ && side_worker_->is_busy());
}
