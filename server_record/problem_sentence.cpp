// SPDX-License-Identifier: GPL-3.0-or-later
// The sentences of the school server's problems, in one table.
#include "problem_sentence.h"

#include <array>

namespace {

struct ProblemSentence {
  ServerProblem problem;
  std::string_view sentence;
};

// clang-format off
constexpr std::array kProblemSentences{
    ProblemSentence{ServerProblem::unreachable,
        "Der Schulserver ist gerade nicht erreichbar: Die Runden bleiben auf diesem Computer "
        "und werden später gesendet."},
    ProblemSentence{ServerProblem::login_refused,
        "Der Schulserver hat die Anmeldung dieses Computers abgelehnt (Name oder Passwort "
        "fehlt oder stimmt nicht): Die Runden bleiben auf diesem Computer, bis die Anmeldung gelingt."},
    ProblemSentence{ServerProblem::certificate_not_verified,
        "Das Zertifikat des Schulservers ließ sich nicht prüfen, darum sendet das Spiel nichts "
        "dorthin: Die Runden bleiben auf diesem Computer, bis das behoben ist."},
    ProblemSentence{ServerProblem::schema_missing,
        "Auf dem Schulserver ist die Datenbank des Spiels nicht eingerichtet: Die Runden "
        "bleiben auf diesem Computer, bis sie es ist."},
    ProblemSentence{ServerProblem::schema_older,
        "Die Datenbank auf dem Schulserver ist älter als dieses Spiel: Die Runden bleiben auf "
        "diesem Computer, bis sie erneuert ist."},
    ProblemSentence{ServerProblem::schema_newer,
        "Die Datenbank auf dem Schulserver ist neuer als dieses Spiel: Die Runden bleiben auf "
        "diesem Computer, bis das Spiel erneuert ist."},
    ProblemSentence{ServerProblem::not_allowed,
        "Dieser Computer darf für seine Klasse keine Runden an den Schulserver senden: Die "
        "Runden bleiben hier, bis er dafür freigegeben ist."},
    ProblemSentence{ServerProblem::unknown_player,
        "Auf dem Schulserver fehlt ein Kind, das hier gespielt hat (umbenannt oder entfernt): "
        "Seine Runden bleiben auf diesem Computer, die der anderen werden gesendet."},
    ProblemSentence{ServerProblem::module_missing,
        "Der Teil des Spiels für den Schulserver ist nicht installiert: Die Runden bleiben auf "
        "diesem Computer."},
    ProblemSentence{ServerProblem::other,
        "Beim Senden an den Schulserver ist etwas schiefgegangen: Die Runden bleiben auf "
        "diesem Computer und werden später noch einmal gesendet."},
};
// clang-format on

}  // namespace

std::string_view problem_sentence(ServerProblem problem) {
  for (const ProblemSentence& entry : kProblemSentences) {
    if (entry.problem == problem) return entry.sentence;
  }
  return {};
}
