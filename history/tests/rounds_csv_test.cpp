// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the CSV export: quoting, the exact text of a few rounds, a table of awkward rounds
// read back equal by a parser of the test's own, and the atomic writing of the file.
#include "rounds_csv.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "history_test_support.h"

namespace {

using Row = std::vector<std::string>;

// An RFC 4180 reader: fields split at the separator, records at CR LF, quoted fields may hold
// both and a doubled quote stands for one. None when the text breaks those rules.
std::optional<std::vector<Row>> parse_csv(std::string_view text, char separator = ',') {
  // Every record must end in CR LF, the last one included. Empty text gives zero rows. "a,\r\n"
  // gives {"a", ""}: after a separator, CR ends an empty field.
  std::vector<Row> rows;
  Row row;
  std::string field;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      // Inside quotes any byte, CR and LF included, is part of the field. Text ending before the
      // closing quote gives none.
      for (++i;; ++i) {
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '"') {
          // A doubled quote adds one quote and stays inside the field. A single quote closes it.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += text[i];
      }
    } else {
      // An unquoted field ends at the separator or a CR. A quote or bare LF inside it is not RFC
      // 4180, so the text is refused.
      while (i < text.size() && text[i] != separator && text[i] != '\r') {
        if (text[i] == '"' || text[i] == '\n') return std::nullopt;
        field += text[i++];
      }
    }
    row.push_back(std::move(field));
    field.clear();
    if (i < text.size() && text[i] == separator) {
      ++i;
      continue;
    }
    // After a field only a separator or CR LF may follow. A lone CR, or text after a closing
    // quote, gives none.
    if (text.substr(i, 2) != "\r\n") return std::nullopt;
    i += 2;
    rows.push_back(std::move(row));
    row.clear();
  }
  return rows;
}

// "2024-06-03T08:00:00+02:00" back to the instant and its offset.
std::optional<LocalTime> parse_iso8601(const std::string& text) {
  int year, month, day, hour, minute, second, offset_hours, offset_minutes;
  char sign;
  int length = 0;
  // %n stores the characters consumed and is not counted among the 9 conversions. Checking it
  // against the length refuses trailing text.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d%n", &year, &month, &day, &hour,
                  &minute, &second, &sign, &offset_hours, &offset_minutes, &length) != 9 ||
      length != static_cast<int>(text.size()) || (sign != '+' && sign != '-')) {
    return std::nullopt;
  }
  using namespace std::chrono;
  // The calendar date becomes days since the epoch, which makes the seconds below.
  const sys_days date{
      year_month_day{std::chrono::year{year}, std::chrono::month(month), std::chrono::day(day)}};
  // The sign applies to hours and minutes together: "-03:30" gives -210 minutes.
  const int offset = (sign == '-' ? -1 : 1) * (offset_hours * 60 + offset_minutes);
  const std::int64_t local =
      date.time_since_epoch().count() * 86400LL + hour * 3600 + minute * 60 + second;
  // The instant is local wall time minus the offset: 08:00 at +02:00 gives the local seconds less
  // 7200.
  return LocalTime{local - offset * 60LL, offset};
}

std::optional<int> number_or_none(const std::string& field) {
  // An empty field is no number. A non-number makes std::stoi throw, which fails the test.
  if (field.empty()) return std::nullopt;
  return std::stoi(field);
}

// A data row of the RFC 4180 export back as the round it was written from.
std::optional<RoundRecord> round_from(const Row& row) {
  // Column 4, the unit, is not read back, since RoundRecord has no unit field to fill.
  if (row.size() != kRfc4180Columns.size()) return std::nullopt;
  const std::optional<LocalTime> played_at = parse_iso8601(row[0]);
  if (!played_at) return std::nullopt;
  RoundRecord round{*played_at, row[1], row[2], std::stoi(row[3]), std::nullopt, std::nullopt};
  const std::optional<int> wrong = number_or_none(row[5]);
  const std::optional<int> shown = number_or_none(row[6]);
  // A tally comes back only when both Falsch and Gezeigt hold numbers.
  if (wrong && shown) round.words = WordTally{*wrong, *shown};
  // A words round writes an empty Note. Reading the grade only when there is no tally gives it
  // back as no grade rather than "".
  if (!round.words) round.grade = row[7];
  round.duration_seconds = number_or_none(row[8]);
  return round;
}

}  // namespace

