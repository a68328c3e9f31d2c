// SPDX-License-Identifier: GPL-3.0-or-later
// Composing and writing the CSV export of the progress record.
#include "rounds_csv.h"

#include <optional>

#include "file_writing.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Without it, spreadsheets read UTF-8 as the system's 8-bit code page: "Ã¼" for "ü".
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

char separator_of(CsvDialect dialect) {
  return dialect == CsvDialect::rfc4180 ? ',' : ';';
}

std::string line_of(std::span<const std::string_view> fields, CsvDialect dialect) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += separator_of(dialect);
    line += csv_field(fields[i], dialect);
  }
  line += kLineEnd;
  return line;
}

// A text a person typed, such as the player's name, as a spreadsheet shows it instead of running
// it: one that a spreadsheet would take for a formula (or, after a tab or a carriage return, may
// do so) gets a single quote before it, as OWASP advises against CSV injection.
std::string as_plain_text(std::string_view typed) {
  constexpr std::string_view kFormulaStarts = "=+-@\t\r";
  if (typed.empty() || kFormulaStarts.find(typed.front()) == std::string_view::npos) {
    return std::string(typed);
  }
  return "'" + std::string(typed);
}

std::string number_or_empty(std::optional<int> number) {
  return number ? std::to_string(*number) : std::string();
}

// The number of a grade text as shown, with the decimal comma a German spreadsheet reads:
// "1,3" for "Note 1,3", "2" for "Note 2  gut", "4" for "Note 4."; empty for "Ohne Bewertung"
// and where there is no grade.
std::string grade_number(const std::optional<std::string>& grade) {
  constexpr std::string_view kGradeWord = "Note ";
  if (!grade || !grade->starts_with(kGradeWord)) return {};
  const std::string_view rest = std::string_view(*grade).substr(kGradeWord.size());
  const auto is_digit = [&](std::size_t i) {
    return i < rest.size() && rest[i] >= '0' && rest[i] <= '9';
  };
  if (!is_digit(0)) return {};
  const std::size_t length = rest.size() > 1 && rest[1] == ',' && is_digit(2) ? 3 : 1;
  if (is_digit(length)) return {};
  return std::string(rest.substr(0, length));
}

}  // namespace

std::span<const std::string_view> csv_columns(CsvDialect dialect) {
  if (dialect == CsvDialect::rfc4180) return kRfc4180Columns;
  return kSpreadsheetColumns;
}

std::string csv_field(std::string_view text, CsvDialect dialect) {
  const char quoted_when[] = {separator_of(dialect), '"', '\r', '\n', '\0'};
  if (text.find_first_of(quoted_when) == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string csv_header(CsvDialect dialect) {
  const std::string_view byte_order_mark = dialect == CsvDialect::spreadsheet ? kByteOrderMark : "";
  return std::string(byte_order_mark) + line_of(csv_columns(dialect), dialect);
}

std::string csv_row(const RoundRecord& round, CsvDialect dialect) {
  const std::string time = iso8601(round.played_at);
  const std::string player = as_plain_text(round.player);
  const std::optional<FamilyFigure> family = family_figure_of(round.exercise);
  const std::string_view unit = family ? family->unit : std::string_view();
  const std::string figure = std::to_string(round.figure);
  const std::optional<WordTally>& words = round.words;
  const std::string wrong = number_or_empty(words ? std::optional(words->wrong) : std::nullopt);
  const std::string shown = number_or_empty(words ? std::optional(words->shown) : std::nullopt);
  const std::string_view grade = round.grade ? std::string_view(*round.grade) : std::string_view();
  const std::string duration = number_or_empty(round.duration_seconds);
  if (dialect == CsvDialect::rfc4180) {
    const std::string_view fields[] = {time,  player, round.exercise, figure,  unit,
                                       wrong, shown,  grade,          duration};
    return line_of(fields, dialect);
  }
  // "2024-03-05" and "14:07:09" are read as a date and a time by spreadsheets in any locale,
  // where "05.03.2024" is a date only in some and the ISO time with its offset in none.
  const std::size_t date_end = time.find('T');
  const std::string_view date = std::string_view(time).substr(0, date_end);
  const std::string_view clock = std::string_view(time).substr(date_end + 1, 8);
  const std::string number = grade_number(round.grade);
  const std::string_view fields[] = {date,  clock, player, round.exercise, figure,  unit,
                                     wrong, shown, grade,  number,         duration};
  return line_of(fields, dialect);
}

std::string rounds_csv(std::span<const RoundRecord> rounds, CsvDialect dialect) {
  std::string csv = csv_header(dialect);
  for (const RoundRecord& round : rounds) csv += csv_row(round, dialect);
  return csv;
}

bool write_file_atomically(const std::filesystem::path& file, std::string_view content) {
  std::optional<FileReplacement> replacement = FileReplacement::begin(file);
  return replacement && replacement->write(content) && replacement->commit();
}
