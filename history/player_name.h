// SPDX-License-Identifier: GPL-3.0-or-later
// Players' names: the one that exists from the start, and what a typed name is kept as.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The player who exists from the start, so that nobody has to set anything up to play.
inline constexpr std::string_view kDefaultPlayerName = "Spieler 1";

// The name as kept: the typed text without blanks, tabs or line ends around it; none when
// nothing else is left.
std::optional<std::string> player_name_from(std::string_view typed);
