// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of replacing a file whole: what a commit leaves, what a replacement dropped or failed
// leaves, and how a replacement moves.
#include "file_writing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "test_folder.h"

namespace fs = std::filesystem;

namespace {

class FileReplacementTest : public testing::Test {
 protected:
  std::vector<std::string> names_in_directory() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TestFolder folder{"file_writing"};
  const fs::path& directory = folder.path();
  const fs::path file = directory / "runden.csv";
};

// Writes `content` in two pieces and commits it.
bool replace(const fs::path& file, std::string_view content,
             FileReplacement::Options options = {}) {
  std::optional<FileReplacement> replacement = FileReplacement::begin(file, options);
  return replacement && replacement->write(content.substr(0, content.size() / 2)) &&
         replacement->write(content.substr(content.size() / 2)) && replacement->commit();
}

// The status `body` ends a child process with; -1 when the child ended otherwise: killed by a
// signal such as SIGPIPE, or by the alarm that ends it when it hangs for 10 s.
int run_in_child(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::alarm(10);
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// All that can be read from the open end of a pipe until its writer closes it.
std::string read_to_end(int descriptor) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

bool running_as_root() {
  return ::geteuid() == 0;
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
      if (before) put_file(file, *before);
      ASSERT_TRUE(replace(file, "Zeit,Spieler\r\n", {.sync = sync}));
      EXPECT_EQ(file_contents(file), "Zeit,Spieler\r\n");
      ASSERT_TRUE(replace(file, large, {.sync = sync}));
      EXPECT_EQ(file_contents(file), large);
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
      put_file(file, "old");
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

  put_file(file, "old");
  {
    std::optional<FileReplacement> replacement = FileReplacement::begin(file);
    ASSERT_TRUE(replacement.has_value());
    EXPECT_TRUE(replacement->write("never seen"));
  }
  EXPECT_EQ(file_contents(file), "old");
  EXPECT_EQ(names_in_directory(), std::vector<std::string>{"runden.csv"});
}

TEST_F(FileReplacementTest, AFailedWriteFailsTheCommitAndKeepsTheOldFile) {
  put_file(file, "old");
  // A child process may write at most four bytes to any file: the fifth byte fails as on a
  // full disk.
  const int status = run_in_child([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit four_bytes{4, 4};
    if (::setrlimit(RLIMIT_FSIZE, &four_bytes) != 0) return 2;
    std::optional<FileReplacement> replacement = FileReplacement::begin(file);
    if (!replacement) return 3;
    const bool written = replacement->write("new content");
    const bool committed = replacement->commit();
    return !written && !committed ? 0 : 1;
  });
  EXPECT_EQ(status, 0) << "the write or the commit reported success";
  EXPECT_EQ(file_contents(file), "old");
  EXPECT_EQ(names_in_directory(), std::vector<std::string>{"runden.csv"});
}

TEST_F(FileReplacementTest, WhatCannotBeReplacedFailsWithoutLeavingAnything) {
  EXPECT_FALSE(FileReplacement::begin(directory / "missing" / "runden.csv").has_value());

  struct UnreplaceableCase {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::function<bool(const fs::path&)> still_there;
  };
  const UnreplaceableCase cases[] = {
      // Not even by root.
      {"a folder",
       [](const fs::path& f) {
         fs::create_directory(f);
         put_file(f / "inside.txt", "kept");
       },
       [](const fs::path& f) { return file_contents(f / "inside.txt") == "kept"; }},
      {"a socket",
       [](const fs::path& f) {
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         ASSERT_LT(f.string().size(), sizeof address.sun_path);
         std::strcpy(address.sun_path, f.c_str());
         const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
         ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address),
                   0);
         ::close(listening);
       },
       [](const fs::path& f) { return fs::is_socket(f); }},
  };
  for (const UnreplaceableCase& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(file);
    c.make(file);
    EXPECT_FALSE(replace(file, "x"));
    EXPECT_TRUE(c.still_there(file));
    EXPECT_EQ(names_in_directory(), std::vector<std::string>{"runden.csv"});
  }
}

TEST_F(FileReplacementTest, OnlyTheFirstCommitCounts) {
  std::optional<FileReplacement> replacement = FileReplacement::begin(file);
  ASSERT_TRUE(replacement.has_value());
  ASSERT_TRUE(replacement->write("first"));
  ASSERT_TRUE(replacement->commit());
  put_file(file, "changed since");
  EXPECT_FALSE(replacement->write("second"));
  EXPECT_FALSE(replacement->commit());
  EXPECT_EQ(file_contents(file), "changed since");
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

  EXPECT_EQ(file_contents(file), "moved content");
  EXPECT_EQ(names_in_directory(), std::vector<std::string>{"runden.csv"});
}

TEST_F(FileReplacementTest, APipeWithAReaderReceivesTheBytesAndStaysAPipe) {
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  const int reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const bool replaced = replace(file, "Zeit,Spieler\r\n");
  const std::string received = read_to_end(reader);
  ::close(reader);
  EXPECT_TRUE(replaced);
  EXPECT_EQ(received, "Zeit,Spieler\r\n");
  EXPECT_TRUE(fs::is_fifo(file));
  EXPECT_EQ(names_in_directory(), std::vector<std::string>{"runden.csv"});
}

