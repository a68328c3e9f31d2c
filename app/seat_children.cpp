// SPDX-License-Identifier: GPL-3.0-or-later
// The seat's children and rounds.
#include "seat_children.h"

#include <algorithm>
#include <iterator>
#include <utility>

ServerAnswer<LoginChildren> read_login_children(ServerReader& reader) {
  ServerAnswer<LoginRights> rights = reader.rights();
  if (!rights.value) return {std::nullopt, std::move(rights.failure)};
  // A teacher without a seat class goes on and gets an empty seat list; only a login with neither
  // is refused, before the children are asked for.
  if (rights.value->seat_classes.empty() && !rights.value->is_teacher()) {
    return {std::nullopt,
            ServerFailure{ServerProblem::not_allowed, "the login is no seat of any class"}};
  }
  // The server gives the children of the login's classes alone.
  ServerAnswer<std::vector<ServerPlayer>> players = reader.players();
  if (!players.value) return {std::nullopt, std::move(players.failure)};
  LoginChildren told{std::move(*rights.value), std::move(*players.value), {}};
  const std::vector<std::string>& seat_classes = told.rights.seat_classes;
  // binary_search needs seat_classes sorted by the same order as the class names; the seat keeps
  // the order of visible.
  std::ranges::copy_if(told.visible, std::back_inserter(told.seat), [&](const ServerPlayer& child) {
    return std::binary_search(seat_classes.begin(), seat_classes.end(), child.class_name);
  });
  return {std::move(told), std::nullopt};
}

// Class and name come from the server's child, not from the round's local player; wrong and shown
// are set only when the round has words.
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
