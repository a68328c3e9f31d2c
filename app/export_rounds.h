// SPDX-License-Identifier: GPL-3.0-or-later
// `denkfalke --export FILE`: every recorded round written out as CSV, without any window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Writes every round recorded in `history`, the progress record of this program's place, to
// `target` as CSV; none when that worked, else why not, in one German line for the player, with
// the reason SQLite or the system gave in brackets.
std::optional<std::string> export_rounds(const std::optional<std::filesystem::path>& history,
                                         const std::filesystem::path& target);
