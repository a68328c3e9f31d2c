// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the settings file: kept across starts, and a bad file never stops the program.
#include "wsettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "wtesting.h"

namespace fs = std::filesystem;

namespace {

class WSettingsTest : public testing::Test {
 protected:
  void SetUp() override { WSettings::use_file(file); }
  void TearDown() override { WSettings::use_file(std::nullopt); }

  void write_file(const std::string& content) { std::ofstream(file, std::ios::binary) << content; }

  wtesting::TemporaryWorkingDirectory directory;
  fs::path file = directory.path() / "settings.ini";
};

}  // namespace

TEST_F(WSettingsTest, KeepsTextsInTheFileAcrossStarts) {
  EXPECT_EQ(WSettings::text("zoom"), std::nullopt);
  WSettings::set_text("zoom", "150");
  WSettings::set_text("words/tempo", "2000");

  WSettings::use_file(std::nullopt);  // the program ends ...
  WSettings::use_file(file);          // ... and starts again
  EXPECT_EQ(WSettings::text("zoom"), "150");
  EXPECT_EQ(WSettings::text("words/tempo"), "2000");
}

TEST_F(WSettingsTest, WithoutAFileTheyLastAsLongAsTheProgram) {
  WSettings::use_file(std::nullopt);
  WSettings::set_text("zoom", "fit");
  EXPECT_EQ(WSettings::text("zoom"), "fit");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(WSettingsTest, ADamagedFileGivesNoSettingsAndIsSetAsideAtTheNextChange) {
  write_file("[General\nzoom=150\n\x01\x02\xff garbage =\n");
  EXPECT_EQ(WSettings::text("zoom"), std::nullopt);

  WSettings::set_text("zoom", "200");
  EXPECT_EQ(WSettings::text("zoom"), "200");
  EXPECT_TRUE(fs::exists(fs::path(file) += ".damaged"));
}

TEST_F(WSettingsTest, AFileThatCannotBeReadOrWrittenChangesNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads and writes any file";
  write_file("[General]\nzoom=150\n");
  fs::permissions(file, fs::perms::none);
  EXPECT_EQ(WSettings::text("zoom"), std::nullopt);
  WSettings::set_text("zoom", "200");  // nothing kept, nothing thrown
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(WSettings::text("zoom"), "150");
}

TEST_F(WSettingsTest, AFileInADirectoryThatCannotBeMadeKeepsNothing) {
  const fs::path blocked = directory.path() / "a-file";
  std::ofstream(blocked) << "not a directory";
  WSettings::use_file(blocked / "settings.ini");
  WSettings::set_text("zoom", "200");
  EXPECT_EQ(WSettings::text("zoom"), std::nullopt);
}