TEST_F(FileReplacementTest, StandardOutputReceivesTheBytes) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  const int status = run_in_child([&] {
    ::close(pipe_ends[0]);
    if (::dup2(pipe_ends[1], STDOUT_FILENO) < 0) return 2;
    ::close(pipe_ends[1]);
    return replace("/dev/stdout", "Zeit,Spieler\r\n") ? 0 : 1;
  });
  ::close(pipe_ends[1]);
  EXPECT_EQ(read_to_end(pipe_ends[0]), "Zeit,Spieler\r\n");
  ::close(pipe_ends[0]);
  EXPECT_EQ(status, 0);
}

TEST_F(FileReplacementTest, APipeThatNobodyReadsFailsAtOnce) {
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(run_in_child([&] { return FileReplacement::begin(file).has_value() ? 1 : 0; }), 0)
      << "the replacement began, or waited for a reader";
  EXPECT_TRUE(fs::is_fifo(file));

  // A reader that goes away while the bytes are written fails the write; the signal that
  // would end the game is not delivered.
  EXPECT_EQ(run_in_child([&] {
              const int reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
              std::optional<FileReplacement> replacement = FileReplacement::begin(file);
              ::close(reader);
              if (!replacement) return 2;
              const bool written = replacement->write("Zeit,Spieler\r\n");
              return !written && !replacement->commit() ? 0 : 1;
            }),
            0);
  EXPECT_EQ(names_in_directory(), std::vector<std::string>{"runden.csv"});
}

TEST_F(FileReplacementTest, ADeviceIsWrittenIntoAndStaysADevice) {
  struct DeviceCase {
    fs::path target;
    bool written;
  };
  fs::create_symlink("/dev/null", directory / "null");
  const DeviceCase cases[] = {
      {"/dev/null", true},
      {directory / "null", true},
      {"/dev/full", false},  // every write fails as on a full disk
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(replace(c.target, "Zeit,Spieler\r\n"), c.written);
    EXPECT_TRUE(fs::is_character_file(c.target));
  }
  EXPECT_TRUE(fs::is_symlink(directory / "null"));
  EXPECT_EQ(names_in_directory(), std::vector<std::string>{"null"});
}

TEST_F(FileReplacementTest, ALinkIsFollowedToItsFileWhichIsReplacedWhileTheLinkStays) {
  const fs::path elsewhere = directory / "elsewhere";
  fs::create_directory(elsewhere);
  put_file(elsewhere / "runden.csv", "old");
  fs::permissions(elsewhere / "runden.csv", fs::perms(0640));
  fs::create_symlink("elsewhere/runden.csv", file);
  fs::create_symlink("runden.csv", directory / "chain.csv");
  fs::create_symlink(elsewhere / "neu.csv", directory / "dangling.csv");

  ASSERT_TRUE(replace(directory / "chain.csv", "new"));
  EXPECT_EQ(file_contents(elsewhere / "runden.csv"), "new");
  EXPECT_EQ(fs::status(elsewhere / "runden.csv").permissions(), fs::perms(0640));
  // A link to a file not yet there makes the file.
  ASSERT_TRUE(replace(directory / "dangling.csv", "made"));
  EXPECT_EQ(file_contents(elsewhere / "neu.csv"), "made");

  for (const char* link : {"runden.csv", "chain.csv", "dangling.csv"}) {
    EXPECT_TRUE(fs::is_symlink(directory / link)) << link;
  }
  EXPECT_EQ(names_in_directory(),
            (std::vector<std::string>{"chain.csv", "dangling.csv", "elsewhere", "runden.csv"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), {}), 2);
}

TEST_F(FileReplacementTest, ALinkIntoAReadOnlyFolderFailsWithoutChangingAnything) {
  if (running_as_root()) GTEST_SKIP() << "root writes into read-only folders";
  const fs::path read_only = directory / "read-only";
  fs::create_directory(read_only);
  put_file(read_only / "runden.csv", "old");
  fs::create_symlink(read_only / "runden.csv", file);
  fs::permissions(read_only, fs::perms(0555));

  EXPECT_FALSE(replace(file, "new"));

  fs::permissions(read_only, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(file_contents(read_only / "runden.csv"), "old");
  EXPECT_EQ(names_in_directory(), (std::vector<std::string>{"read-only", "runden.csv"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(read_only), {}), 1);
}

TEST_F(FileReplacementTest, AReplacementOfTheNameReplacesALinkOrAPipeWithoutWaiting) {
  const FileReplacement::Options name_only{.at_target = FileReplacement::AtTarget::replaced};
  put_file(directory / "other.csv", "precious");
  fs::create_symlink("other.csv", file);
  ASSERT_TRUE(replace(file, "new", name_only));
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(file_contents(file), "new");
  EXPECT_EQ(file_contents(directory / "other.csv"), "precious");

  fs::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(run_in_child([&] { return replace(file, "new", name_only) ? 0 : 1; }), 0);
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(file_contents(file), "new");
}
