// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of replacing a file whole: what a commit leaves, what a replacement dropped or failed
// leaves, and how a replacement moves.
#include "file_writing.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FileReplacementTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    directory = fs::temp_directory_path() /
                ("file_writing_" + std::string(test->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    file = directory / "runden.csv";
  }
  void TearDown() override {
    fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(directory);
  }

  static void put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> names_in_directory() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path directory;
  fs::path file;
};

// Writes `content` in two pieces and commits it.
bool replace(const fs::path& file, std::string_view content,
             FileReplacement::Options options = {}) {
  std::optional<FileReplacement> replacement = FileReplacement::begin(file, options);
  return replacement && replacement->write(content.substr(0, content.size() / 2)) &&
         replacement->write(content.substr(content.size() / 2)) && replacement->commit();
}

}  // namespace

TEST_F(FileReplacementTest, ACommitLeavesExactlyTheNewContentAndNothingBeside) {
  const std::string large(3 * 1024 * 1024, 'x');
  for (const FileReplacement::Sync sync :
       {FileReplacement::Sync::none, FileReplacement::Sync::to_disk}) {
    for (const std::optional<std::string>& before :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>(large)}) {
      SCOPED_TRACE(before ? std::to_string(before->size()) + " bytes before" : "no file before");
      fs::remove(file);
      if (before) put(file, *before);
      ASSERT_TRUE(replace(file, "Zeit,Spieler\r\n", {.sync = sync}));
      EXPECT_EQ(contents(file), "Zeit,Spieler\r\n");
      ASSERT_TRUE(replace(file, large, {.sync = sync}));
      EXPECT_EQ(contents(file), large);
      EXPECT_EQ(names_in_directory(), std::vector<std::string>{"runden.csv"});
    }
  }
}

TEST_F(FileReplacementTest, ANewFileGetsTheUmasksPermissionsAndAnOldFileKeepsItsOwn) {
  struct ModeCase {
    mode_t umask;
    std::optional<unsigned> before;  // the permissions of the file there; none: a new file
    unsigned after;
  };
  // clang-format off
  const ModeCase cases[] = {
      {0022, std::nullopt, 0644},
      {0077, std::nullopt, 0600},
      {0002, std::nullopt, 0664},
      {0000, std::nullopt, 0666},
      {0277, std::nullopt, 0400},
      {0022, 0600,         0600},
      {0077, 0644,         0644},
      {0022, 0640,         0640},
      {0000, 0400,         0400},
  };
  // clang-format on
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "umask " << std::oct << c.umask << ", before " << c.before.value_or(0));
    fs::remove(file);
    if (c.before) {
      put(file, "old");
      fs::permissions(file, static_cast<fs::perms>(*c.before));
    }
    const mode_t previous = ::umask(c.umask);
    const bool replaced = replace(file, "new");
    ::umask(previous);
    ASSERT_TRUE(replaced);
    const auto mode = static_cast<unsigned>(fs::status(file).permissions() & fs::perms::mask);
    EXPECT_EQ(mode, c.after) << std::oct << mode << " instead of " << c.after;
  }
}

TEST_F(FileReplacementTest, AReplacementDroppedWithoutCommitLeavesEverythingAsItWas) {
  {
    std::optional<FileReplacement> replacement = FileReplacement::begin(file);
    ASSERT_TRUE(replacement.has_value());
    EXPECT_TRUE(replacement->write("never seen"));
  }
  EXPECT_TRUE(fs::is_empty(directory));

  put(file, "old");
  {
    std::optional<FileReplacement> replacement = FileReplacement::begin(file);
    ASSERT_TRUE(replacement.has_value());
    EXPECT_TRUE(replacement->write("never seen"));
  }
  EXPECT_EQ(contents(file), "old");
  EXPECT_EQ(names_in_directory(), std::vector<std::string>{"runden.csv"});
}

TEST_F(FileReplacementTest, AFailedWriteFailsTheCommitAndKeepsTheOldFile) {
  put(file, "old");
  // A child process may write at most four bytes to any file: the fifth byte fails as on a
  // full disk.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit four_bytes{4, 4};
    if (::setrlimit(RLIMIT_FSIZE, &four_bytes) != 0) ::_exit(2);
    std::optional<FileReplacement> replacement = FileReplacement::begin(file);
    if (!replacement) ::_exit(3);
    const bool written = replacement->write("new content");
    const bool committed = replacement->commit();
    ::_exit(!written && !committed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write or the commit reported success";
  EXPECT_EQ(contents(file), "old");
  EXPECT_EQ(names_in_directory(), std::vector<std::string>{"runden.csv"});
}

TEST_F(FileReplacementTest, WhatCannotBeReplacedFailsWithoutLeavingAnything) {
  EXPECT_FALSE(FileReplacement::begin(directory / "missing" / "runden.csv").has_value());

  // A folder in the file's place cannot be replaced by a file, not even by root.
  fs::create_directory(file);
  put(file / "inside.txt", "kept");
  EXPECT_FALSE(replace(file, "x"));
  EXPECT_EQ(contents(file / "inside.txt"), "kept");
  EXPECT_EQ(names_in_directory(), std::vector<std::string>{"runden.csv"});
}

TEST_F(FileReplacementTest, OnlyTheFirstCommitCounts) {
  std::optional<FileReplacement> replacement = FileReplacement::begin(file);
  ASSERT_TRUE(replacement.has_value());
  ASSERT_TRUE(replacement->write("first"));
  ASSERT_TRUE(replacement->commit());
  put(file, "changed since");
  EXPECT_FALSE(replacement->write("second"));
  EXPECT_FALSE(replacement->commit());
  EXPECT_EQ(contents(file), "changed since");
}

TEST_F(FileReplacementTest, AMovedReplacementIsCommittedByItsNewOwnerAlone) {
  std::optional<FileReplacement> first = FileReplacement::begin(file);
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(first->write("moved "));
  FileReplacement moved(std::move(*first));
  EXPECT_FALSE(first->write("lost"));
  EXPECT_FALSE(first->commit());
  ASSERT_TRUE(moved.write("content"));

  // An assignment drops the replacement it overwrites.
  std::optional<FileReplacement> other = FileReplacement::begin(directory / "other.csv");
  ASSERT_TRUE(other.has_value());
  ASSERT_TRUE(other->write("dropped"));
  *other = std::move(moved);
  ASSERT_TRUE(other->commit());

  EXPECT_EQ(contents(file), "moved content");
  EXPECT_EQ(names_in_directory(), std::vector<std::string>{"runden.csv"});
}
