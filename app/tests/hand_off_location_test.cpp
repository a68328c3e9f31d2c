// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of where the game keeps its hand-off file: the owner-only state directories it creates,
// and that the installed game writes nothing into the working directory, not even without a home.
#include "hand_off_location.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "scoped_variable.h"
#include "wtesting.h"

namespace {

namespace fs = std::filesystem;

// A home directory of its own, apart from the working directory, and a known umask.
class HandOffLocationTest : public testing::Test {
 protected:
  HandOffLocationTest() {
    std::string pattern = (fs::temp_directory_path() / "denkfalke-home-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in the writable buffer and makes the directory with mode 0700.
    home_ = mkdtemp(pattern.data());
    // Keeps the caller's mask for the destructor and fixes 022 for the checks.
    previous_umask_ = umask(022);
  }
  ~HandOffLocationTest() override {
    umask(previous_umask_);
    // Restores the owner's rights so remove_all can delete everything under home_.
    fs::permissions(home_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(home_);
  }

  static unsigned permissions(const fs::path& path) {
    // Keeps only the permission bits, so an owner-only directory compares as 0700u.
    return static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask);
  }
  static std::string content(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A missing file reads as an empty string, so the comparison fails instead of throwing.
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  bool working_directory_is_empty() const { return fs::is_empty(working_directory_.path()); }

  wtesting::TemporaryWorkingDirectory working_directory_;
  fs::path home_;
  mode_t previous_umask_;
};

TEST_F(HandOffLocationTest,
       TheInstalledGameWritesIntoOwnerOnlyDirectoriesUnderHomeWhateverTheUmask) {
  // With XDG_STATE_HOME unset, the state directory falls back to ~/.local/state under the HOME set
  // below.
  ScopedVariable state_home("XDG_STATE_HOME", nullptr);
  ScopedVariable home("HOME", home_.c_str());
  // 0277 would leave the owner unable to write into a directory made with mkdir alone.
  for (mode_t mask : {mode_t{022}, mode_t{0277}}) {
    // Each mask starts without .local, so every directory is made under that mask.
    fs::remove_all(home_ / ".local");
    // Only making the hand-off runs under the tested mask; writing happens under 022.
    umask(mask);
    VariantHandOff hand_off = hand_off_for(HandOffPlace::state_directory);
    umask(022);
    hand_off.write_variant("3");

    const fs::path directory = home_ / ".local/state/denkfalke07";
    EXPECT_EQ(content(directory / "z.txt"), "3") << "umask " << mask;
    // mkdir alone would give 0755 under 022 and 0500 under 0277, so 0700 shows the mode is set
    // explicitly.
    for (const fs::path& created : {home_ / ".local", home_ / ".local/state", directory})
      EXPECT_EQ(permissions(created), 0700u) << created << ", umask " << mask;
    EXPECT_TRUE(working_directory_is_empty());
  }
}

TEST_F(HandOffLocationTest, AnExistingStateDirectoryIsUsedAsItIs) {
  const fs::path state_home = home_ / "state";
  fs::create_directories(state_home / "denkfalke07");
  // A 0750 directory that already exists must keep its mode after the write.
  fs::permissions(state_home / "denkfalke07", fs::perms(0750), fs::perm_options::replace);
  ScopedVariable xdg_state_home("XDG_STATE_HOME", state_home.c_str());

  hand_off_for(HandOffPlace::state_directory).write_variant("5");

  EXPECT_EQ(content(state_home / "denkfalke07/z.txt"), "5");
  EXPECT_EQ(permissions(state_home / "denkfalke07"), 0750u);
  EXPECT_TRUE(working_directory_is_empty());
}

TEST_F(HandOffLocationTest,
       AStateDirectoryThatCannotBeMadeLeavesTheVariantInMemoryNotInTheWorkingDirectory) {
  // A regular file where the state directory's parent should be.
  std::ofstream(home_ / "not-a-directory") << "x";
  // A regular file in place of the parent makes creating the state directory fail.
  ScopedVariable state_home("XDG_STATE_HOME", (home_ / "not-a-directory").c_str());

  VariantHandOff hand_off = hand_off_for(HandOffPlace::state_directory);
  hand_off.write_variant("2");

  // The variant is kept in memory, and no fallback file appears in the working directory.
  EXPECT_EQ(hand_off.read_variant(), "2");
  EXPECT_TRUE(working_directory_is_empty());
}

TEST_F(HandOffLocationTest, StartedFromAFolderTheGameWritesIntoTheWorkingDirectory) {
  ScopedVariable home("HOME", home_.c_str());
  // The relative z.txt lands in the temporary working directory and nothing goes under home.
  hand_off_for(HandOffPlace::working_directory).write_variant("4");

  EXPECT_EQ(content(working_directory_.path() / "z.txt"), "4");
  EXPECT_TRUE(fs::is_empty(home_));
}

TEST_F(HandOffLocationTest, WithoutAHomeTheHandOffKeepsTheVariantInMemoryOnly) {
  // With no path, the variant stays in memory only.
  VariantHandOff hand_off = hand_off_in(std::nullopt);
  hand_off.write_variant("4");

  EXPECT_EQ(hand_off.read_variant(), "4");
  EXPECT_TRUE(working_directory_is_empty());
}

TEST_F(HandOffLocationTest, AUserWithoutAnyHomeRunsTheInstalledGameWithoutWritingAnywhere) {
  // Only root can switch to a uid with no account.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can become a user the system does not know";
  // Counts up until getpwuid finds no account, so that user has no home.
  uid_t stranger = 54321;
  while (::getpwuid(stranger)) ++stranger;
  // The stranger could write into the working directory if the game tried.
  fs::permissions(working_directory_.path(), fs::perms::all, fs::perm_options::replace);

  // The child changes identity and leaves with _exit, so the test process and gtest's teardown are
  // untouched.
  const pid_t game = ::fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    ::unsetenv("HOME");
    ::unsetenv("XDG_STATE_HOME");
    // Groups, then gid, then uid, since a non-root process can change none of them after setuid;
    // exit code 2 marks a failure.
    if (::setgroups(0, nullptr) != 0 || ::setgid(stranger) != 0 || ::setuid(stranger) != 0) {
      ::_exit(2);
    }
    VariantHandOff hand_off = hand_off_for(HandOffPlace::state_directory);
    hand_off.write_variant("4");
    ::_exit(hand_off.read_variant() == "4" ? 0 : 1);
  }
  int status = 0;
  // Exit code 0 means the variant was kept in memory; an empty world-writable working directory
  // shows nothing was written.
  ASSERT_EQ(::waitpid(game, &status, 0), game);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the choice was lost, 2: could not become the user";
  EXPECT_TRUE(working_directory_is_empty());
}

}  // namespace
