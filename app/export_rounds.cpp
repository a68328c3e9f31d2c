// SPDX-License-Identifier: GPL-3.0-or-later
// The export the command line asks for, and what the player is told when it fails.
#include "export_rounds.h"

#include "german_quotes.h"
#include "history_store.h"
#include "local_clock.h"

std::optional<std::string> export_rounds(const std::optional<std::filesystem::path>& history,
                                         const std::filesystem::path& target) {
  switch (export_recorded_rounds(history, target, local_now())) {
    case ExportOutcome::written:
      return std::nullopt;
    case ExportOutcome::cannot_write_file:
      return "Die Datei " + german_quoted(target.string()) + " lässt sich nicht schreiben.";
    case ExportOutcome::unavailable:
      // Only a file that exists can be unavailable.
      return "Die aufgezeichneten Runden in " + german_quoted(history.value_or("").string()) +
             " lassen sich nicht lesen.";
  }
  return std::nullopt;
}
