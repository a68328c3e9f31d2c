// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the hand-off file's place and creating the installed game's state directory.
#include "hand_off_location.h"

#include "user_directories.h"

VariantHandOff hand_off_for(HandOffPlace place) {
  if (place == HandOffPlace::working_directory) return VariantHandOff();
  return hand_off_in(game_state_directory());
}

VariantHandOff hand_off_in(const std::optional<std::filesystem::path>& directory) {
  if (!directory) return VariantHandOff::in_memory_only();
  // A failure here shows later as failing writes, which the hand-off survives.
  create_owner_only_directories(*directory);
  return VariantHandOff(*directory / VariantHandOff::kFileName);
}
