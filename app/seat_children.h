// SPDX-License-Identifier: GPL-3.0-or-later
// The children a login of the school server plays for and may see, and a local round as the
// server takes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "child_names.h"
#include "round_record.h"
#include "server_record.h"

// What the server tells a login of itself.
struct LoginChildren {
  LoginRights rights;
  std::vector<ServerPlayer> visible;  // the children of all its classes, by class and name
  std::vector<ServerPlayer> seat;     // of those, the children of the classes it is a seat of

  friend bool operator==(const LoginChildren&, const LoginChildren&) = default;
};

// Asks the server what the login may do, and the children of its classes. A teacher's login
// without a class to play for plays for nobody; a login with no right at all is not allowed.
// Waits for the server: call it off the GUI thread.
ServerAnswer<LoginChildren> read_login_children(ServerReader& reader);

// The local round as the server takes it, for the child who played it.
ServerRound server_round_of(const RoundRecord& round, const ServerPlayer& child);
