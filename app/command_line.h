// SPDX-License-Identifier: GPL-3.0-or-later
// The game's command line: what it asks the program to do, and the texts it prints.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The size of the windows asked for: fitted to the screen, or one of the zoom steps.
struct ZoomChoice {
  bool fit = false;
  int percent = 100;  // when not fitted
  bool operator==(const ZoomChoice&) const = default;
};

// The zoom choice a text names: "fit" or a zoom step in per cent ("150"); none for any other.
std::optional<ZoomChoice> zoom_choice_of(std::string_view text);
// The text that names a zoom choice, as zoom_choice_of reads it.
std::string text_of(const ZoomChoice& zoom);

// What the command line asks for.
struct CommandLine {
  enum class Action {
    play,           // start the game
    help,           // print how to call the game, exit 0
    version,        // print the name and version, exit 0
    export_rounds,  // write every recorded round to `export_file`, exit 0 or 1
    wrong,          // print `error` and a hint, exit 2
  };
  Action action = Action::play;
  std::string error;                  // for Action::wrong: what is not understood
  std::filesystem::path export_file;  // for Action::export_rounds: where the rounds go
  std::optional<ZoomChoice> zoom;     // --zoom=PERCENT or --zoom=fit, for this start
  bool show_progress = false;         // --progress: the progress window opens with the menu
};

// Reads the arguments after the program's name. "--export FILE" and "--export=FILE" both name
// the file; when several actions are asked for, the last one counts.
CommandLine parse_command_line(int argc, const char* const* argv);

// What --help prints.
std::string usage_text();
// What --version prints.
std::string version_text();

// The exit code of a command line that is not understood.
inline constexpr int kWrongCommandLineExitCode = 2;
// The exit code of an export that failed.
inline constexpr int kExportFailedExitCode = 1;
