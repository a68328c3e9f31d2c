// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the command line.
#include "command_line.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>
#include <utility>

#include "game_version.h"
#include "german_quotes.h"
#include "wzoom.h"

namespace {

// Only the joined form is taken: the value is whatever follows the "=", so "--zoom" alone or
// "--zoom 150" falls through to the unknown-argument error.
constexpr std::string_view kZoomOption = "--zoom=";
constexpr std::string_view kExportOption = "--export";
constexpr std::string_view kExportJoined = "--export=";

// Builds the result for an argument that is not understood; parse_command_line returns it at once,
// so anything read before that argument is dropped.
CommandLine wrong(std::string error) {
  CommandLine command;
  command.action = CommandLine::Action::wrong;
  command.error = std::move(error);
  return command;
}

// Where each option's description begins in the usage, and the widest line of a description: a
// terminal's 80 columns.
constexpr std::size_t kDescriptionColumn = 18;
constexpr std::size_t kUsageWidth = 80;

// The columns a text takes on a terminal: its characters, not its bytes.
std::size_t columns_of(std::string_view text) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "ö", two bytes, takes
  // one column and the German texts line up.
  return static_cast<std::size_t>(std::ranges::count_if(
      text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// An option and its description, broken between words into lines no wider than kUsageWidth, each
// line's words from kDescriptionColumn on.
std::string option_lines(std::string_view option, std::string_view description) {
  // Starts with the option indented by two; for "--progress" the line is then 12 columns wide.
  std::string lines = "  " + std::string(option);
  std::size_t width = columns_of(lines);
  std::size_t next = 0;
  while (next < description.size()) {
    // find gives npos after the last word, which min turns into the text's end; two spaces in a
    // row give an empty word with a one-space gap.
    const std::size_t end = std::min(description.find(' ', next), description.size());
    const std::string_view word = description.substr(next, end - next);
    next = end + 1;
    // A word breaks the line only once the line already reaches past the description column; a
    // word wider than the line's room is still put on it.
    const bool new_line = width > kDescriptionColumn && width + 1 + columns_of(word) > kUsageWidth;
    if (new_line) lines += '\n';
    const std::size_t start = new_line ? 0 : width;
    // Pads up to column 18 for the first word or after a break, and one space otherwise;
    // "--progress" gets 6 spaces, so its description starts at column 18.
    const std::size_t gap = start < kDescriptionColumn ? kDescriptionColumn - start : 1;
    lines += std::string(gap, ' ');
    lines += word;
    width = start + gap + columns_of(word);
  }
  return lines + '\n';
}

// The zoom steps as the usage lists them: "50, 67, … 250 oder 300".
std::string zoom_steps_text() {
  std::string text;
  for (std::size_t i = 0; i < WZoom::kSteps.size(); ++i) {
    // Puts " oder " before the last step and ", " before the others; with a single step only its
    // number is written.
    if (i > 0) text += i + 1 == WZoom::kSteps.size() ? " oder " : ", ";
    text += std::to_string(WZoom::kSteps[i]);
  }
  return text;
}

}  // namespace

std::optional<ZoomChoice> zoom_choice_of(std::string_view text) {
  // The percent of "fit" is not used; text_of writes "fit" back without it.
  if (text == "fit") return ZoomChoice{true, WZoom::kNormal};
  int percent = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
  // The number must fill the whole text and be a zoom step, so "150%", " 150", "" and 149 give no
  // choice.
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
  // Starts after the program's name. The action is overwritten by each later one, while zoom and
  // show_progress are kept beside it.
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
      // The error quotes the whole argument, "--zoom=" included.
      if (!command.zoom) return wrong("unbekannte Größe " + german_quoted(argument));
    } else if (argument == kExportOption || argument.starts_with(kExportJoined)) {
      // The file follows as the next argument, or after "=" in the same one.
      std::string_view file = argument.substr(std::min(argument.size(), kExportJoined.size()));
      // The bare form takes the next argument as the file and skips it, even one that starts with
      // "--"; at the end of the line the file stays empty.
      if (argument == kExportOption && ++i < argc) file = argv[i];
      if (file.empty()) return wrong(german_quoted(kExportOption) + " ohne Dateinamen");
      command.action = CommandLine::Action::export_rounds;
      command.export_file = std::filesystem::path(file);
    } else {
      return wrong("unbekanntes Argument " + german_quoted(argument));
    }
  }
  return command;
}

std::string usage_text() {
  // Built from WZoom::kSteps, so the usage lists the same steps that zoom_choice_of accepts.
  const std::string zoom = "die Fenster in dieser Größe zeigen: " + zoom_steps_text();
  return "Aufruf: denkfalke [OPTION]\n"
         "Denkfalke 07: ein Trainingsspiel für Kinder, das Konzentration, Merkfähigkeit und\n"
         "Kopfrechnen übt. Ohne Option startet das Spiel mit seinem Hauptmenü.\n"
         "\n" +
         option_lines("--progress", "mit dem Hauptmenü das Fenster „Fortschritt“ öffnen") +
         option_lines("--zoom=PROZENT", zoom) +
         option_lines("--zoom=fit", "die Fenster so groß zeigen, wie der Bildschirm es erlaubt") +
         option_lines("--export DATEI",
                      "jede aufgezeichnete Runde als CSV in DATEI schreiben und enden") +
         option_lines("--help", "diese Hilfe zeigen und enden") +
         option_lines("--version", "Name und Version zeigen und enden") +
         "\n"
         "Mehr in der Hilfe des Spiels (F1) und in „man denkfalke“.\n";
}

std::string version_text() {
  return std::string("denkfalke ") + kGameVersion + "\n";
}
