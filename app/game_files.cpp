// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the places of the game's files and making their folders.
#include "game_files.h"

#include "user_directories.h"
#include "wsettings.h"

namespace {

std::optional<std::filesystem::path> file_in(const std::optional<std::filesystem::path>& directory,
                                             const char* name) {
  if (!directory) return std::nullopt;
  return *directory / name;
}

}  // namespace

GameFiles game_files_for(FilePlace place) {
  if (place == FilePlace::working_directory) {
    return {VariantHandOff::kFileName, kHistoryFileName, kSettingsFileName};
  }
  return {file_in(game_state_directory(), VariantHandOff::kFileName),
          file_in(game_data_directory(), kHistoryFileName),
          file_in(game_config_directory(), kSettingsFileName)};
}

VariantHandOff hand_off_through(const std::optional<std::filesystem::path>& file) {
  if (!file) return VariantHandOff::in_memory_only();
  // A failure here shows later as failing writes, which the hand-off survives.
  create_owner_only_folder_of(*file);
  return VariantHandOff(*file);
}

void keep_settings_in(const std::optional<std::filesystem::path>& file) {
  const bool folder_there = !file || create_owner_only_folder_of(*file);
  WSettings::use_file(folder_there ? file : std::nullopt);
}
