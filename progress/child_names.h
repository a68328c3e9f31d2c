// SPDX-License-Identifier: GPL-3.0-or-later
// How the game names the children of a school server among its players, and which child a
// local player is: for the menu, the progress window and the rounds sent. Plain C++.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server_record.h"

// How the game names a child among its players: "Anna (3a)".
std::string child_player_name(const ServerPlayer& child);

// The child a local player plays as: the child named so ("Anna (3a)"), else the one child of
// that name ("Anna"); none when there is no such child, or several of that name. Names are
// compared as players' names are (case folded, composed).
std::optional<ServerPlayer> child_of_player(std::string_view player,
                                            const std::vector<ServerPlayer>& children);
