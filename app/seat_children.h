// SPDX-License-Identifier: GPL-3.0-or-later
// The children a seat of the school server plays for, the local players who are those children,
// and a local round as the server takes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "round_record.h"
#include "server_record.h"

// How the game names a child among its players: "Anna (3a)".
std::string child_player_name(const ServerPlayer& child);

// The child a local player plays as: the child named so ("Anna (3a)"), else the one child of
// that name ("Anna"); none when there is no such child, or several of that name. Names are
// compared as players' names are (case folded, composed).
std::optional<ServerPlayer> child_of_player(std::string_view player,
                                            const std::vector<ServerPlayer>& children);

// Asks the server which children the seat plays for: those of the classes the login is a seat
// of, by class and name. A teacher's login without a class to play for has none; a login with no
// right at all is not allowed. Waits for the server: call it off the GUI thread.
ServerAnswer<std::vector<ServerPlayer>> read_seat_children(ServerReader& reader);

// The local round as the server takes it, for the child who played it.
ServerRound server_round_of(const RoundRecord& round, const ServerPlayer& child);
