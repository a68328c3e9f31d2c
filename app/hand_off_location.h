// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game keeps its hand-off file: in the working directory when started from a folder,
// or, for the installed game, in a directory of its own under the user's state directory.
#pragma once

#include <filesystem>
#include <optional>

#include "variant_hand_off.h"

enum class HandOffPlace { kWorkingDirectory, kStateDirectory };

// The game's own state directory: "denkfalke07" under $XDG_STATE_HOME, or under
// $HOME/.local/state when that is unset or not absolute; none without an absolute $HOME.
std::optional<std::filesystem::path> GameStateDirectory();

// Creates the directory and its missing parents, each with owner-only permissions (0700);
// directories that exist already are left as they are. False when it cannot be made.
bool CreateOwnerOnlyDirectories(const std::filesystem::path& directory);

// The hand-off for that place. The state directory is created when missing; if it cannot be,
// the hand-off still names a file there, so its writes fail and it keeps the variant in memory:
// the game plays on and writes nothing into the working directory. Without any home directory
// the hand-off falls back to the working directory.
VariantHandOff HandOffFor(HandOffPlace place);
