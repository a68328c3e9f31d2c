// SPDX-License-Identifier: GPL-3.0-or-later
// The seat's children and rounds.
#include "seat_children.h"

#include <algorithm>
#include <utility>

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

ServerAnswer<std::vector<ServerPlayer>> read_seat_children(ServerReader& reader) {
  ServerAnswer<LoginRights> rights = reader.rights();
  if (!rights.value) return {std::nullopt, std::move(rights.failure)};
  const std::vector<std::string>& seat_classes = rights.value->seat_classes;
  if (seat_classes.empty()) {
    if (rights.value->is_teacher()) return {std::vector<ServerPlayer>{}, std::nullopt};
    return {std::nullopt,
            ServerFailure{ServerProblem::not_allowed, "the login is no seat of any class"}};
  }
  ServerAnswer<std::vector<ServerPlayer>> players = reader.players();
  if (!players.value) return players;
  std::erase_if(*players.value, [&](const ServerPlayer& child) {
    return !std::binary_search(seat_classes.begin(), seat_classes.end(), child.class_name);
  });
  return players;
}

ServerRound server_round_of(const RoundRecord& round, const ServerPlayer& child) {
  ServerRound sent;
  sent.id = round.round_id;
  sent.utc_seconds = round.played_at.utc_seconds;
  sent.utc_offset_minutes = round.played_at.utc_offset_minutes;
  sent.class_name = child.class_name;
  sent.player = child.name;
  sent.exercise = round.exercise;
  sent.figure = round.figure;
  if (round.words) {
    sent.wrong = round.words->wrong;
    sent.shown = round.words->shown;
  }
  sent.grade = round.grade;
  sent.duration_seconds = round.duration_seconds;
  return sent;
}
