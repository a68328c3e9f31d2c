// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the command line.
#include "command_line.h"

#include <string_view>

#include "game_version.h"

CommandLine parse_command_line(int argc, const char* const* argv) {
  CommandLine command;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      command.action = CommandLine::Action::help;
    } else if (argument == "--version") {
      command.action = CommandLine::Action::version;
    } else {
      return CommandLine{CommandLine::Action::wrong,
                         "unbekanntes Argument \u201e" + std::string(argument) + "\u201c"};
    }
  }
  return command;
}

std::string usage_text() {
  return "Aufruf: denkfalke [OPTION]\n"
         "Denkfalke 07: ein Trainingsspiel für Kinder, das Konzentration, Merkfähigkeit und\n"
         "Kopfrechnen übt. Ohne Option startet das Spiel mit seinem Hauptmenü.\n"
         "\n"
         "  --help       diese Hilfe zeigen und enden\n"
         "  --version    Name und Version zeigen und enden\n"
         "\n"
         "Mehr in der Hilfe des Spiels (F1) und in „man denkfalke“.\n";
}

std::string version_text() {
  return std::string("denkfalke ") + kGameVersion + "\n";
}
