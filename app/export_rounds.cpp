// SPDX-License-Identifier: GPL-3.0-or-later
// The export the command line asks for, and what the player is told when it fails.
#include "export_rounds.h"

#include "german_quotes.h"
#include "history_store.h"
#include "local_clock.h"

namespace {

// The sentence with the reason, if one was given, in brackets before its full stop.
std::string with_reason(std::string_view sentence, const std::string& reason) {
  std::string line(sentence);
  if (!reason.empty()) line += " (" + reason + ")";
  return line + ".";
}

}  // namespace

std::optional<std::string> export_rounds(const std::optional<std::filesystem::path>& history,
                                         const std::filesystem::path& target) {
  const ExportResult result = export_recorded_rounds(history, target, local_now());
  switch (result.outcome) {
    case ExportOutcome::written:
      return std::nullopt;
    case ExportOutcome::cannot_write_file:
      return with_reason(
          "Die Datei " + german_quoted(target.string()) + " lässt sich nicht schreiben",
          result.reason);
    case ExportOutcome::unavailable:
      // Only a file that exists can be unavailable.
      return with_reason("Die aufgezeichneten Runden in " +
                             german_quoted(history.value_or("").string()) +
                             " lassen sich nicht lesen",
                         result.reason);
  }
  return std::nullopt;
}
