// SPDX-License-Identifier: GPL-3.0-or-later
// ServerProgressSource: the progress window's questions of a child of the school server,
// answered from the child's rounds of every seat. A child has some thousand rounds a year: each
// overview reads all of them, a page of the server's after the other, and the questions that
// follow work on them in memory as the record's reader works on its file (ListedRounds).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "progress_source.h"
#include "server_record.h"

class ListedRounds;

class ServerProgressSource final : public ProgressSource {
 public:
  // Opens a reader with a connection of its own; none when the server's module is not loaded.
  using ReaderOpener = std::function<std::unique_ptr<ServerReader>()>;
  // The child a player's name stands for ("Anna (3a)"); none for a name that is no child's.
  using ChildFinder = std::function<std::optional<ServerPlayer>(std::string_view player)>;

  // How many rounds are asked of the server at a time.
  static constexpr int kServerPageRounds = 1000;

  // Reads through a reader `open_reader` gives, on a thread of its own, and the export through
  // another beside it; `find_child` is asked on the GUI thread. A name that is no child's reads
  // as a child without rounds; what the server could not answer reads as none, with the
  // server's problem.
  ServerProgressSource(ReaderOpener open_reader, ChildFinder find_child);
  // Stops the readers, so that a question under way ends at once; one stuck where no stop
  // reaches (a host name lookup) ends on a thread of its own, and its answer is dropped.
  ~ServerProgressSource() override;

  void overview(const ProgressQuery& query, Answer<ProgressOverview> done) override;
  void exercise_days(const ProgressQuery& query, const std::string& exercise,
                     Answer<std::vector<DayResult>> done) override;
  void rounds_page(const ProgressQuery& query, std::optional<RoundCursor> after,
                   Answer<RoundPage> done) override;
  void future_rounds(const ProgressQuery& query, Answer<std::vector<RoundRecord>> done) override;
  void round_count(const ProgressQuery& query, Answer<std::size_t> done) override;
  // Writes the child's rounds of the period as the record's export writes them.
  void export_rounds(const ProgressQuery& query, const std::filesystem::path& target,
                     CsvDialect dialect, std::function<void(ExportResult)> done) override;
  // Nothing of the server is the game's to check: answers sound.
  void check_whole_file(std::function<void(FileCheck)> done) override;
  void drop_waiting() override;
  bool is_busy() const override;

  // What a worker reads with: its reader, and the child's rounds it read last.
  struct ReaderState;

 private:
  // Runs `read` on the worker with the rounds of the query's child (read afresh when `fresh`,
  // else those read last if they are that child's), then `done` with its answer on the GUI
  // thread.
  template <typename T>
  void ask(const ProgressQuery& query, bool fresh,
           std::function<std::optional<T>(const ListedRounds&)> read, Answer<T> done);

  ReaderOpener open_reader_;
  ChildFinder find_child_;
  std::shared_ptr<ReaderState> reader_;
  std::shared_ptr<ReaderState> side_reader_;  // the export's, from its first
  std::unique_ptr<WWorker> worker_;
  std::unique_ptr<WWorker> side_worker_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
