// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of reading the command line.
#include "command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "wzoom.h"

namespace {

// Puts the program's name in front as the first argument, so each case lists only what follows it;
// `{"--help"}` reaches the parser as a count of 2.
CommandLine parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "denkfalke");
  return parse_command_line(static_cast<int>(arguments.size()), arguments.data());
}

}  // namespace

// These cases fix the rules: of two actions the later one wins (`--help --version` gives version,
// `--export runden.csv --help` gives help), an export without a file or with an empty one is
// wrong, and a short option or a stray word after an option is wrong.
TEST(CommandLineTest, ReadsWhatEachArgumentAsksFor) {
  struct Case {
    std::vector<const char*> arguments;
    CommandLine::Action action;
  };
  const Case cases[] = {
      {{}, CommandLine::Action::play},
      {{"--help"}, CommandLine::Action::help},
      {{"--version"}, CommandLine::Action::version},
      {{"--help", "--version"}, CommandLine::Action::version},
      {{"--export", "runden.csv"}, CommandLine::Action::export_rounds},
      {{"--export=runden.csv"}, CommandLine::Action::export_rounds},
      {{"--export", "runden.csv", "--help"}, CommandLine::Action::help},
      {{"--export"}, CommandLine::Action::wrong},
      {{"--export="}, CommandLine::Action::wrong},
      {{"--export", ""}, CommandLine::Action::wrong},
      {{"--exports", "runden.csv"}, CommandLine::Action::wrong},
      {{"-h"}, CommandLine::Action::wrong},
      {{"--help", "spiel"}, CommandLine::Action::wrong},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.arguments).action, c.action);
}

// The error quotes the argument between „ and “; `--zoom` without an equals sign counts as
// unknown, not as a zoom without a value.
TEST(CommandLineTest, AWrongArgumentIsNamed) {
  EXPECT_EQ(parse({"--zoom"}).error, "unbekanntes Argument \u201e--zoom\u201c");
  EXPECT_EQ(parse({"--export"}).error, "\u201e--export\u201c ohne Dateinamen");
}

// The file is taken as it stands: only the first equals sign splits, so `x=y.csv` stays whole; the
// next argument is the file even when it looks like an option; and a second `--export` replaces
// the first file.
TEST(CommandLineTest, TheExportTakesItsFileAsTheNextArgumentOrAfterAnEqualsSign) {
  struct Case {
    std::vector<const char*> arguments;
    const char* file;
  };
  const Case cases[] = {
      {{"--export", "runden.csv"}, "runden.csv"},
      {{"--export=/tmp/a b.csv"}, "/tmp/a b.csv"},
      {{"--export", "--help"}, "--help"},
      {{"--export=x=y.csv"}, "x=y.csv"},
      {{"--export", "erste.csv", "--export", "zweite.csv"}, "zweite.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const CommandLine command = parse(c.arguments);
    EXPECT_EQ(command.action, CommandLine::Action::export_rounds);
    EXPECT_EQ(command.export_file, c.file);
  }
}

// Zoom and progress leave the action at play; `fit` reads as `ZoomChoice{true, 100}`.
TEST(CommandLineTest, TheZoomAndTheProgressWindowAreAskedForTheStart) {
  struct Case {
    std::vector<const char*> arguments;
    std::optional<ZoomChoice> zoom;
    bool show_progress;
  };
  const Case cases[] = {
      {{}, std::nullopt, false},
      {{"--zoom=150"}, ZoomChoice{false, 150}, false},
      {{"--zoom=fit", "--progress"}, ZoomChoice{true, 100}, true},
      {{"--progress"}, std::nullopt, true},
  };
  for (const Case& c : cases) {
    const CommandLine command = parse(c.arguments);
    EXPECT_EQ(command.action, CommandLine::Action::play);
    EXPECT_EQ(command.zoom, c.zoom);
    EXPECT_EQ(command.show_progress, c.show_progress);
  }
  // An empty value, a percentage that is not accepted, `Fit` with a capital, a percent sign or a
  // plus sign each make the whole command line wrong.
  for (const char* wrong : {"--zoom=", "--zoom=140", "--zoom=Fit", "--zoom=150%", "--zoom=+150"}) {
    EXPECT_EQ(parse({wrong}).action, CommandLine::Action::wrong) << wrong;
  }
}

// Writing a choice as text and reading it back gives the same choice, for fit as for either end of
// the steps.
TEST(CommandLineTest, AZoomIsKeptAsTheTextItIsReadFrom) {
  for (const ZoomChoice zoom :
       {ZoomChoice{true, 100}, ZoomChoice{false, 50}, ZoomChoice{false, 300}}) {
    EXPECT_EQ(zoom_choice_of(text_of(zoom)), zoom);
  }
}

TEST(CommandLineTest, UsageNamesEveryOption) {
  for (const char* option :
       {"--help", "--version", "--export DATEI", "--progress", "--zoom=PROZENT", "--zoom=fit"}) {
    EXPECT_NE(usage_text().find(option), std::string::npos) << option;
  }
}

TEST(CommandLineTest, UsageLinesUpEveryOptionsDescriptionAndItsContinuation) {
  // An option's line: two blanks, the option, at least two blanks, then its description.
  std::size_t description_column = std::string::npos;
  std::istringstream usage(usage_text());
  for (std::string line; std::getline(usage, line);) {
    // The search for the gap starts at 2 so the two leading blanks are not taken for it; in `
    // --help  Text` the gap is at 8 and the description starts at 10.
    if (line.starts_with("  --")) {
      const std::size_t gap = line.find("  ", 2);
      ASSERT_NE(gap, std::string::npos) << line;
      const std::size_t column = line.find_first_not_of(' ', gap);
      // The first option line sets the column; every later option line must match it.
      if (description_column == std::string::npos) description_column = column;
      EXPECT_EQ(column, description_column) << line;
    } else if (line.starts_with("  ")) {
      EXPECT_EQ(line.find_first_not_of(' '), description_column) << line;
    }
  }
  // Fails when no option line was found at all, so the loop cannot pass with nothing checked.
  EXPECT_NE(description_column, std::string::npos);
}

TEST(CommandLineTest, UsageListsEveryZoomStepAndNoOther) {
  const std::string usage = usage_text();
  const std::size_t start = usage.find("zeigen: ");
  const std::size_t end = usage.find("--zoom=fit");
  // The zoom steps are the text from `zeigen: ` up to the `--zoom=fit` line; the start must come
  // before it.
  ASSERT_LT(start, end);
  const std::string listed = usage.substr(start, end - start);
  std::vector<int> steps;
  // Each run of digits is one step; when a run ends the text, `after` is npos, `substr` takes the
  // rest, and the search from npos ends the loop.
  for (std::size_t digit = listed.find_first_of("0123456789"); digit != std::string::npos;) {
    const std::size_t after = listed.find_first_not_of("0123456789", digit);
    steps.push_back(std::stoi(listed.substr(digit, after - digit)));
    digit = listed.find_first_of("0123456789", after);
  }
  EXPECT_EQ(steps, std::vector<int>(WZoom::kSteps.begin(), WZoom::kSteps.end()));
  // The last step is joined by " oder " and ends its line, so no further step may follow it.
  EXPECT_NE(listed.find(" oder " + std::to_string(WZoom::kSteps.back()) + "\n"), std::string::npos)
      << listed;
}
