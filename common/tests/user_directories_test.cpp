// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of where the user's files go: the home directory from $HOME or the password database,
// and the game's state, data and config directories by the XDG rules.
#include "user_directories.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <string>

#include "scoped_variable.h"

namespace {

namespace fs = std::filesystem;

// The home directory of the user running the tests, as the password database has it.
fs::path password_home() {
  const passwd* entry = ::getpwuid(::getuid());
  return entry && entry->pw_dir ? fs::path(entry->pw_dir) : fs::path();
}

std::string shown(const char* value) {
  return value ? "\"" + std::string(value) + "\"" : "unset";
}

struct HomeCase {
  const char* home;  // nullptr: unset
  bool from_password_database;
};

// clang-format off
const HomeCase kHomeCases[] = {
    {"/home/kim",  false},
    {"/home/kim/", false},
    {nullptr,      true},
    {"",           true},
    {"home/kim",   true},
    {"./kim",      true},
};
// clang-format on

// One of the game's directories: how to find it, and its variable and default place.
struct GameDirectory {
  std::optional<fs::path> (*find)();
  const char* variable;
  const char* below_home;
};

// clang-format off
const GameDirectory kGameDirectories[] = {
    {&game_state_directory,  "XDG_STATE_HOME",  ".local/state"},
    {&game_data_directory,   "XDG_DATA_HOME",   ".local/share"},
    {&game_config_directory, "XDG_CONFIG_HOME", ".config"},
};
// clang-format on

enum class Base { variable, home, password_home };

struct GameDirectoryCase {
  const char* variable;  // the XDG variable's value; nullptr: unset
  const char* home;
  Base expected_base;
};

// clang-format off
const GameDirectoryCase kGameDirectoryCases[] = {
    {"/base",  "/home/kim", Base::variable},
    {"/base/", "/home/kim", Base::variable},
    {"/base",  "home/kim",  Base::variable},
    {"/base",  nullptr,     Base::variable},
    {nullptr,  "/home/kim", Base::home},
    {"",       "/home/kim", Base::home},
    {"base",   "/home/kim", Base::home},  // relative: ignored
    {"base",   nullptr,     Base::password_home},
    {nullptr,  "home/kim",  Base::password_home},
};
// clang-format on

// Where that directory lies for that case.
fs::path expected(const GameDirectory& directory, const GameDirectoryCase& c) {
  switch (c.expected_base) {
    case Base::variable:
      return fs::path(c.variable) / "denkfalke07";
    case Base::home:
      return fs::path(c.home) / directory.below_home / "denkfalke07";
    case Base::password_home:
      break;
  }
  return password_home() / directory.below_home / "denkfalke07";
}

}  // namespace

TEST(UserDirectoriesTest, TheHomeIsAnAbsoluteHomeVariableElseThePasswordDatabasesEntry) {
  ASSERT_TRUE(password_home().is_absolute()) << "the test's user has no home of its own";
  for (const HomeCase& c : kHomeCases) {
    ScopedVariable home("HOME", c.home);
    const fs::path expected = c.from_password_database ? password_home() : fs::path(c.home);
    EXPECT_EQ(home_directory(), expected) << "HOME " << shown(c.home);
  }
}

TEST(UserDirectoriesTest, AUserWithoutAnEntryHasNoHomeInThePasswordDatabase) {
  uid_t stranger = 54321;
  while (::getpwuid(stranger)) ++stranger;
  EXPECT_EQ(password_database_home(stranger), std::nullopt);
  EXPECT_EQ(password_database_home(::getuid()), password_home());
}

TEST(UserDirectoriesTest, EachGameDirectoryComesFromItsAbsoluteXdgVariableElseFromTheHome) {
  ASSERT_TRUE(password_home().is_absolute()) << "the test's user has no home of its own";
  for (const GameDirectory& directory : kGameDirectories) {
    for (const GameDirectoryCase& c : kGameDirectoryCases) {
      ScopedVariable variable(directory.variable, c.variable);
      ScopedVariable home("HOME", c.home);
      std::optional<fs::path> found = directory.find();
      if (found) found = found->lexically_normal();
      EXPECT_EQ(found, expected(directory, c).lexically_normal())
          << directory.variable << " " << shown(c.variable) << ", HOME " << shown(c.home);
    }
  }
}
