// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of reading the command line.
#include "command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CommandLine parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "denkfalke");
  return parse_command_line(static_cast<int>(arguments.size()), arguments.data());
}

}  // namespace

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
      {{"-h"}, CommandLine::Action::wrong},
      {{"--help", "spiel"}, CommandLine::Action::wrong},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.arguments).action, c.action);
}

TEST(CommandLineTest, AWrongArgumentIsNamed) {
  EXPECT_EQ(parse({"--zoom"}).error, "unbekanntes Argument \u201e--zoom\u201c");
}

TEST(CommandLineTest, UsageNamesEveryOption) {
  for (const char* option : {"--help", "--version"}) {
    EXPECT_NE(usage_text().find(option), std::string::npos) << option;
  }
}
