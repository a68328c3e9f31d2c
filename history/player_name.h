// SPDX-License-Identifier: GPL-3.0-or-later
// Players' names: the one that exists from the start, what a typed name is kept as, which names
// a new player may take, and which names are the same player's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The player who exists from the start, so that nobody has to set anything up to play.
inline constexpr std::string_view kDefaultPlayerName = "Spieler 1";

// The most characters (Unicode code points, once composed) a new name may have: room for a first
// and a last name, while every list of the window and the export's file name stay short.
inline constexpr std::size_t kMostPlayerNameCharacters = 40;

// The name as kept: the typed text without blanks, tabs or line ends around it; none when
// nothing else is left. Names already in the record are found by it as they were kept.
std::optional<std::string> player_name_from(std::string_view typed);

// Why a typed name cannot be a new player's.
enum class NameFault {
  none,
  empty,                // nothing is left without the blanks, or only characters that show nothing
  too_long,             // more than kMostPlayerNameCharacters
  control_character,    // a line break, tab or other control character, or no UTF-8 at all
  direction_character,  // a character that turns the writing direction (override, embedding,
                        // isolate, or a direction mark)
};

// A name typed for a new player or a renaming, as it would be kept: without blanks (any of
// Unicode's) around it and composed (Unicode NFC), so that the same letters are kept the same
// way however they were typed.
struct TypedPlayerName {
  std::string name;
  NameFault fault = NameFault::none;  // why it cannot be kept, if it cannot
};
TypedPlayerName typed_player_name(std::string_view typed);

// Whether two names are one player's: the same once composed with compatible forms and with case
// folded ("Anna" and "anna", "Jürgen" composed and decomposed), characters that show nothing left
// out.
bool same_player_name(std::string_view a, std::string_view b);
