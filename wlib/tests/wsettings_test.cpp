// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the settings file: kept across starts, and a bad file never stops the program.
#include "wsettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSettings>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "wtesting.h"

namespace fs = std::filesystem;

namespace {

class WSettingsTest : public testing::Test {
 protected:
  void SetUp() override { WSettings::use_file(file); }
  void TearDown() override { WSettings::use_file(std::nullopt); }

  void write_file(const std::string& content) { write_file(file, content); }
  static void write_file(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }

  // Writes `content` as another copy of the game does: a new file in place of the old.
  void write_as_another_copy(const std::string& content) {
    const fs::path other = directory.path() / "other.new";
    write_file(other, content);
    fs::rename(other, file);
  }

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
  WSettings::use_file(file);  // the next start
  EXPECT_EQ(WSettings::text("zoom"), "150");
}

TEST_F(WSettingsTest, AFileInADirectoryThatCannotBeMadeKeepsNothing) {
  const fs::path blocked = directory.path() / "a-file";
  std::ofstream(blocked) << "not a directory";
  WSettings::use_file(blocked / "settings.ini");
  WSettings::set_text("zoom", "200");
  EXPECT_EQ(WSettings::text("zoom"), std::nullopt);
}

TEST_F(WSettingsTest, OnlyARegularFileOfAtMost64KiBIsReadAndAnythingElseIsSetAside) {
  const std::string sound = "[General]\nzoom=150\n";
  const auto padded_to = [&](std::size_t size) {
    return sound + "#" + std::string(size - sound.size() - 2, '-') + "\n";
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::optional<std::string> zoom;
  };
  const Case cases[] = {
      {"64 KiB", [&](const fs::path& at) { write_file(at, padded_to(64 * 1024)); }, "150"},
      {"a byte more", [&](const fs::path& at) { write_file(at, padded_to(64 * 1024 + 1)); },
       std::nullopt},
      {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       std::nullopt},
      {"a link to a pipe",
       [&](const fs::path& at) {
         const fs::path pipe = directory.path() / "pipe";
         ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
         fs::create_symlink(pipe, at);
       },
       std::nullopt},
      {"a link to an endless device",
       [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, std::nullopt},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(directory.path());
    fs::create_directory(directory.path());
    c.make(file);
    // Opening a pipe that waited for a writer would hold the test up for good: the alarm ends it
    // as a failure instead.
    ::alarm(60);
    WSettings::use_file(file);
    EXPECT_EQ(WSettings::text("zoom"), c.zoom);
    WSettings::set_text("words/tempo", "2000");
    ::alarm(0);

    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(fs::exists(fs::symlink_status(fs::path(file) += ".damaged")), !c.zoom);
    WSettings::use_file(file);
    EXPECT_EQ(WSettings::text("zoom"), c.zoom);
    EXPECT_EQ(WSettings::text("words/tempo"), "2000");
  }
}

TEST_F(WSettingsTest, TheFileIsReadOnceAndAnotherCopysKeysStayAtTheNextChange) {
  write_file("[General]\nzoom=150\n");
  WSettings::use_file(file);
  write_as_another_copy("[General]\nplayer=Jan\nzoom=200\n");
  EXPECT_EQ(WSettings::text("zoom"), "150");  // as read at the start
  EXPECT_EQ(WSettings::text("player"), std::nullopt);

  WSettings::set_text("words/tempo", "2000");
  EXPECT_EQ(WSettings::text("zoom"), "200");
  EXPECT_EQ(WSettings::text("player"), "Jan");
  WSettings::use_file(file);
  EXPECT_EQ(WSettings::text("zoom"), "200");
  EXPECT_EQ(WSettings::text("player"), "Jan");
  EXPECT_EQ(WSettings::text("words/tempo"), "2000");
}

TEST_F(WSettingsTest, TheFileReadsTheSameToQtAndToTheGame) {
  const char* const texts[] = {
      "150",
      "",
      "Jürgen",
      "Anna, Ole",
      "@home",
      "\"quoted\" \\ back;slash=",
      " blank around ",
      "line\nbreak\ttab\x01"
      "1A",
      "\u202Eright to left",
      "semi;colon",
      "x)",
  };
  // A file of its own each time: Qt keeps what it read of a file while its size and time stay.
  int number = 0;
  const auto fresh_file = [&] {
    return directory.path() / ("settings-" + std::to_string(++number) + ".ini");
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const fs::path written_by_qt = fresh_file();
    {
      QSettings qt(QString::fromStdString(written_by_qt.string()), QSettings::IniFormat);
      qt.setValue("player", QString::fromUtf8(text));
      qt.setValue("words/tempo", "2000");
    }
    WSettings::use_file(written_by_qt);
    EXPECT_EQ(WSettings::text("player"), text);
    EXPECT_EQ(WSettings::text("words/tempo"), "2000");

    const fs::path written_by_the_game = fresh_file();
    WSettings::use_file(written_by_the_game);
    WSettings::set_text("player", text);
    WSettings::set_text("words/tempo", "2000");
    const QSettings qt(QString::fromStdString(written_by_the_game.string()), QSettings::IniFormat);
    EXPECT_EQ(qt.value("player").toString().toStdString(), text);
    EXPECT_EQ(qt.value("words/tempo").toString(), "2000");
  }
}
