// SPDX-License-Identifier: GPL-3.0-or-later
// `denkfalke --export FILE`: every recorded round written out as CSV, without any window, and
// without changing anything of the record.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What the export came to: the program's exit status, and the German line it prints on standard
// error, if any.
struct ExportReport {
  int exit_status = 0;
  std::optional<std::string> line = std::nullopt;
};

// Writes every round recorded in `history`, the progress record of this program's place, to
// `target` as CSV, reading the record only. A failure (no record, one that cannot be read, a
// target that cannot be written) is said in one line with the reason SQLite or the system gave
// in brackets, and exits with kExportFailedExitCode; rows left out for values out of range are
// told in a line beside a written export.
ExportReport export_rounds(const std::optional<std::filesystem::path>& history,
                           const std::filesystem::path& target);
