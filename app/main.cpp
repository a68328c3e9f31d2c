// SPDX-License-Identifier: GPL-3.0-or-later
// Denkfalke 07: a training game of concentration, memory and mental arithmetic.
#include <cstdio>

#include "application_class.h"
#include "command_line.h"
#include "export_rounds.h"

namespace {
// The installed game is started from the desktop menu, usually in the user's home, where it
// must leave no file; started from a folder, the game keeps its files right there.
#ifdef DENKFALKE_FILES_IN_USER_DIRECTORIES
constexpr FilePlace kFilePlace = FilePlace::user_directories;
#else
constexpr FilePlace kFilePlace = FilePlace::working_directory;
#endif

// The one application object, made before main runs.
ApplicationClass application{kFilePlace};
}  // namespace

int main(int argc, char** argv) {
  const CommandLine command = parse_command_line(argc, argv);
  switch (command.action) {
    case CommandLine::Action::help:
      std::fputs(usage_text().c_str(), stdout);
      return 0;
    case CommandLine::Action::version:
      std::fputs(version_text().c_str(), stdout);
      return 0;
    case CommandLine::Action::export_rounds: {
      // Before any window or Qt object is made: the export needs no display.
      const ExportReport report =
          export_rounds(game_files_for(kFilePlace).history, command.export_file);
      if (report.line) std::fprintf(stderr, "denkfalke: %s\n", report.line->c_str());
      return report.exit_status;
    }
    case CommandLine::Action::wrong:
      std::fprintf(stderr, "denkfalke: %s\nMehr mit: denkfalke --help\n", command.error.c_str());
      return kWrongCommandLineExitCode;
    case CommandLine::Action::play:
      break;
  }
  application.ask_for_zoom(command.zoom);
  application.ask_for_progress(command.show_progress);
  return application.run(argc, argv);
}
