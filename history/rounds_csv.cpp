// SPDX-License-Identifier: GPL-3.0-or-later
// Composing and writing the CSV export of the progress record.
#include "rounds_csv.h"

#include <optional>

#include "file_writing.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void append_line(std::string& csv, std::span<const std::string> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) csv += ',';
    csv += csv_field(fields[i]);
  }
  csv += kLineEnd;
}

std::string number_or_empty(std::optional<int> number) {
  return number ? std::to_string(*number) : std::string();
}

std::array<std::string, kCsvColumns.size()> fields_of(const RoundRecord& round) {
  const std::optional<FamilyFigure> figure = family_figure_of(round.exercise);
  return {iso8601(round.played_at),
          round.player,
          round.exercise,
          std::to_string(round.figure),
          figure ? std::string(figure->unit) : std::string(),
          number_or_empty(round.words ? std::optional(round.words->wrong) : std::nullopt),
          number_or_empty(round.words ? std::optional(round.words->shown) : std::nullopt),
          round.grade.value_or("")};
}

}  // namespace

std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string rounds_csv(std::span<const RoundRecord> rounds) {
  std::string csv;
  const std::array<std::string, kCsvColumns.size()> header{
      std::string(kCsvColumns[0]), std::string(kCsvColumns[1]), std::string(kCsvColumns[2]),
      std::string(kCsvColumns[3]), std::string(kCsvColumns[4]), std::string(kCsvColumns[5]),
      std::string(kCsvColumns[6]), std::string(kCsvColumns[7])};
  append_line(csv, header);
  for (const RoundRecord& round : rounds) append_line(csv, fields_of(round));
  return csv;
}

bool write_file_atomically(const std::filesystem::path& file, std::string_view content) {
  std::optional<FileReplacement> replacement = FileReplacement::begin(file);
  return replacement && replacement->write(content) && replacement->commit();
}
