// SPDX-License-Identifier: GPL-3.0-or-later
// SQLite's result codes sorted into the problems the progress window tells apart.
#include "history_problem.h"

#include <sqlite3.h>

#include <algorithm>

HistoryProblem problem_of(int sqlite_result) {
  // Masking with 0xff turns an extended result code into its basic one, so SQLITE_BUSY_SNAPSHOT
  // (517) becomes SQLITE_BUSY (5) and maps to locked.
  switch (sqlite_result & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return HistoryProblem::locked;
    case SQLITE_FULL:
      return HistoryProblem::disk_full;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return HistoryProblem::read_only;
    case SQLITE_CANTOPEN:
      return HistoryProblem::cannot_open;
    default:
      return HistoryProblem::io_error;
  }
}

void ProblemLog::note(HistoryProblem problem, std::string_view detail) {
  // A problem already listed keeps the detail it was first noted with; a later detail is dropped.
  if (std::find(problems_.begin(), problems_.end(), problem) != problems_.end()) return;
  problems_.push_back(problem);
  details_.emplace_back(detail);
}

std::string_view ProblemLog::detail(HistoryProblem problem) const {
  const auto found = std::find(problems_.begin(), problems_.end(), problem);
  if (found == problems_.end()) return {};
  // note pushes onto both vectors together, so the index found in problems_ picks its own detail.
  return details_[static_cast<std::size_t>(found - problems_.begin())];
}

void ProblemLog::clear() {
  // Both vectors are emptied together so that their indexes stay paired.
  problems_.clear();
  details_.clear();
}
