// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the command line.
#include "command_line.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>
#include <utility>

#include "game_version.h"
#include "wzoom.h"

namespace {

constexpr std::string_view kZoomOption = "--zoom=";
constexpr std::string_view kExportOption = "--export";
constexpr std::string_view kExportJoined = "--export=";

CommandLine wrong(std::string error) {
  CommandLine command;
  command.action = CommandLine::Action::wrong;
  command.error = std::move(error);
  return command;
}

std::string quoted(std::string_view text) {
  return "\u201e" + std::string(text) + "\u201c";
}

}  // namespace

std::optional<ZoomChoice> zoom_choice_of(std::string_view text) {
  if (text == "fit") return ZoomChoice{true, WZoom::kNormal};
  int percent = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
  if (error != std::errc() || end != text.data() + text.size() || !WZoom::is_step(percent)) {
    return std::nullopt;
  }
  return ZoomChoice{false, percent};
}

std::string text_of(const ZoomChoice& zoom) {
  return zoom.fit ? "fit" : std::to_string(zoom.percent);
}

CommandLine parse_command_line(int argc, const char* const* argv) {
  CommandLine command;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      command.action = CommandLine::Action::help;
    } else if (argument == "--version") {
      command.action = CommandLine::Action::version;
    } else if (argument == "--progress") {
      command.show_progress = true;
    } else if (argument.starts_with(kZoomOption)) {
      command.zoom = zoom_choice_of(argument.substr(kZoomOption.size()));
      if (!command.zoom) return wrong("unbekannte Größe " + quoted(argument));
    } else if (argument == kExportOption || argument.starts_with(kExportJoined)) {
      // The file follows as the next argument, or after "=" in the same one.
      std::string_view file = argument.substr(std::min(argument.size(), kExportJoined.size()));
      if (argument == kExportOption && ++i < argc) file = argv[i];
      if (file.empty()) return wrong(quoted(kExportOption) + " ohne Dateinamen");
      command.action = CommandLine::Action::export_rounds;
      command.export_file = std::filesystem::path(file);
    } else {
      return wrong("unbekanntes Argument " + quoted(argument));
    }
  }
  return command;
}

std::string usage_text() {
  return "Aufruf: denkfalke [OPTION]\n"
         "Denkfalke 07: ein Trainingsspiel für Kinder, das Konzentration, Merkfähigkeit und\n"
         "Kopfrechnen übt. Ohne Option startet das Spiel mit seinem Hauptmenü.\n"
         "\n"
         "  --progress      mit dem Hauptmenü das Fenster „Fortschritt“ öffnen\n"
         "  --zoom=PROZENT  die Fenster in dieser Größe zeigen: 50, 67, 75, 90, 100, 110,\n"
         "                  125, 150, 175, 200, 250 oder 300\n"
         "  --zoom=fit      die Fenster so groß zeigen, wie der Bildschirm es erlaubt\n"
         "  --export DATEI  jede aufgezeichnete Runde als CSV in DATEI schreiben und enden\n"
         "  --help          diese Hilfe zeigen und enden\n"
         "  --version       Name und Version zeigen und enden\n"
         "\n"
         "Mehr in der Hilfe des Spiels (F1) und in „man denkfalke“.\n";
}

std::string version_text() {
  return std::string("denkfalke ") + kGameVersion + "\n";
}