// In the RFC 4180 dialect a comma, quote, CR or LF forces quotes. The spreadsheet dialect quotes
// on a semicolon instead of a comma. Blanks at the ends and non-ASCII letters never force quotes.
TEST(RoundsCsvTest, QuotesFieldsAsRfc4180SaysWithEachDialectsSeparator) {
  struct QuotingCase {
    const char* text;
    const char* rfc4180;
    const char* spreadsheet;
  };
  // clang-format off
  const QuotingCase cases[] = {
      {"Anna",                   "Anna",                            "Anna"},
      {"",                       "",                                ""},
      {" Anna ",                 " Anna ",                          " Anna "},
      {"Jörg ß",                 "Jörg ß",                          "Jörg ß"},
      {"Note 1,3",               "\"Note 1,3\"",                    "Note 1,3"},
      {"Der \"Blitz\"",          "\"Der \"\"Blitz\"\"\"",           "\"Der \"\"Blitz\"\"\""},
      {"\"",                     "\"\"\"\"",                        "\"\"\"\""},
      {"Zeile 1\nZeile 2",       "\"Zeile 1\nZeile 2\"",            "\"Zeile 1\nZeile 2\""},
      {"Zeile 1\r\nZeile 2",     "\"Zeile 1\r\nZeile 2\"",          "\"Zeile 1\r\nZeile 2\""},
      {"ein\rWagenrücklauf",     "\"ein\rWagenrücklauf\"",          "\"ein\rWagenrücklauf\""},
      {"Apostroph's; Semikolon", "Apostroph's; Semikolon",          "\"Apostroph's; Semikolon\""},
  };
  // clang-format on
  for (const QuotingCase& c : cases) {
    EXPECT_EQ(csv_field(c.text, CsvDialect::rfc4180), c.rfc4180) << c.text;
    EXPECT_EQ(csv_field(c.text, CsvDialect::spreadsheet), c.spreadsheet) << c.text;
  }
}

TEST(RoundsCsvTest, WritesAHeaderAndOneCrLfLinePerRound) {
  const RoundRecord rounds[] = {
      {kMondayMorning, "Anna", "Zahlenstraße 2", 5, std::nullopt,
       "Du hast 5 Sekunden benötigt um 20 Ziffern zu finden.\nNote 1,3", 42},
      words_round(later(kMondayMorning, 90), "Jan", 7, 2, 9),
  };
  // Each line ends in CR LF. The grade with a newline and a comma is quoted. The unit follows from
  // the exercise. The words round leaves Note and Dauer empty.
  EXPECT_EQ(rounds_csv(rounds),
            "Zeit,Spieler,Übung,Ergebnis,Einheit,Falsch,Gezeigt,Note,Dauer\r\n"
            "2024-06-03T08:00:00+02:00,Anna,Zahlenstraße 2,5,Sekunden,,,"
            "\"Du hast 5 Sekunden benötigt um 20 Ziffern zu finden.\nNote 1,3\",42\r\n"
            "2024-06-03T08:01:30+02:00,Jan,Merkfähigkeitsübung 1,7,richtig,2,9,,\r\n");
  // With no rounds the header is still written.
  EXPECT_EQ(rounds_csv({}), "Zeit,Spieler,Übung,Ergebnis,Einheit,Falsch,Gezeigt,Note,Dauer\r\n");
}

