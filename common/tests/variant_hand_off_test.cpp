// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the hand-off file: what is written, what is read back from every kind of file
// state, what the next window plays when the file cannot be written or another copy of the game
// wrote it, and the file's permissions.
#include "variant_hand_off.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "test_folder.h"

namespace fs = std::filesystem;

namespace {

class VariantHandOffTest : public testing::Test {
 protected:
  static bool running_as_root() { return ::geteuid() == 0; }

  TestFolder folder{"hand_off"};
  const fs::path& directory = folder.path();
  const fs::path file = directory / "z.txt";
};

struct ReadCase {
  const char* state;
  std::function<void(const fs::path& file)> prepare;
  std::optional<std::string> expected;
};

}  // namespace

TEST_F(VariantHandOffTest, ReadsBackEveryKindOfFileStateWithoutBlocking) {
  const std::string five_megabytes(5 * 1024 * 1024, '1');
  const ReadCase cases[] = {
      {"missing", [](const fs::path&) {}, std::nullopt},
      {"empty", [](const fs::path& f) { put_file(f, ""); }, ""},
      {"one digit", [](const fs::path& f) { put_file(f, "1"); }, "1"},
      {"digit and line end", [](const fs::path& f) { put_file(f, "1\n"); }, "1\n"},
      {"blank around digit", [](const fs::path& f) { put_file(f, " 5 "); }, " 5 "},
      {"5 MB of text", [&](const fs::path& f) { put_file(f, five_megabytes); },
       std::string(VariantHandOff::kMaxRead, '1')},
      {"directory", [](const fs::path& f) { fs::create_directory(f); }, std::nullopt},
      {"named pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       std::nullopt},
      {"link to another file",
       [](const fs::path& f) {
         put_file(f.parent_path() / "other.txt", "3");
         fs::create_symlink("other.txt", f);
       },
       "3"},
      {"link to nothing", [](const fs::path& f) { fs::create_symlink("gone.txt", f); },
       std::nullopt},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.state);
    fs::remove_all(directory);
    fs::create_directories(directory);
    c.prepare(file);
    EXPECT_EQ(VariantHandOff(file).read_variant(), c.expected);
  }
}

TEST_F(VariantHandOffTest, UnreadableFileReadsAsNoFile) {
  if (running_as_root()) GTEST_SKIP() << "root reads every file";
  put_file(file, "2");
  fs::permissions(file, fs::perms::none);
  EXPECT_EQ(VariantHandOff(file).read_variant(), std::nullopt);
}

TEST_F(VariantHandOffTest, WritesExactlyTheDigitAndReplacesWhatWasThere) {
  for (const std::string& before :
       {std::string(), std::string("1\n"), std::string(5 * 1024 * 1024, 'x')}) {
    SCOPED_TRACE(before.size());
    put_file(file, before);
    VariantHandOff hand_off(file);
    hand_off.write_variant("5");
    EXPECT_EQ(file_contents(file), "5");
    hand_off.write_variant("5");
    EXPECT_EQ(file_contents(file), "5");
    EXPECT_EQ(hand_off.read_variant(), "5");
  }
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), {}), 1);
}

TEST_F(VariantHandOffTest, ReplacesASymbolicLinkInsteadOfWritingThroughIt) {
  const fs::path other = directory / "other.txt";
  put_file(other, "precious");
  fs::create_symlink(other, file);

  VariantHandOff(file).write_variant("3");

  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(file_contents(file), "3");
  EXPECT_EQ(file_contents(other), "precious");
}

TEST_F(VariantHandOffTest, AFailedWriteStillHandsOverTheVariantJustChosen) {
  // A directory in the file's place cannot be replaced by a file, not even by root.
  fs::create_directory(file);
  VariantHandOff hand_off(file);
  hand_off.write_variant("4");
  EXPECT_EQ(hand_off.read_variant(), "4");
  EXPECT_EQ(hand_off.read_variant(), "4");
  hand_off.write_variant("2");
  EXPECT_EQ(hand_off.read_variant(), "2");

  // Once the file can be written again, it is the file that is read.
  fs::remove(file);
  hand_off.write_variant("6");
  EXPECT_EQ(hand_off.read_variant(), "6");
  put_file(file, "1");
  EXPECT_EQ(hand_off.read_variant(), "1");
}

TEST_F(VariantHandOffTest, AFailedWriteInAMissingDirectoryHandsOverTheVariant) {
  VariantHandOff hand_off(directory / "missing" / "z.txt");
  hand_off.write_variant("3");
  EXPECT_EQ(hand_off.read_variant(), "3");
}

TEST_F(VariantHandOffTest, AFailedWriteInAReadOnlyDirectoryKeepsTheOldFile) {
  if (running_as_root()) GTEST_SKIP() << "root writes into read-only directories";
  put_file(file, "1");
  fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec);
  VariantHandOff hand_off(file);
  hand_off.write_variant("5");
  EXPECT_EQ(file_contents(file), "1");
  EXPECT_EQ(hand_off.read_variant(), "5");
}

