// SPDX-License-Identifier: GPL-3.0-or-later
// The export of recorded rounds as CSV, in two dialects: RFC 4180 for programs, and one that
// spreadsheets open as they are.
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "round_record.h"

enum class CsvDialect {
  // RFC 4180: UTF-8, commas, CR LF line ends, the time in ISO 8601 with its offset from UTC.
  rfc4180,
  // For spreadsheets: UTF-8 with a byte order mark, semicolons, CR LF line ends, the local date
  // and time in columns of their own, the grade also as a number.
  spreadsheet,
};

// The columns of each dialect. "Ergebnis" is the family's figure, which "Einheit" names;
// "Falsch" and "Gezeigt" are the word exercise's other figures; "Note" is the grade as shown,
// "Note als Zahl" the same grade as a number; "Dauer" is the seconds the round was played.
inline constexpr std::array<std::string_view, 9> kRfc4180Columns{
    "Zeit", "Spieler", "Übung", "Ergebnis", "Einheit", "Falsch", "Gezeigt", "Note", "Dauer"};
inline constexpr std::array<std::string_view, 11> kSpreadsheetColumns{
    "Datum",  "Uhrzeit", "Spieler", "Übung",         "Ergebnis", "Einheit",
    "Falsch", "Gezeigt", "Note",    "Note als Zahl", "Dauer"};

// The column names of `dialect`, in order.
std::span<const std::string_view> csv_columns(CsvDialect dialect);

// The field as RFC 4180 writes it: in double quotes, with each quote doubled, when it holds the
// dialect's separator, a double quote, a carriage return or a line feed; else as it is.
std::string csv_field(std::string_view text, CsvDialect dialect = CsvDialect::rfc4180);

// The beginning of an export: the byte order mark where the dialect has one, then the header
// line with its line end.
std::string csv_header(CsvDialect dialect);

// One round as a line of the export, with its line end. Figures a round does not have (its
// duration, when it was recorded before durations were kept) are empty fields. A player's name
// that a spreadsheet would run as a formula (one beginning with "=", "+", "-", "@", a tab or a
// carriage return) has a single quote put before it.
std::string csv_row(const RoundRecord& round, CsvDialect dialect);

// The header and one line per round, in the given order.
std::string rounds_csv(std::span<const RoundRecord> rounds,
                       CsvDialect dialect = CsvDialect::rfc4180);

// Replaces `file` by one holding exactly `content`, as FileReplacement does by default: written
// beside it under another name, flushed to the disk, then renamed, so that the file appears
// whole or not at all; a link is followed to its file, a pipe or a device is written into. False
// when that failed; then a file is unchanged.
bool write_file_atomically(const std::filesystem::path& file, std::string_view content);