namespace {

// Rounds with names, times and grades that test the quoting and the time's texts.
std::vector<RoundRecord> awkward_rounds() {
  // Offsets of both signs, an instant before the epoch, names holding a comma, a quote, a
  // semicolon or CR LF, grades with newlines, and durations of 0 and 86400.
  return {
      path_round(kMondayMorning, "Anna", 12, "Buchstabenstraße 3"),
      arithmetic_round({1709249400, -210}, "Müller, Jan", 14, "Rechenübung 2"),
      memory_round({-1, 0}, "Der \"Blitz\"", 31, "Memory 4"),
      words_round({253402300799, 0}, "Zeile 1\r\nZeile 2", 0, 0, 15, "Merkfähigkeitsübung 3"),
      {{1717394400, 345},
       "Ole",
       "Rechenübung 1",
       3,
       std::nullopt,
       "Sie haben 3 von 15 Punkten erreicht.\nNote 6  ungenügend"},
      {{1717394400, 0}, "\"", "Zahlenstraße 1", 40, std::nullopt, "Ohne Bewertung"},
      {{1717394400, 60}, "Ana,", "Zahlenstraße 3", 36, std::nullopt, "Note 4.", 0},
      {{1717394400, -60}, "Ida; Eva", "Zahlenstraße 2", 9, std::nullopt, "Note 1,3", 37},
      {{1717394400, 120}, "Max", "Memory 2", 12, std::nullopt, "Note 2", 86400},
  };
}

// The spreadsheet dialect's data rows without their byte order mark, split at semicolons.
std::optional<std::vector<Row>> parse_spreadsheet_csv(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // The text must begin with the UTF-8 byte order mark, or it gives none.
  if (!text.starts_with(kByteOrderMark)) return std::nullopt;
  return parse_csv(text.substr(kByteOrderMark.size()), ';');
}

// The column named `name` of a spreadsheet-dialect row.
const std::string& spreadsheet_field(const Row& row, std::string_view name) {
  // An unknown name makes find return end. at() then throws, so a misspelt column fails loudly
  // instead of reading another field.
  const auto column = std::find(kSpreadsheetColumns.begin(), kSpreadsheetColumns.end(), name);
  return row.at(static_cast<std::size_t>(column - kSpreadsheetColumns.begin()));
}

// The line of `round` in `dialect` as a reader of the whole export finds it; empty when the
// export does not parse.
Row exported_row(const RoundRecord& round, CsvDialect dialect) {
  // The row is parsed behind its header, and behind the byte order mark for the spreadsheet
  // dialect. It must read right in the context of a whole export.
  const std::string text = csv_header(dialect) + csv_row(round, dialect);
  const std::optional<std::vector<Row>> rows =
      dialect == CsvDialect::rfc4180 ? parse_csv(text) : parse_spreadsheet_csv(text);
  // A whole parse has exactly two rows, header and data. Anything else gives an empty row, which
  // fails the callers' size checks.
  if (!rows || rows->size() != 2) return {};
  return rows->back();
}

// A spreadsheet-dialect row as the RFC 4180 row of the same round, whose time was written at
// `utc_offset` ("+02:00"), which the spreadsheet's local date and time leave out.
Row as_rfc4180_row(const Row& row, std::string_view utc_offset) {
  Row rfc4180_row;
  for (const std::string_view column : kRfc4180Columns) {
    // Datum, "T", Uhrzeit and the offset rebuild Zeit. The other columns are found by name, so
    // "Note als Zahl" is left out.
    rfc4180_row.push_back(column == "Zeit"
                              ? spreadsheet_field(row, "Datum") + "T" +
                                    spreadsheet_field(row, "Uhrzeit") + std::string(utc_offset)
                              : spreadsheet_field(row, column));
  }
  return rfc4180_row;
}

}  // namespace

TEST(RoundsCsvTest, ExportReadsBackAsTheSameRounds) {
  // The export leaves out the rounds' ids.
  const std::vector<RoundRecord> rounds = without_ids(awkward_rounds());
  const std::optional<std::vector<Row>> rows = parse_csv(rounds_csv(rounds));
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), rounds.size() + 1);
  // The first row must be exactly the RFC 4180 column names.
  EXPECT_EQ(rows->front(), Row(kRfc4180Columns.begin(), kRfc4180Columns.end()));
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(round_from((*rows)[i + 1]), rounds[i]);
  }
}

