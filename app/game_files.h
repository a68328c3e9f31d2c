// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game keeps its files, the hand-off file, the progress record and the settings: in the
// working directory when started from a folder, or, for the installed game, in directories of
// its own under the user's state, data and config directories.
#pragma once

#include <filesystem>
#include <optional>

#include "user_directories.h"
#include "variant_hand_off.h"

// Which of the two programs this is, fixed when it is compiled: the one `make run` and the tests
// start from a folder, or the installed one, started from the desktop menu in the user's home.
enum class FilePlace { working_directory, user_directories };

// The progress record's and the settings' file names.
inline constexpr const char* kHistoryFileName = "history.sqlite";
inline constexpr const char* kSettingsFileName = "settings.ini";

// Where each file lives in that place: for the installed game the hand-off in
// game_state_directory(), the progress record in game_data_directory() and the settings in
// game_config_directory(), or none where no home was found. Nothing is made here.
GameFiles game_files_for(FilePlace place);

// The hand-off through `file`, whose folder is made for its owner alone when missing; if it
// cannot be, the hand-off still names the file there, so its writes fail and it keeps the variant
// in memory. Without a file it keeps the variant in memory only. Either way the game plays on
// and writes nothing outside the folder `file` names.
VariantHandOff hand_off_through(const std::optional<std::filesystem::path>& file);

// Keeps the settings in `file` from now on, its folder made for its owner alone when missing;
// without a file, or where the folder cannot be made, they last as long as the program runs.
void keep_settings_in(const std::optional<std::filesystem::path>& file);
