// SPDX-License-Identifier: GPL-3.0-or-later
// HistoryProblem: what went wrong with the progress record's file, for the progress window to
// tell once in its own words; play goes on whatever it is.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class HistoryProblem {
  damaged_file_set_aside,  // the file was damaged: it was renamed aside and a fresh one begun
  cannot_open,             // the file cannot be opened or made (missing or read-only folder,
                           // or damaged and cannot be renamed aside)
  read_only,               // the file cannot be written
  locked,                  // another copy of the game kept it busy for longer than the wait
  disk_full,               // no room left for it on the disk
  io_error,                // an input or output error, or damage found while in use
  unknown_version,         // written by a newer version of the game: left untouched
};

// What a check of every page of the file found.
enum class FileCheck {
  sound,
  damaged,      // HistoryStore::check_whole_file() sets the file aside
  unavailable,  // the check could not run now, and the problem says why
};

// The problem an SQLite result code (basic or extended) stands for; io_error for any failure
// without a problem of its own, among them a write refused by the file size limit.
HistoryProblem problem_of(int sqlite_result);

// The problems met since they were last cleared, each once, in the order first met, each with
// what SQLite or the system said of it the first time.
class ProblemLog {
 public:
  // Adds a problem, with the message that tells its cause, unless it is already listed.
  void note(HistoryProblem problem, std::string_view detail = {});
  // The problems listed, in the order first noted.
  std::span<const HistoryProblem> problems() const { return problems_; }
  // The message noted with the problem; empty when none was, or the problem is not listed.
  std::string_view detail(HistoryProblem problem) const;
  // Forgets every problem listed.
  void clear();

 private:
  std::vector<HistoryProblem> problems_;
  std::vector<std::string> details_;  // details_[i] tells of problems_[i]
};