TEST(RoundsCsvTest, SpreadsheetDialectHasAByteOrderMarkSemicolonsAndTheDateAndTimeApart) {
  const RoundRecord rounds[] = {
      {kMondayMorning, "Anna", "Zahlenstraße 2", 5, std::nullopt, "Note 1,3", 42},
      words_round(later(kMondayMorning, 90), "Jan", 7, 2, 9),
      {{1709249400, -210}, "Ole", "Rechenübung 2", 14, std::nullopt, "Note 1   Sehr gut", 0},
  };
  EXPECT_EQ(
      rounds_csv(rounds, CsvDialect::spreadsheet),
      "\xEF\xBB\xBF"
      "Datum;Uhrzeit;Spieler;Übung;Ergebnis;Einheit;Falsch;Gezeigt;Note;Note als Zahl;Dauer\r\n"
      "2024-06-03;08:00:00;Anna;Zahlenstraße 2;5;Sekunden;;;Note 1,3;1,3;42\r\n"
      "2024-06-03;08:01:30;Jan;Merkfähigkeitsübung 1;7;richtig;2;9;;;\r\n"
      "2024-02-29;20:00:00;Ole;Rechenübung 2;14;Punkte von 15;;;Note 1   Sehr gut;1;0\r\n");
  EXPECT_EQ(
      csv_header(CsvDialect::spreadsheet),
      "\xEF\xBB\xBF"
      "Datum;Uhrzeit;Spieler;Übung;Ergebnis;Einheit;Falsch;Gezeigt;Note;Note als Zahl;Dauer\r\n");
}

TEST(RoundsCsvTest, SpreadsheetExportReadsBackAsTheSameRounds) {
  const std::vector<RoundRecord> rounds = without_ids(awkward_rounds());
  const std::optional<std::vector<Row>> rows =
      parse_spreadsheet_csv(rounds_csv(rounds, CsvDialect::spreadsheet));
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), rounds.size() + 1);
  EXPECT_EQ(rows->front(), Row(kSpreadsheetColumns.begin(), kSpreadsheetColumns.end()));
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    SCOPED_TRACE(i);
    // iso8601 text has 19 characters before its offset, so substr(19) yields the offset, such as
    // "+02:00".
    const std::string utc_offset = iso8601(rounds[i].played_at).substr(19);
    EXPECT_EQ(round_from(as_rfc4180_row((*rows)[i + 1], utc_offset)), rounds[i]);
  }
}

// The number is the grade after "Note ", with a comma decimal kept and a trailing dot or comma
// dropped: "Note 1," gives "1". Text not of that form gives an empty field: "Note 12" and "Note
// ,3" do.
TEST(RoundsCsvTest, SpreadsheetDialectGivesEveryGradeTheGameShowsAsANumber) {
  struct GradeCase {
    std::optional<std::string> grade;
    const char* number;
  };
  // clang-format off
  const GradeCase cases[] = {
      // the path's grades
      {"Note 1",               "1"},
      {"Note 1,3",             "1,3"},
      {"Note 2",               "2"},
      {"Note 3",               "3"},
      {"Note 4",               "4"},
      {"Note 4.",              "4"},
      {"Ohne Bewertung.",      ""},
      // the arithmetic's
      {"Note 1   Sehr gut",    "1"},
      {"Note 2  gut",          "2"},
      {"Note 3  befriedigend", "3"},
      {"Note 4  ausreichend",  "4"},
      {"Note 5  mangelhaft",   "5"},
      {"Note 6  ungenügend",   "6"},
      // the memory's ("Note 1" .. "Note 4" as above)
      {"Ohne Bewertung",       ""},
      // the word exercise has no grade
      {std::nullopt,           ""},
      // texts the game does not write
      {"",                     ""},
      {"Note",                 ""},
      {"Note 12",              ""},
      {"Note 1,",              "1"},
      {"Note ,3",              ""},
      {"Sehr gut",             ""},
  };
  // clang-format on
  for (const GradeCase& c : cases) {
    SCOPED_TRACE(c.grade.value_or("no grade"));
    RoundRecord round = path_round(kMondayMorning, "Anna", 7);
    round.grade = c.grade;
    const Row row = exported_row(round, CsvDialect::spreadsheet);
    ASSERT_EQ(row.size(), kSpreadsheetColumns.size());
    EXPECT_EQ(spreadsheet_field(row, "Note als Zahl"), c.number);
    // The Note column keeps the grade's text, empty when there is none.
    EXPECT_EQ(spreadsheet_field(row, "Note"), c.grade.value_or(""));
  }
}

