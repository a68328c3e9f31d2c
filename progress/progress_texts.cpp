// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window's texts.
#include "progress_texts.h"

#include <algorithm>
#include <array>

#include "exercise_catalogue.h"
#include "player_name.h"
#include "printf_text.h"

// A round whose exercise family_figure_of does not know shows its bare figure, with no unit.
// Otherwise the family picks the wording, and the figure always fills the first number.
std::string result_text(const RoundRecord& round) {
  const auto figure = family_figure_of(round.exercise);
  if (!figure) return std::to_string(round.figure);
  switch (figure->family) {
    case ExerciseFamily::path:
      // The singular is chosen only for a figure of exactly 1, so 0 reads "0 Sekunden".
      return printf_text(round.figure == 1 ? "%d Sekunde" : "%d Sekunden", round.figure);
    case ExerciseFamily::arithmetic:
      // The total comes from kArithmeticTaskCount, not from the round, so every arithmetic round
      // is shown out of the same number.
      return printf_text("%d von %d Punkten", round.figure, kArithmeticTaskCount);
    case ExerciseFamily::memory:
      return printf_text(round.figure == 1 ? "%d Fehlversuch" : "%d Fehlversuche", round.figure);
    case ExerciseFamily::words: {
      // A words round recorded without a tally shows the counts of a default WordTally. The
      // singular "Wort" follows the shown count, not the figure. For example, figure 7, wrong 1
      // and shown 9 give "7 richtig, 1 falsch von 9 Wörtern".
      const WordTally tally = round.words.value_or(WordTally{});
      return printf_text(tally.shown == 1 ? "%d richtig, %d falsch von %d Wort"
                                          : "%d richtig, %d falsch von %d Wörtern",
                         round.figure, tally.wrong, tally.shown);
    }
  }
  // Reached only for a family value outside the cases above; it shows the figure bare, as an
  // unknown exercise does.
  return std::to_string(round.figure);
}

std::string grade_text(const RoundRecord& round) {
  // The dash stands in the grade cell for a round without a grade.
  return round.grade.value_or("\u2013");
}

std::string_view problem_text(HistoryProblem problem) {
  switch (problem) {
    case HistoryProblem::damaged_file_set_aside:
      return "Die Datei mit den Runden war beschädigt. Sie wurde zur Seite gelegt (Name mit "
             "„.damaged“ und Datum), und eine neue wurde begonnen.";
    case HistoryProblem::cannot_open:
      return "Die Datei mit den Runden lässt sich nicht öffnen oder anlegen. Die Runden dieses "
             "Spiels bleiben nur im Speicher, bis sie sich schreiben lassen.";
    case HistoryProblem::read_only:
      return "In die Datei mit den Runden darf nicht geschrieben werden. Neue Runden bleiben im "
             "Speicher, bis es wieder geht.";
    case HistoryProblem::locked:
      return "Ein anderes Denkfalke-Fenster schreibt gerade in die Datei mit den Runden. Neue "
             "Runden werden mit der nächsten geschrieben.";
    case HistoryProblem::disk_full:
      return "Der Datenträger ist voll. Neue Runden bleiben im Speicher, bis wieder Platz ist.";
    case HistoryProblem::io_error:
      return "Beim Lesen oder Schreiben der Datei mit den Runden ging etwas schief. Neue Runden "
             "bleiben im Speicher, bis es wieder geht.";
    case HistoryProblem::unknown_version:
      return "Die Datei mit den Runden stammt von einer neueren Version des Spiels und bleibt "
             "unverändert. Neue Runden bleiben im Speicher.";
  }
  // An empty view is returned for a value outside the listed problems.
  return {};
}

std::string skipped_rows_text(int rows) {
  // One row gets "Eine" spelled out and the singular verb. Any other count, 0 included, takes the
  // plural sentence with the number.
  if (rows == 1)
    return "Eine Zeile der Datei mit den Runden enthält Werte, die das Spiel nie schreibt, und "
           "wird nicht gezeigt.";
  return printf_text(
      "%d Zeilen der Datei mit den Runden enthalten Werte, die das Spiel nie schreibt, und werden "
      "nicht gezeigt.",
      rows);
}

std::string_view damage_text() {
  return "Beim Prüfen der Datei mit den Runden wurde ein Schaden gefunden. Trifft das Spiel beim "
         "Schreiben darauf, legt es die Datei zur Seite und beginnt eine neue.";
}

