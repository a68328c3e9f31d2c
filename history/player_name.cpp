// SPDX-License-Identifier: GPL-3.0-or-later
// Trimming of typed players' names.
#include "player_name.h"

std::optional<std::string> player_name_from(std::string_view typed) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  const std::size_t first = typed.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t last = typed.find_last_not_of(kBlank);
  return std::string(typed.substr(first, last - first + 1));
}
