// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window's texts.
#include "progress_texts.h"

#include <algorithm>

#include "exercise_catalogue.h"
#include "player_name.h"
#include "printf_text.h"

std::string result_text(const RoundRecord& round) {
  const auto figure = family_figure_of(round.exercise);
  if (!figure) return std::to_string(round.figure);
  switch (figure->family) {
    case ExerciseFamily::path:
      return printf_text(round.figure == 1 ? "%d Sekunde" : "%d Sekunden", round.figure);
    case ExerciseFamily::arithmetic:
      return printf_text("%d von %d Punkten", round.figure, kArithmeticTaskCount);
    case ExerciseFamily::memory:
      return printf_text(round.figure == 1 ? "%d Fehlversuch" : "%d Fehlversuche", round.figure);
    case ExerciseFamily::words: {
      const WordTally tally = round.words.value_or(WordTally{});
      return printf_text(tally.shown == 1 ? "%d richtig, %d falsch von %d Wort"
                                          : "%d richtig, %d falsch von %d Wörtern",
                         round.figure, tally.wrong, tally.shown);
    }
  }
  return std::to_string(round.figure);
}

std::string grade_text(const RoundRecord& round) {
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
  return {};
}

std::string export_file_name(std::string_view player) {
  // Cut after the most characters a new name may have, at the start of a character: a UTF-8
  // sequence is never cut.
  std::size_t characters = 0;
  std::size_t end = 0;
  for (; end < player.size(); ++end) {
    const bool starts_character = (static_cast<unsigned char>(player[end]) & 0xC0) != 0x80;
    if (starts_character && ++characters > kMostPlayerNameCharacters) break;
  }
  std::string name = "fortschritt-" + std::string(player.substr(0, end)) + ".csv";
  std::ranges::replace_if(
      name,
      [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
      },
      '-');
  return name;
}

std::string refusal_text(PlayerChange change) {
  switch (change) {
    case PlayerChange::done:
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