std::string export_text(ExportOutcome outcome, const std::string& file) {
  switch (outcome) {
    case ExportOutcome::written:
      return "Gespeichert: " + file;
    case ExportOutcome::cannot_write_file:
      return "Die Datei " + file + " lässt sich nicht schreiben.";
    case ExportOutcome::no_record:
      return "Es gibt noch keine Runden zum Speichern.";
    case ExportOutcome::unavailable:
      // Falls through to the sentence after the switch, which also answers any value outside the
      // listed outcomes.
      break;
  }
  return "Die Runden lassen sich gerade nicht lesen.";
}

std::string export_file_name(std::string_view player) {
  // Cut after the most characters a new name may have, at the start of a character: a UTF-8
  // sequence is never cut.
  std::size_t characters = 0;
  // After the loop, `end` is the byte index where the name is cut.
  std::size_t end = 0;
  for (; end < player.size(); ++end) {
    // UTF-8 continuation bytes have the top two bits 10. Any other byte begins a character: "ö" is
    // 0xC3 0xB6, and only 0xC3 counts.
    const bool starts_character = (static_cast<unsigned char>(player[end]) & 0xC0) != 0x80;
    // The count passes the limit on the first byte of the character one over it. For a name one
    // character too long, `end` lands on that character's first byte, so all of its bytes are
    // dropped and none is split.
    if (starts_character && ++characters > kMostPlayerNameCharacters) break;
  }
  // Names within the limit run to the end of the input, so `end` equals its size and the whole
  // name is kept.
  std::string name = "fortschritt-" + std::string(player.substr(0, end)) + ".csv";
  std::ranges::replace_if(
      name,
      [](char c) {
        // Bytes are compared as unsigned, so UTF-8 bytes (0x80 and above) are kept. Only C0
        // controls, DEL and both slashes become "-". The fixed prefix and ".csv" contain none of
        // these, so only the player's part can change.
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
      },
      '-');
  return name;
}

std::string refusal_text(PlayerChange change) {
  switch (change) {
    case PlayerChange::done:
      // An empty text is how callers learn the change went through.
      return {};
    case PlayerChange::empty_name:
      return "Bitte zuerst einen Namen eingeben.";
    case PlayerChange::name_taken:
      return "Diesen Namen hat schon ein anderer Spieler.";
    case PlayerChange::name_too_long:
      return printf_text("Ein Name darf höchstens %zu Zeichen haben.", kMostPlayerNameCharacters);
    case PlayerChange::control_character:
      return "Ein Name darf keine Zeilenumbrüche und keine anderen Steuerzeichen enthalten.";
    case PlayerChange::direction_character:
      return "Ein Name darf keine Zeichen enthalten, die die Schreibrichtung umkehren.";
    case PlayerChange::no_such_player:
      return "Diesen Spieler gibt es nicht mehr.";
    case PlayerChange::last_player:
      return "Der letzte Spieler kann nicht entfernt werden.";
    case PlayerChange::unavailable:
      return "Die Spieler lassen sich gerade nicht ändern.";
  }
  return {};
}

namespace {

// `count` and its word, in the singular where the count is one: "1 Tag", "3 Tage".
std::string counted(int count, std::string_view one, std::string_view more) {
  // For example, counted(1, "Tag", "Tage") gives "1 Tag" and counted(0, "Tag", "Tage") gives "0
  // Tage".
  return std::to_string(count) + ' ' + std::string(count == 1 ? one : more);
}

// The local date and the time of day of `time`, as german_date_time writes them.
std::string date_of(LocalTime time) {
  // Takes the first ten characters of german_date_time as the date. The character after them
  // separates it from the time of day, which time_of_day takes from index 11 on.
  return german_date_time(time).substr(0, 10);
}
std::string time_of_day(LocalTime time) {
  return german_date_time(time).substr(11);
}

}  // namespace

std::string week_text(std::string_view week, const WeekTally& tally) {
  // For example, days 1, minutes 24 and rounds 9 under "Diese Woche" give "Diese Woche: 1 Tag, 24
  // Minuten, 9 Runden".
  return std::string(week) + ": " + counted(tally.days, "Tag", "Tage") + ", " +
         counted(tally.minutes, "Minute", "Minuten") + ", " +
         counted(tally.rounds, "Runde", "Runden");
}

