// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game keeps its hand-off file: in the working directory when started from a folder,
// or, for the installed game, in a directory of its own under the user's state directory.
#pragma once

#include <filesystem>
#include <optional>

#include "variant_hand_off.h"

enum class HandOffPlace { working_directory, state_directory };

// The hand-off for that place; for the state directory, hand_off_in(game_state_directory()).
VariantHandOff hand_off_for(HandOffPlace place);

// The hand-off file in `directory`, which is created when missing; if it cannot be, the hand-off
// still names a file there, so its writes fail and it keeps the variant in memory. Without a
// directory (no home was found) it keeps the variant in memory only. Either way the game plays
// on and writes nothing into the working directory.
VariantHandOff hand_off_in(const std::optional<std::filesystem::path>& directory);
