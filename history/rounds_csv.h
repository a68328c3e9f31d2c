// SPDX-License-Identifier: GPL-3.0-or-later
// The export of recorded rounds as CSV (RFC 4180): UTF-8, a header line, CRLF line ends, times
// in ISO 8601 with their offset from UTC.
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "round_record.h"

// The header line's columns. "Ergebnis" is the family's figure, which "Einheit" names;
// "Falsch" and "Gezeigt" are the word exercise's other figures; "Note" is the grade as shown.
inline constexpr std::array<std::string_view, 8> kCsvColumns{
    "Zeit", "Spieler", "Übung", "Ergebnis", "Einheit", "Falsch", "Gezeigt", "Note"};

// The field as RFC 4180 writes it: in double quotes, with each quote doubled, when it holds a
// comma, a double quote, a carriage return or a line feed; else as it is.
std::string csv_field(std::string_view text);

// The header line and one line per round, in the given order, each ended by CR LF. Figures a
// round does not have are empty fields.
std::string rounds_csv(std::span<const RoundRecord> rounds);

// Replaces `file` by one holding exactly `content`: written beside it under another name,
// flushed to the disk, then renamed, so that the file appears whole or not at all. False when
// that failed; then `file` is unchanged.
bool write_file_atomically(const std::filesystem::path& file, std::string_view content);
