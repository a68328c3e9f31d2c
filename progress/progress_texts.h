// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the progress window: a round's result, the periods, and what it says when the
// record or a change of players went wrong.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "history_problem.h"
#include "history_store.h"
#include "round_record.h"

// A round's result as the window shows it: "12 Sekunden", "14 von 15 Punkten",
// "3 Fehlversuche", "7 richtig, 1 falsch von 9 Wörtern".
std::string result_text(const RoundRecord& round);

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

// Why a change of players was refused, in one plain sentence; empty when it was done.
std::string refusal_text(PlayerChange change);
