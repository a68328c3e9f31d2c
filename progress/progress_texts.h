// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the progress window: a round's result, the periods, and what it says when the
// record or a change of players went wrong; its overview, its chart and its questions.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "history_problem.h"
#include "history_store.h"
#include "progress_overview.h"
#include "round_record.h"

// A round's result as the window shows it: "12 Sekunden", "14 von 15 Punkten",
// "3 Fehlversuche", "7 richtig, 1 falsch von 9 Wörtern".
std::string result_text(const RoundRecord& round);

// A column of the windows' tables of rounds.
enum class RoundColumn { played, player, exercise, result, grade, duration };

// The heading of a column: "Gespielt", "Kind", "Übung", "Ergebnis", "Note", "Dauer".
std::string_view round_column_heading(RoundColumn column);

// A round's text in a column: when it was played, the player, the exercise, result_text,
// grade_text, duration_text.
std::string round_column_text(const RoundRecord& round, RoundColumn column);

// The name the save dialog suggests for a player's rounds: "fortschritt-Anna.csv". A slash,
// backslash or control character in the name becomes "-", so that the suggestion stays one file
// in the folder offered; a name longer than any new one may be (a name from an older record) is
// cut after kMostPlayerNameCharacters characters.
std::string export_file_name(std::string_view player);

// The grade of a round as shown, or "–" for a round without one.
std::string grade_text(const RoundRecord& round);

struct PeriodChoice {
  Period period;
  std::string_view name;
};

// The periods the window offers, in the order offered.
inline constexpr std::array<PeriodChoice, 3> kPeriodChoices{{
    {Period::last_7_days, "Letzte 7 Tage"},
    {Period::last_30_days, "Letzte 30 Tage"},
    {Period::all, "Alle Runden"},
}};

// What went wrong with the record's file, in a sentence for a parent.
std::string_view problem_text(HistoryProblem problem);

// How many rows of the record the window left out for values the game never writes (a damaged
// or hand-edited file), in one sentence.
std::string skipped_rows_text(int rows);

// What the check of the whole file found when it found damage.
std::string_view damage_text();

// What became of an export to `file`.
std::string export_text(ExportOutcome outcome, const std::string& file);

// Why a change of players was refused, in one plain sentence; empty when it was done.
std::string refusal_text(PlayerChange change);

// What the overview tells of a week: "Diese Woche: 3 Tage, 24 Minuten, 9 Runden", each count with
// its word in the singular where it is one.
std::string week_text(std::string_view week, const WeekTally& tally);

// The way an exercise goes, as an arrow and in words: "↑ besser", "→ gleich", "↓ schlechter".
std::string trend_text(Trend trend);

// The exercise to practise next: "Als Nächstes üben: Memory 3".
std::string next_text(const NextExercise& next);

// Beside the chart's value axis: what the figure counts and which way is better,
// "Sekunden – weniger ist besser".
std::string chart_axis_text(std::string_view exercise);

// What the chart's point of a day tells: the day, then each of its rounds at its time; of a day
// whose rounds were not read, how many it had and its best.
std::string day_text(const DayResult& day);

// How long a round was played, "2:05" (minutes and seconds); "–" for a round recorded without it.
std::string duration_text(const RoundRecord& round);

// The question before a player is removed, saying how many rounds go with them.
std::string removal_question(std::string_view player, std::size_t rounds);
