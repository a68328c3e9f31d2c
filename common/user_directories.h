// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game keeps files of its user: the home directory, and the game's own state, data
// and config directories by the XDG base directory rules.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

// The name of the game's own directory under each of the user's base directories.
inline constexpr const char* kGameDirectoryName = "denkfalke07";

// The files the game keeps; none for one kept in memory only.
struct GameFiles {
  std::optional<std::filesystem::path> hand_off;  // the last exercise chosen, z.txt
  std::optional<std::filesystem::path> history;   // the rounds played, history.sqlite
  std::optional<std::filesystem::path> settings;  // the settings kept across starts
};

// The user's home directory: $HOME when it is an absolute path, else the password database's
// entry for the user running the game when that is absolute; none otherwise.
std::optional<std::filesystem::path> home_directory();

// The home directory the password database gives for `user`; none when the user has no entry
// or the entry is not an absolute path.
std::optional<std::filesystem::path> password_database_home(uid_t user);

// The game's own directories: kGameDirectoryName under the absolute path in $XDG_STATE_HOME,
// $XDG_DATA_HOME or $XDG_CONFIG_HOME, else under <home>/.local/state, <home>/.local/share or
// <home>/.config. A relative path in the variable is ignored, as the XDG base directories
// are always absolute. None when the variable gives no path and there is no home directory.
std::optional<std::filesystem::path> game_state_directory();
std::optional<std::filesystem::path> game_data_directory();
std::optional<std::filesystem::path> game_config_directory();

// Creates the directory and its missing parents, each with owner-only permissions (0700);
// directories that exist already are left as they are. False when it cannot be made.
bool create_owner_only_directories(const std::filesystem::path& directory);
// The same for the folder `file` lies in; true for a bare file name, whose folder is there.
bool create_owner_only_folder_of(const std::filesystem::path& file);
