// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of where the game keeps its files: the owner-only directories it creates, and that the
// installed game writes nothing into the working directory, not even without a home.
#include "game_files.h"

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

#include "round_recorder.h"
#include "scoped_variable.h"
#include "wsettings.h"
#include "wtesting.h"

namespace {

namespace fs = std::filesystem;

// The installed game's hand-off and recorder, as the application makes them.
VariantHandOff installed_hand_off() {
  // Builds the hand-off from the user-directory places as they are at the moment of the call, so
  // the HOME and XDG variables must be set before calling it.
  return hand_off_through(game_files_for(FilePlace::user_directories).hand_off);
}
RoundRecorder installed_recorder() {
  // Takes the history path from the same user-directory places, so it follows the same variables
  // as installed_hand_off.
  return RoundRecorder(game_files_for(FilePlace::user_directories).history);
}

// Records one arithmetic round, as the window does at its fifteenth answer.
void record_a_round(RoundRecorder& recorder) {
  // Each call adds exactly one round, so the tests can check which store received it by counting
  // one round there.
  recorder.record_round(ExerciseForm::Form3, "1", RoundResult::graded(15, "Note 1   Sehr gut"));
}

// A home directory of its own, apart from the working directory, and a known umask.
class GameFilesTest : public testing::Test {
 protected:
  GameFilesTest() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern lives in a writable string
    // whose buffer is passed in; the new directory is made with mode 0700.
    std::string pattern = (fs::temp_directory_path() / "denkfalke-home-XXXXXX").string();
    home_ = mkdtemp(pattern.data());
    // umask returns the caller's mask, which the destructor restores; a fixed 022 keeps the
    // permission checks independent of how the tests are started.
    previous_umask_ = umask(022);
  }
  ~GameFilesTest() override {
    umask(previous_umask_);
    // Gives the owner full rights on home_ again, so remove_all can enter and delete it even if a
    // test took rights away.
    fs::permissions(home_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(home_);
  }

  static unsigned permissions(const fs::path& path) {
    // Keeps only the permission bits, including setuid, setgid and sticky, so an owner-only
    // directory gives 0700u.
    return static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask);
  }
  static std::string content(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A missing file gives a failed stream and so an empty string, which makes an absent file fail
    // the comparison instead of throwing.
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  // Empty means the game made neither a file nor a directory where it was started.
  bool working_directory_is_empty() const { return fs::is_empty(working_directory_.path()); }

  wtesting::TemporaryWorkingDirectory working_directory_;
  fs::path home_;
  mode_t previous_umask_;
};

TEST_F(GameFilesTest, NamesEachFileInItsPlaceAndMakesNothing) {
  // Points HOME at the fixture's directory, so the fallbacks for unset XDG variables land under
  // home_.
  ScopedVariable home("HOME", home_.c_str());
  struct Case {
    FilePlace place;
    const char*
        xdg_home;  // XDG_STATE_HOME, XDG_DATA_HOME and XDG_CONFIG_HOME under it; nullptr: unset
    GameFiles files;
  };
  // The working-directory place gives bare relative names even when XDG variables are set; user
  // directories fall back to ~/.local/state, ~/.local/share and ~/.config, or go under the XDG
  // values when set.
  const Case cases[] = {
      {FilePlace::working_directory, "/x", {"z.txt", "history.sqlite", "settings.ini"}},
      {FilePlace::user_directories,
       nullptr,
       {home_ / ".local/state/denkfalke07/z.txt", home_ / ".local/share/denkfalke07/history.sqlite",
        home_ / ".config/denkfalke07/settings.ini"}},
      {FilePlace::user_directories,
       "/x",
       {"/x/state/denkfalke07/z.txt", "/x/data/denkfalke07/history.sqlite",
        "/x/config/denkfalke07/settings.ini"}},
  };
  for (const Case& c : cases) {
    const auto under = [&](const char* base) {
      // For xdg_home "/x", under("state") gives "/x/state"; the empty string is never used,
      // because each caller passes nullptr instead when xdg_home is unset.
      return c.xdg_home ? std::string(c.xdg_home) + "/" + base : std::string();
    };
    ScopedVariable state_home("XDG_STATE_HOME", c.xdg_home ? under("state").c_str() : nullptr);
    ScopedVariable data_home("XDG_DATA_HOME", c.xdg_home ? under("data").c_str() : nullptr);
    ScopedVariable config_home("XDG_CONFIG_HOME", c.xdg_home ? under("config").c_str() : nullptr);
    const GameFiles files = game_files_for(c.place);
    EXPECT_EQ(files.hand_off, c.files.hand_off);
    EXPECT_EQ(files.history, c.files.history);
    EXPECT_EQ(files.settings, c.files.settings);
  }
  // Naming the files must create nothing, neither under home nor in the working directory.
  EXPECT_TRUE(fs::is_empty(home_));
  EXPECT_TRUE(working_directory_is_empty());
}

TEST_F(GameFilesTest, TheSettingsGoIntoAFolderOfTheOwnersAloneOrLastAsLongAsTheProgram) {
  const fs::path file = home_ / ".config" / "denkfalke07" / "settings.ini";
  keep_settings_in(file);
  WSettings::set_text("zoom", "150");
  EXPECT_TRUE(fs::exists(file));
  // The settings folder must be exactly 0700; perms::all leaves out the special bits.
  EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

  // Without a file, the settings live in memory: 200 is read back but never written, so pointing
  // at the file again gives 150.
  keep_settings_in(std::nullopt);
  WSettings::set_text("zoom", "200");
  EXPECT_EQ(WSettings::text("zoom"), "200");
  keep_settings_in(file);
  EXPECT_EQ(WSettings::text("zoom"), "150");
  // Detaches the settings from the file, so later tests do not write into a home the destructor
  // deletes.
  WSettings::use_file(std::nullopt);
}

TEST_F(GameFilesTest, TheInstalledGameWritesIntoOwnerOnlyDirectoriesUnderHomeWhateverTheUmask) {
  // Unset, so that both directories fall back to the paths under HOME.
  ScopedVariable state_home("XDG_STATE_HOME", nullptr);
  ScopedVariable data_home("XDG_DATA_HOME", nullptr);
  ScopedVariable home("HOME", home_.c_str());
  // 0277 would leave the owner unable to write into a directory made with mkdir alone.
  for (mode_t mask : {mode_t{022}, mode_t{0277}}) {
    // Removes what the previous pass made, so each mask makes every directory anew.
    fs::remove_all(home_ / ".local");
    // The directories are made under the tested mask; the mask is set back to 022 before the
    // variant is written.
    umask(mask);
    VariantHandOff hand_off = installed_hand_off();
    RoundRecorder recorder = installed_recorder();
    record_a_round(recorder);
    umask(022);
    hand_off.write_variant("3");

    const fs::path state = home_ / ".local/state/denkfalke07";
    const fs::path data = home_ / ".local/share/denkfalke07";
    EXPECT_EQ(content(state / "z.txt"), "3") << "umask " << mask;
    // Opening the expected path afresh and finding one round shows that the recorder wrote there.
    EXPECT_EQ(HistoryStore(data / "history.sqlite", local_now()).all_rounds().size(), 1u);
    // mkdir with 0777 would give 0755 under 022 and 0500 under 0277, so each of the five
    // directories is 0700 only if the game sets the mode itself.
    for (const fs::path& created :
         {home_ / ".local", home_ / ".local/state", state, home_ / ".local/share", data})
      EXPECT_EQ(permissions(created), 0700u) << created << ", umask " << mask;
    EXPECT_TRUE(working_directory_is_empty());
  }
}

TEST_F(GameFilesTest, AnExistingStateDirectoryIsUsedAsItIs) {
  const fs::path state_home = home_ / "state";
  fs::create_directories(state_home / "denkfalke07");
  // A directory that already exists with 0750 must keep that mode, so the game does not re-chmod
  // it.
  fs::permissions(state_home / "denkfalke07", fs::perms(0750), fs::perm_options::replace);
  ScopedVariable xdg_state_home("XDG_STATE_HOME", state_home.c_str());

  installed_hand_off().write_variant("5");

  EXPECT_EQ(content(state_home / "denkfalke07/z.txt"), "5");
  EXPECT_EQ(permissions(state_home / "denkfalke07"), 0750u);
  EXPECT_TRUE(working_directory_is_empty());
}

TEST_F(GameFilesTest,
       AStateDirectoryThatCannotBeMadeLeavesTheVariantInMemoryNotInTheWorkingDirectory) {
  // A regular file where the state directory's parent should be.
  std::ofstream(home_ / "not-a-directory") << "x";
  // Making denkfalke07 under a regular file fails, so the state directory cannot exist.
  ScopedVariable state_home("XDG_STATE_HOME", (home_ / "not-a-directory").c_str());

  VariantHandOff hand_off = installed_hand_off();
  hand_off.write_variant("2");

  // The variant survives in memory, and no fallback file appears in the working directory.
  EXPECT_EQ(hand_off.read_variant(), "2");
  EXPECT_TRUE(working_directory_is_empty());
}

TEST_F(GameFilesTest, StartedFromAFolderTheGameWritesIntoTheWorkingDirectory) {
  ScopedVariable home("HOME", home_.c_str());
  // Relative names resolve against the temporary working directory, and home_ must stay untouched.
  const GameFiles files = game_files_for(FilePlace::working_directory);
  hand_off_through(files.hand_off).write_variant("4");
  {
    // The recorder is destroyed at the end of this block, before the history file is opened again
    // below.
    RoundRecorder recorder(files.history);
    record_a_round(recorder);
  }

  EXPECT_EQ(content(working_directory_.path() / "z.txt"), "4");
  EXPECT_EQ(
      HistoryStore(working_directory_.path() / "history.sqlite", local_now()).all_rounds().size(),
      1u);
  EXPECT_TRUE(fs::is_empty(home_));
}

TEST_F(GameFilesTest, WithoutAHomeTheHandOffAndTheRoundsStayInMemoryOnly) {
  // With no path, the hand-off keeps the variant in memory.
  VariantHandOff hand_off = hand_off_through(std::nullopt);
  hand_off.write_variant("4");
  RoundRecorder recorder(std::nullopt);
  record_a_round(recorder);

  EXPECT_EQ(hand_off.read_variant(), "4");
  EXPECT_EQ(recorder.store().all_rounds().size(), 1u);
  EXPECT_TRUE(working_directory_is_empty());
}

TEST_F(GameFilesTest, AUserWithoutAnyHomeRunsTheInstalledGameWithoutWritingAnywhere) {
  // Changing to a uid that has no account needs root, so the test is skipped otherwise.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can become a user the system does not know";
  // Counts up from 54321 until getpwuid finds no account, so the user has no home directory.
  uid_t stranger = 54321;
  while (::getpwuid(stranger)) ++stranger;
  // The stranger could write into the working directory if the game tried.
  fs::permissions(working_directory_.path(), fs::perms::all, fs::perm_options::replace);

  // Forking confines the identity change to the child; the child leaves with _exit, so gtest's
  // teardown and atexit handlers do not run there.
  const pid_t game = ::fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    ::unsetenv("HOME");
    ::unsetenv("XDG_STATE_HOME");
    ::unsetenv("XDG_DATA_HOME");
    // Supplementary groups go first, then the gid, then the uid, because after setuid a non-root
    // process can no longer change its groups; exit code 2 marks any failure.
    if (::setgroups(0, nullptr) != 0 || ::setgid(stranger) != 0 || ::setuid(stranger) != 0) {
      ::_exit(2);
    }
    VariantHandOff hand_off = installed_hand_off();
    hand_off.write_variant("4");
    RoundRecorder recorder = installed_recorder();
    record_a_round(recorder);
    // Both must be read back from memory, since the user has no place to write.
    const bool kept = hand_off.read_variant() == "4" && recorder.store().all_rounds().size() == 1;
    ::_exit(kept ? 0 : 1);
  }
  int status = 0;
  // Exit code 0 means the child kept both the variant and the round.
  ASSERT_EQ(::waitpid(game, &status, 0), game);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1: the choice or the round was lost, 2: could not become the user";
  // The working directory is world-writable, so its staying empty shows the game never tried to
  // write there.
  EXPECT_TRUE(working_directory_is_empty());
}

}  // namespace
