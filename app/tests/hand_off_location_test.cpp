// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of where the game keeps its hand-off file: the state directory it picks, the owner-only
// directories it creates, and that the installed game writes nothing into the working directory.
#include "hand_off_location.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
    home_ = mkdtemp(pattern.data());
    previous_umask_ = umask(022);
  }
  ~HandOffLocationTest() override {
    umask(previous_umask_);
    fs::permissions(home_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(home_);
  }

  static unsigned Permissions(const fs::path& path) {
    return static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask);
  }
  static std::string Content(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  bool WorkingDirectoryIsEmpty() const { return fs::is_empty(working_directory_.path()); }

  wtesting::TemporaryWorkingDirectory working_directory_;
  fs::path home_;
  mode_t previous_umask_;
};

struct StateDirectoryCase {
  const char* xdg_state_home;  // nullptr: unset
  const char* home;
  std::optional<fs::path> expected;
};

// clang-format off
const StateDirectoryCase kStateDirectoryCases[] = {
    {"/state",  "/home/kim", fs::path("/state/denkfalke07")},
    {"/state/", "/home/kim", fs::path("/state/denkfalke07")},
    {nullptr,   "/home/kim", fs::path("/home/kim/.local/state/denkfalke07")},
    {"",        "/home/kim", fs::path("/home/kim/.local/state/denkfalke07")},
    {"state",   "/home/kim", fs::path("/home/kim/.local/state/denkfalke07")},
    {nullptr,   "home/kim",  std::nullopt},
    {nullptr,   "",          std::nullopt},
    {nullptr,   nullptr,     std::nullopt},
};
// clang-format on

TEST_F(HandOffLocationTest, TheStateDirectoryComesFromXdgStateHomeElseFromHome) {
  for (const StateDirectoryCase& c : kStateDirectoryCases) {
    ScopedVariable state_home("XDG_STATE_HOME", c.xdg_state_home);
    ScopedVariable home("HOME", c.home);
    std::optional<fs::path> directory = GameStateDirectory();
    if (directory) directory = directory->lexically_normal();
    EXPECT_EQ(directory, c.expected) << (c.xdg_state_home ? c.xdg_state_home : "(unset)") << ", "
                                     << (c.home ? c.home : "(unset)");
  }
}

TEST_F(HandOffLocationTest,
       TheInstalledGameWritesIntoOwnerOnlyDirectoriesUnderHomeWhateverTheUmask) {
  ScopedVariable state_home("XDG_STATE_HOME", nullptr);
  ScopedVariable home("HOME", home_.c_str());
  // 0277 would leave the owner unable to write into a directory made with mkdir alone.
  for (mode_t mask : {mode_t{022}, mode_t{0277}}) {
    fs::remove_all(home_ / ".local");
    umask(mask);
    VariantHandOff hand_off = HandOffFor(HandOffPlace::kStateDirectory);
    umask(022);
    hand_off.write_variant("3");

    const fs::path directory = home_ / ".local/state/denkfalke07";
    EXPECT_EQ(Content(directory / "z.txt"), "3") << "umask " << mask;
    for (const fs::path& created : {home_ / ".local", home_ / ".local/state", directory})
      EXPECT_EQ(Permissions(created), 0700u) << created << ", umask " << mask;
    EXPECT_TRUE(WorkingDirectoryIsEmpty());
  }
}

TEST_F(HandOffLocationTest, AnExistingStateDirectoryIsUsedAsItIs) {
  const fs::path state_home = home_ / "state";
  fs::create_directories(state_home / "denkfalke07");
  fs::permissions(state_home / "denkfalke07", fs::perms(0750), fs::perm_options::replace);
  ScopedVariable xdg_state_home("XDG_STATE_HOME", state_home.c_str());

  HandOffFor(HandOffPlace::kStateDirectory).write_variant("5");

  EXPECT_EQ(Content(state_home / "denkfalke07/z.txt"), "5");
  EXPECT_EQ(Permissions(state_home / "denkfalke07"), 0750u);
  EXPECT_TRUE(WorkingDirectoryIsEmpty());
}

TEST_F(HandOffLocationTest,
       AStateDirectoryThatCannotBeMadeLeavesTheVariantInMemoryNotInTheWorkingDirectory) {
  // A regular file where the state directory's parent should be.
  std::ofstream(home_ / "not-a-directory") << "x";
  ScopedVariable state_home("XDG_STATE_HOME", (home_ / "not-a-directory").c_str());

  VariantHandOff hand_off = HandOffFor(HandOffPlace::kStateDirectory);
  hand_off.write_variant("2");

  EXPECT_EQ(hand_off.read_variant(), "2");
  EXPECT_TRUE(WorkingDirectoryIsEmpty());
}

TEST_F(HandOffLocationTest, StartedFromAFolderOrWithoutAHomeTheGameWritesIntoTheWorkingDirectory) {
  struct Case {
    HandOffPlace place;
    const char* home;
  };
  for (const Case& c : {Case{HandOffPlace::kWorkingDirectory, home_.c_str()},
                        Case{HandOffPlace::kStateDirectory, nullptr}}) {
    ScopedVariable state_home("XDG_STATE_HOME", nullptr);
    ScopedVariable home("HOME", c.home);
    HandOffFor(c.place).write_variant("4");

    EXPECT_EQ(Content(working_directory_.path() / "z.txt"), "4");
    EXPECT_TRUE(fs::is_empty(home_));
    fs::remove(working_directory_.path() / "z.txt");
  }
}

}  // namespace