// A name starting with =, +, -, @, tab or CR gets a leading apostrophe in both dialects. A blank
// first, a sign later in the name, a sign after a line break, or an apostrophe already first leave
// it unchanged.
TEST(RoundsCsvTest, ANameThatASpreadsheetWouldRunIsWrittenAsPlainText) {
  struct NameCase {
    const char* name;
    const char* written;
  };
  // clang-format off
  const NameCase cases[] = {
      {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
      {"=1+1",                     "'=1+1"},
      {"+49 30 1234",              "'+49 30 1234"},
      {"-Anna",                    "'-Anna"},
      {"@SUMME(A1)",               "'@SUMME(A1)"},
      {"\t=1+1",                   "'\t=1+1"},
      {"\r=1+1",                   "'\r=1+1"},
      {"=A1;=A2",                  "'=A1;=A2"},
      {"Anna",                     "Anna"},
      {"Anna-Lena",                "Anna-Lena"},
      {"Anna=1+1",                 "Anna=1+1"},
      {" =1+1",                    " =1+1"},
      {"'Anna",                    "'Anna"},
      {"Zeile 1\n=1+1",            "Zeile 1\n=1+1"},
  };
  // clang-format on
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RoundRecord round = memory_round(kMondayMorning, c.name, 4);
    const Row rfc4180_row = exported_row(round, CsvDialect::rfc4180);
    ASSERT_EQ(rfc4180_row.size(), kRfc4180Columns.size());
    EXPECT_EQ(rfc4180_row[1], c.written);
    const Row spreadsheet_row = exported_row(round, CsvDialect::spreadsheet);
    ASSERT_EQ(spreadsheet_row.size(), kSpreadsheetColumns.size());
    EXPECT_EQ(spreadsheet_field(spreadsheet_row, "Spieler"), c.written);
  }
  // The quote goes inside the field, which RFC 4180 quotes as before.
  EXPECT_EQ(
      csv_row(memory_round(kMondayMorning, "=HYPERLINK(\"http://x\")", 4), CsvDialect::rfc4180),
      "2024-06-03T08:00:00+02:00,\"'=HYPERLINK(\"\"http://x\"\")\",Memory 1,4,Fehlversuche,"
      ",,Note 1,\r\n");
}

// Only the player column gets the apostrophe. The grade "-" and the other columns stay exactly as
// written.
TEST(RoundsCsvTest, TheColumnsTheGameWritesStayAsTheyAre) {
  RoundRecord round = words_round(kMondayMorning, "-Anna", 0, 0, 0, "Merkfähigkeitsübung 2");
  EXPECT_EQ(csv_row(round, CsvDialect::rfc4180),
            "2024-06-03T08:00:00+02:00,'-Anna,Merkfähigkeitsübung 2,0,richtig,0,0,,\r\n");
  round = path_round({-3600, -60}, "+Ole", 0, "Zahlenstraße 1");
  round.grade = "-";
  EXPECT_EQ(csv_row(round, CsvDialect::spreadsheet),
            "1969-12-31;22:00:00;'+Ole;Zahlenstraße 1;0;Sekunden;;;-;;\r\n");
}

class WriteFileAtomicallyTest : public HistoryTest {};

TEST_F(WriteFileAtomicallyTest, ReplacesTheFileWholeAndLeavesNothingElse) {
  const fs::path exported = directory / "fortschritt.csv";
  put_bytes(exported, "old");
  ASSERT_TRUE(write_file_atomically(exported, "new\r\ncontent"));
  EXPECT_EQ(file_bytes(exported), "new\r\ncontent");
  // Only one entry remains, so no temporary file is left beside the result.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
}

TEST_F(WriteFileAtomicallyTest, AChildsRecordIsAsPrivateAsTheUmaskAsks) {
  const fs::path exported = directory / "fortschritt.csv";
  // With umask 077 the file must come out 0600, so its mode follows the process umask.
  const mode_t previous = ::umask(077);
  const bool written = write_file_atomically(exported, "Zeit\r\n");
  ::umask(previous);
  ASSERT_TRUE(written);
  EXPECT_EQ(fs::status(exported).permissions(), fs::perms(0600));
}

TEST_F(WriteFileAtomicallyTest, FailsWithoutTouchingAnythingWhereItCannotWrite) {
  // A missing parent folder makes the write fail.
  EXPECT_FALSE(write_file_atomically(directory / "missing" / "fortschritt.csv", "x"));
  // A folder in the file's place cannot be replaced by a file.
  const fs::path occupied = directory / "occupied.csv";
  fs::create_directory(occupied);
  EXPECT_FALSE(write_file_atomically(occupied, "x"));
  EXPECT_TRUE(fs::is_directory(occupied));
  // Nothing was added beside the occupied folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
}