TEST_F(VariantHandOffTest, FilesBesideItAreNeitherFollowedNorRemoved) {
  // Another copy's temporary file, or a link someone put there.
  fs::path beside = file;
  beside += ".new";
  fs::create_symlink(directory / "elsewhere.txt", beside);
  VariantHandOff(file).write_variant("2");
  EXPECT_EQ(file_contents(file), "2");
  EXPECT_TRUE(fs::is_symlink(beside));
  EXPECT_FALSE(fs::exists(directory / "elsewhere.txt"));
}

TEST_F(VariantHandOffTest, AHandOffInMemoryOnlyHandsOverTheVariantAndWritesNothing) {
  const fs::path before = fs::current_path();
  fs::current_path(directory);
  VariantHandOff hand_off = VariantHandOff::in_memory_only();
  EXPECT_EQ(hand_off.read_variant(), std::nullopt);
  hand_off.write_variant("3");
  EXPECT_EQ(hand_off.read_variant(), "3");
  EXPECT_EQ(hand_off.read_variant(), "3");
  fs::current_path(before);
  EXPECT_TRUE(fs::is_empty(directory));
}

struct LostFileCase {
  const char* what;
  std::function<void(const fs::path& file)> change;
  std::optional<std::string> read_later;  // by a read with no write before it
};

TEST_F(VariantHandOffTest, TheReadRightAfterAWriteTakesTheVariantWrittenIfTheFileLostIt) {
  const LostFileCase cases[] = {
      {"untouched", [](const fs::path&) {}, "2"},
      {"another copy wrote", [](const fs::path& f) { put_file(f, "5"); }, "5"},
      {"another copy wrote a line", [](const fs::path& f) { put_file(f, "2\n"); }, "2\n"},
      {"removed", [](const fs::path& f) { fs::remove(f); }, std::nullopt},
      {"a directory now",
       [](const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
       },
       std::nullopt},
      {"a pipe now",
       [](const fs::path& f) {
         fs::remove(f);
         ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
       },
       std::nullopt},
  };
  for (const LostFileCase& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(file);
    VariantHandOff hand_off(file);
    hand_off.write_variant("2");
    c.change(file);
    EXPECT_EQ(hand_off.read_variant(), "2");
    // That read used the choice up: the next opening without a write reads the file.
    EXPECT_EQ(hand_off.read_variant(), c.read_later);
  }
}

TEST_F(VariantHandOffTest, TheOwnerMayReadAndWriteTheFileWhateverTheUmask) {
  struct UmaskCase {
    mode_t umask;
    unsigned expected_mode;
  };
  // clang-format off
  const UmaskCase cases[] = {
      {0022, 0644},
      {0077, 0600},
      {0000, 0666},
      {0227, 0640},
      {0477, 0600},  // would leave the owner only writing
      {0277, 0600},  // would leave the owner only reading
  };
  // clang-format on
  for (const UmaskCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.umask);
    fs::remove_all(file);
    const mode_t previous = ::umask(c.umask);
    VariantHandOff(file).write_variant("3");
    ::umask(previous);
    const auto mode = static_cast<unsigned>(fs::status(file).permissions() & fs::perms::mask);
    EXPECT_EQ(mode, c.expected_mode) << std::oct << mode << " instead of " << c.expected_mode;
    // A reader other than the writer, as the next run of the game is.
    EXPECT_EQ(VariantHandOff(file).read_variant(), "3");
  }
}

namespace {

// What a copy of the game found wrong while it raced another: bits of its exit status.
constexpr int kOwnChoiceLost = 1;
constexpr int kFileNotWhole = 2;

// One copy of the game: chooses `variant` over and over and opens its window each time; a
// third reader checks that the file always holds a whole variant of one of the two copies.
int play_one_copy(const fs::path& file, const std::string& variant, int choices) {
  int faults = 0;
  VariantHandOff hand_off(file);
  for (int choice = 0; choice < choices; ++choice) {
    hand_off.write_variant(variant);
    if (hand_off.read_variant() != variant) faults |= kOwnChoiceLost;
    const std::optional<std::string> seen = VariantHandOff(file).read_variant();
    if (seen != "1" && seen != "2") faults |= kFileNotWhole;
  }
  return faults;
}

}  // namespace

TEST_F(VariantHandOffTest, TwoCopiesWritingAtOnceEachOpenTheirOwnChoice) {
  constexpr int kChoices = 1000;
  put_file(file, "1");
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  pid_t copies[2];
  for (int copy = 0; copy < 2; ++copy) {
    copies[copy] = ::fork();
    ASSERT_GE(copies[copy], 0);
    if (copies[copy] == 0) {
      // Both copies wait until the other is there, so that their writes overlap.
      ::close(start[1]);
      char ignored;
      while (::read(start[0], &ignored, 1) < 0 && errno == EINTR) {
      }
      ::_exit(play_one_copy(file, std::to_string(copy + 1), kChoices));
    }
  }
  ::close(start[0]);
  ::close(start[1]);
  for (pid_t copy : copies) {
    int status = 0;
    ASSERT_EQ(::waitpid(copy, &status, 0), copy);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_FALSE(WEXITSTATUS(status) & kOwnChoiceLost) << "a copy opened the other's choice";
    EXPECT_FALSE(WEXITSTATUS(status) & kFileNotWhole) << "the file held no whole variant";
  }
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), {}), 1);
  const std::string last = file_contents(file);
  EXPECT_TRUE(last == "1" || last == "2") << last;
}
