// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the progress window's texts.
#include "progress_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Builds a round played at a fixed moment by "Anna", so each case below varies only the exercise,
// the figure, the optional word tally and the optional grade.
RoundRecord round_of(const char* exercise, int figure, std::optional<WordTally> words = {},
                     std::optional<std::string> grade = {}) {
  return RoundRecord{{1'700'000'000, 60}, "Anna", exercise, figure, words, grade};
}

}  // namespace

// The unit of the result follows the exercise family. Zahlenstraße and Buchstabenstraße count
// seconds, Rechenübung counts points out of 15, Memory counts failed attempts and
// Merkfähigkeitsübung counts words. A figure of 1 takes the singular, and a round without a grade
// shows a dash.
TEST(ProgressTextsTest, AResultIsToldInTheUnitOfItsFamily) {
  struct Case {
    RoundRecord round;
    const char* result;
    const char* grade;
  };
  const Case cases[] = {
      {round_of("Zahlenstraße 2", 12, {}, "Note 2"), "12 Sekunden", "Note 2"},
      {round_of("Buchstabenstraße 1", 1, {}, "Note 1"), "1 Sekunde", "Note 1"},
      {round_of("Rechenübung 1", 14, {}, "Note 1   Sehr gut"), "14 von 15 Punkten",
       "Note 1   Sehr gut"},
      {round_of("Memory 4", 3, {}, "Note 1"), "3 Fehlversuche", "Note 1"},
      {round_of("Memory 1", 1, {}, "Note 1"), "1 Fehlversuch", "Note 1"},
      {round_of("Merkfähigkeitsübung 2", 7, WordTally{1, 14}), "7 richtig, 1 falsch von 14 Wörtern",
       "\u2013"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(result_text(c.round), c.result);
    EXPECT_EQ(grade_text(c.round), c.grade);
  }
}

TEST(ProgressTextsTest, EveryProblemAndRefusalIsToldAndADoneChangeSaysNothing) {
  for (HistoryProblem problem :
       {HistoryProblem::damaged_file_set_aside, HistoryProblem::cannot_open,
        HistoryProblem::read_only, HistoryProblem::locked, HistoryProblem::disk_full,
        HistoryProblem::io_error, HistoryProblem::unknown_version}) {
    // Each history problem must give a sentence; an empty one would leave the window silent about
    // it.
    EXPECT_FALSE(problem_text(problem).empty());
  }
  for (PlayerChange change :
       {PlayerChange::empty_name, PlayerChange::name_taken, PlayerChange::name_too_long,
        PlayerChange::control_character, PlayerChange::direction_character,
        PlayerChange::no_such_player, PlayerChange::last_player, PlayerChange::unavailable}) {
    EXPECT_FALSE(refusal_text(change).empty());
  }
  // A change that went through has no refusal, so the caller can show the empty text as no
  // message.
  EXPECT_TRUE(refusal_text(PlayerChange::done).empty());
  EXPECT_EQ(refusal_text(PlayerChange::name_too_long), "Ein Name darf höchstens 40 Zeichen haben.");
}

// The name is "fortschritt-" + player + ".csv". Slashes, backslashes, newlines and tabs each
// become one "-", while spaces and dots stay. For example, "../../etc/passwd" keeps its dots and
// its three slashes turn into dashes.
TEST(ProgressTextsTest, TheSuggestedExportFileIsOneFileWhateverThePlayerIsCalled) {
  const std::pair<const char*, const char*> cases[] = {
      {"Anna", "fortschritt-Anna.csv"},
      {"Kind 2", "fortschritt-Kind 2.csv"},
      {"../../etc/passwd", "fortschritt-..-..-etc-passwd.csv"},
      {"a\\b", "fortschritt-a-b.csv"},
      {"Anna\nOle\t", "fortschritt-Anna-Ole-.csv"},
  };
  // Streaming the player name into the assertion tells which case failed.
  for (const auto& [player, file] : cases) EXPECT_EQ(export_file_name(player), file) << player;
}

TEST(ProgressTextsTest, AWeekIsToldWithEachCountInTheSingularWhereItIsOne) {
  EXPECT_EQ(week_text("Diese Woche", {3, 24, 9}), "Diese Woche: 3 Tage, 24 Minuten, 9 Runden");
  EXPECT_EQ(week_text("Letzte Woche", {1, 1, 1}), "Letzte Woche: 1 Tag, 1 Minute, 1 Runde");
  // A count of zero still takes the plural.
  EXPECT_EQ(week_text("Diese Woche", {0, 0, 0}), "Diese Woche: 0 Tage, 0 Minuten, 0 Runden");
}

TEST(ProgressTextsTest, TheWayAnExerciseGoesIsAnArrowAndAWord) {
  EXPECT_EQ(trend_text(Trend::better), "↑ besser");
  EXPECT_EQ(trend_text(Trend::same), "→ gleich");
  EXPECT_EQ(trend_text(Trend::worse), "↓ schlechter");
  EXPECT_EQ(trend_text(Trend::unknown), "– kein Vergleich");
  // Only the exercise is shown; the reason it was chosen does not appear in the text.
  EXPECT_EQ(next_text({"Memory 3", NextReason::longest_unplayed}), "Als Nächstes üben: Memory 3");
}

TEST(ProgressTextsTest, TheChartSaysBesideItsAxisWhichWayIsBetter) {
  EXPECT_EQ(chart_axis_text("Zahlenstraße 1"), "Sekunden – weniger ist besser");
  EXPECT_EQ(chart_axis_text("Rechenübung 2"), "Punkte – höher ist besser");
  EXPECT_EQ(chart_axis_text("Memory 4"), "Fehlversuche – weniger ist besser");
  // Each axis names its unit and then the direction that counts as better: "weniger" for seconds
  // and failed attempts, "höher" for points and right words.
  EXPECT_EQ(chart_axis_text("Merkfähigkeitsübung 1"), "richtige Wörter – höher ist besser");
}

TEST(ProgressTextsTest, ADaysPointTellsTheDayAndEachOfItsRoundsAtItsTime) {
  // Tuesday, 14 November 2023, 23:13 in Berlin.
  RoundRecord first = round_of("Rechenübung 1", 9, {}, "Note 4  ausreichend");
  RoundRecord second = first;
  // One minute after the first round, so the second line reads 23:14.
  second.played_at.utc_seconds += 60;
  second.figure = 12;
  second.grade = "Note 2  gut";
  // The day of the first round, the round with 12 points, both rounds in the order played, and the
  // count 2.
  const DayResult day{local_day(first.played_at), second, {first, second}, 2};
  // The header line gives the weekday, the date and the count. Each round then follows on its own
  // line with its time, result and grade, joined by ", ".
  EXPECT_EQ(day_text(day),
            "Di 14.11.2023: 2 Runden\n"
            "23:13  9 von 15 Punkten, Note 4  ausreichend\n"
            "23:14  12 von 15 Punkten, Note 2  gut");

  // A day further back tells its tally alone.
  const std::vector<DayTally> tallies{
      {local_day(first.played_at), "Rechenübung 1", 5, 12, 0, 0},
      {local_day(first.played_at), "Merkfähigkeitsübung 2", 1, 7, 0, 0}};
  // tallied_days keeps the tallies of the named exercise. Here the third field, 5, is the round
  // count and the fourth, 12, is the best figure, told in the exercise's unit.
  EXPECT_EQ(day_text(tallied_days(tallies, "Rechenübung 1").front()),
            "Di 14.11.2023: 5 Runden, am besten 12 von 15 Punkten");
  EXPECT_EQ(day_text(tallied_days(tallies, "Merkfähigkeitsübung 2").front()),
            "Di 14.11.2023: 1 Runde, am besten 7 richtig");
}

TEST(ProgressTextsTest, TheWindowSaysHowManyRowsItLeftOutAndHowAnExportWent) {
  // A count of one is written as "Eine Zeile" with singular verbs, and any other count uses the
  // number with plural verbs.
  EXPECT_EQ(skipped_rows_text(1),
            "Eine Zeile der Datei mit den Runden enthält Werte, die das "
            "Spiel nie schreibt, und wird nicht gezeigt.");
  EXPECT_EQ(skipped_rows_text(3),
            "3 Zeilen der Datei mit den Runden enthalten Werte, die das "
            "Spiel nie schreibt, und werden nicht gezeigt.");
  EXPECT_EQ(export_text(ExportOutcome::written, "/home/a/r.csv"), "Gespeichert: /home/a/r.csv");
  EXPECT_EQ(export_text(ExportOutcome::cannot_write_file, "/r.csv"),
            "Die Datei /r.csv lässt sich nicht schreiben.");
  // Only the outcomes written and cannot_write_file mention the path.
  EXPECT_EQ(export_text(ExportOutcome::unavailable, "/r.csv"),
            "Die Runden lassen sich gerade nicht lesen.");
  EXPECT_EQ(export_text(ExportOutcome::no_record, "/r.csv"),
            "Es gibt noch keine Runden zum Speichern.");
}

TEST(ProgressTextsTest, ARoundsDurationIsMinutesAndSecondsOrADash) {
  RoundRecord round = round_of("Memory 1", 3);
  // round_of sets no duration, so the column shows a dash.
  EXPECT_EQ(duration_text(round), "–");
  round.duration_seconds = 125;
  // 125 seconds is 2 minutes and 5 seconds, with the seconds padded to two digits.
  EXPECT_EQ(duration_text(round), "2:05");
  round.duration_seconds = 59;
  EXPECT_EQ(duration_text(round), "0:59");
}

TEST(ProgressTextsTest, EachColumnOfATableOfRoundsHasItsHeadingAndItsTextOfARound) {
  RoundRecord round = round_of("Memory 1", 3);
  round.player = "Anna";
  round.played_at = {1'797'411'600, 60};  // 16.12.2026 10:00 in Berlin
  round.grade = "Note 2";
  round.duration_seconds = 125;
  struct ColumnCase {
    RoundColumn column;
    std::string_view heading;
    std::string text;
  };
  // The result column is compared with result_text, so it follows whatever that function gives.
  const ColumnCase cases[] = {
      {RoundColumn::played, "Gespielt", "16.12.2026 10:00"},
      {RoundColumn::player, "Kind", "Anna"},
      {RoundColumn::exercise, "Übung", "Memory 1"},
      {RoundColumn::result, "Ergebnis", result_text(round)},
      {RoundColumn::grade, "Note", "Note 2"},
      {RoundColumn::duration, "Dauer", "2:05"},
  };
  for (const ColumnCase& test : cases) {
    EXPECT_EQ(round_column_heading(test.column), test.heading);
    // Streaming the heading into the assertion names the column that failed.
    EXPECT_EQ(round_column_text(round, test.column), test.text) << test.heading;
  }
}

TEST(ProgressTextsTest, TheRemovalQuestionSaysHowManyRoundsGoWithThePlayer) {
  // Zero rounds, one round and more rounds each get their own wording.
  EXPECT_EQ(removal_question("Lena", 0), "„Lena“ entfernen? „Lena“ hat noch keine Runde gespielt.");
  EXPECT_EQ(removal_question("Lena", 1),
            "„Lena“ und die eine gespielte Runde entfernen? Sie lässt sich nicht zurückholen.");
  EXPECT_EQ(removal_question("Lena", 12),
            "„Lena“ und alle 12 gespielten Runden entfernen? Sie lassen sich nicht zurückholen.");
}

TEST(ProgressTextsTest, TheSuggestedExportFileOfALongNameKeepsItsFirst40CharactersWhole) {
  std::string umlauts;
  // The 5000 umlauts take 10'000 bytes in UTF-8.
  for (int i = 0; i < 5000; ++i) umlauts += "\u00fc";  // two bytes each
  // The limit counts characters, not bytes. Forty umlauts are 80 bytes, and "a" followed by
  // umlauts keeps the "a" and 39 umlauts, 78 bytes, so no character is cut in half.
  const std::pair<std::string, std::string> cases[] = {
      {std::string(40, 'a'), std::string(40, 'a')},
      {std::string(10'000, 'a'), std::string(40, 'a')},
      {umlauts, umlauts.substr(0, 80)},
      {"a" + umlauts, "a" + umlauts.substr(0, 78)},
  };
  for (const auto& [player, kept] : cases) {
    // The failure message reports the byte size rather than the long name itself.
    EXPECT_EQ(export_file_name(player), "fortschritt-" + kept + ".csv") << player.size();
  }
}
