// SPDX-License-Identifier: GPL-3.0-or-later
// The children's names among the players.
#include "child_names.h"

#include "player_name.h"

std::string child_player_name(const ServerPlayer& child) {
  return child.name + " (" + child.class_name + ")";
}

std::optional<ServerPlayer> child_of_player(std::string_view player,
                                            const std::vector<ServerPlayer>& children) {
  for (const ServerPlayer& child : children) {
    if (same_player_name(player, child_player_name(child))) return child;
  }
  std::optional<ServerPlayer> found;
  for (const ServerPlayer& child : children) {
    if (!same_player_name(player, child.name)) continue;
    // Two children of that name: which one played cannot be told.
    if (found) return std::nullopt;
    found = child;
  }
  return found;
}