std::string trend_text(Trend trend) {
  switch (trend) {
    case Trend::better:
      return "\u2191 besser";
    case Trend::same:
      return "\u2192 gleich";
    case Trend::worse:
      return "\u2193 schlechter";
    case Trend::unknown:
      break;
  }
  // Unknown, and any value outside the listed trends, get the dash and "kein Vergleich".
  return "\u2013 kein Vergleich";
}

std::string next_text(const NextExercise& next) {
  return "Als Nächstes üben: " + next.exercise;
}

std::string chart_axis_text(std::string_view exercise) {
  const auto figure = family_figure_of(exercise);
  // An exercise unknown to the catalogue leaves the axis without a caption.
  if (!figure) return {};
  switch (figure->family) {
    case ExerciseFamily::path:
      return "Sekunden \u2013 weniger ist besser";
    case ExerciseFamily::arithmetic:
      return "Punkte \u2013 höher ist besser";
    case ExerciseFamily::memory:
      return "Fehlversuche \u2013 weniger ist besser";
    case ExerciseFamily::words:
      return "richtige Wörter \u2013 höher ist besser";
  }
  return {};
}

std::string day_text(const DayResult& day) {
  constexpr std::array<std::string_view, 7> kWeekdays{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
  // The day's distance from monday_of(day.day) indexes kWeekdays, 0 giving "Mo" and 6 "So". The
  // date shown is taken from the best round's time, not from day.day.
  const auto weekday = static_cast<std::size_t>(day.day - monday_of(day.day));
  std::string text = std::string(kWeekdays[weekday]) + ' ' + date_of(day.best.played_at) + ": " +
                     counted(day.rounds_played, "Runde", "Runden");
  // With no rounds listed, the day is summed up by its count and its best round. A words round's
  // best is shown as "N richtig" rather than the full tally sentence of result_text.
  if (day.rounds.empty()) {
    const auto figure = family_figure_of(day.best.exercise);
    const bool words = figure && figure->family == ExerciseFamily::words;
    return text + ", am besten " +
           (words ? std::to_string(day.best.figure) + " richtig" : result_text(day.best));
  }
  for (const RoundRecord& round : day.rounds) {
    // Each listed round goes on its own line: the time of day, two spaces, the result and then the
    // grade if it has one.
    text += '\n' + time_of_day(round.played_at) + "  " + result_text(round);
    if (round.grade) text += ", " + *round.grade;
  }
  return text;
}

std::string duration_text(const RoundRecord& round) {
  if (!round.duration_seconds) return "\u2013";
  // Minutes are whole; the seconds are zero-padded. For example, 125 seconds gives "2:05".
  return printf_text("%d:%02d", *round.duration_seconds / 60, *round.duration_seconds % 60);
}

std::string_view round_column_heading(RoundColumn column) {
  switch (column) {
    case RoundColumn::played:
      return "Gespielt";
    case RoundColumn::player:
      return "Kind";
    case RoundColumn::exercise:
      return "Übung";
    case RoundColumn::result:
      return "Ergebnis";
    case RoundColumn::grade:
      return "Note";
    case RoundColumn::duration:
      return "Dauer";
  }
  return {};
}

std::string round_column_text(const RoundRecord& round, RoundColumn column) {
  switch (column) {
    case RoundColumn::played:
      // The played column shows the full date and time, unlike the chart's day text, which splits
      // them.
      return german_date_time(round.played_at);
    case RoundColumn::player:
      return round.player;
    case RoundColumn::exercise:
      return round.exercise;
    case RoundColumn::result:
      return result_text(round);
    case RoundColumn::grade:
      return grade_text(round);
    case RoundColumn::duration:
      return duration_text(round);
  }
  // An empty cell is returned for a column value outside the enumeration.
  return {};
}

std::string removal_question(std::string_view player, std::size_t rounds) {
  // A std::string is made so that c_str gives the terminated string that %s needs.
  const std::string name(player);
  // With no rounds, the name appears twice, so it is passed twice.
  if (rounds == 0)
    return printf_text("„%s“ entfernen? „%s“ hat noch keine Runde gespielt.", name.c_str(),
                       name.c_str());
  if (rounds == 1)
    return printf_text(
        "„%s“ und die eine gespielte Runde entfernen? Sie lässt sich nicht zurückholen.",
        name.c_str());
  // Two or more rounds get the plural sentence. The count is narrowed to int to match %d.
  return printf_text(
      "„%s“ und alle %d gespielten Runden entfernen? Sie lassen sich nicht zurückholen.",
      name.c_str(), static_cast<int>(rounds));
}
