// SPDX-License-Identifier: GPL-3.0-or-later
// The export the command line asks for, and what the player is told of it.
#include "export_rounds.h"

#include "command_line.h"
#include "german_quotes.h"
#include "printf_text.h"
#include "rounds_export.h"

namespace {

// The sentence with the reason, if one was given, in brackets before its full stop.
std::string with_reason(std::string_view sentence, const std::string& reason) {
  // With the sentence "Kaputt" and the reason "disk full" the line reads "Kaputt (disk full).";
  // without a reason it reads "Kaputt.".
  std::string line(sentence);
  if (!reason.empty()) line += " (" + reason + ")";
  return line + ".";
}

ExportReport failed(std::string line) {
  return {kExportFailedExitCode, std::move(line)};
}

// Without a history path the sentence ends without naming a file.
std::string named(const std::optional<std::filesystem::path>& history) {
  return history ? ": " + german_quoted(history->string()) : std::string();
}

}  // namespace

ExportReport export_rounds(const std::optional<std::filesystem::path>& history,
                           const std::filesystem::path& target) {
  const ExportResult result = export_recorded_rounds(history, target);
  // Each failure returns here with the failed exit status; only a written export goes on to the
  // note about skipped rows.
  switch (result.outcome) {
    case ExportOutcome::written:
      break;
    case ExportOutcome::no_record:
      return failed(with_reason("Keine Datei mit aufgezeichneten Runden gefunden" + named(history),
                                result.reason));
    case ExportOutcome::cannot_write_file:
      return failed(
          with_reason("Die Datei " + german_quoted(target.string()) + " lässt sich nicht schreiben",
                      result.reason));
    case ExportOutcome::unavailable:
      return failed(with_reason("Die aufgezeichneten Runden in " +
                                    german_quoted(history.value_or("").string()) +
                                    " lassen sich nicht lesen",
                                result.reason));
  }
  // A full export: exit status 0 and no line.
  if (result.skipped_rows == 0) return {};
  // The exit status stays 0; only the line changes, in the singular for one skipped row and in the
  // plural for more.
  return {0, printf_text(result.skipped_rows == 1
                             ? "%d Zeile der Datei mit den Runden wurde übersprungen, weil ihre "
                               "Werte nicht stimmen."
                             : "%d Zeilen der Datei mit den Runden wurden übersprungen, weil ihre "
                               "Werte nicht stimmen.",
                         result.skipped_rows)};
}
