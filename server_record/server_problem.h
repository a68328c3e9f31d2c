// SPDX-License-Identifier: GPL-3.0-or-later
// Telling what stopped a connection or a statement, from what libpq knows of it: the phase the
// connection failed in, and the SQLSTATE the server gave. libpq's and the server's messages are
// translated by their locales, so their words are kept for the log but never read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server_record.h"

// What is known of a failed attempt to connect.
struct ConnectAttempt {
  bool failed_in_tls = false;    // it failed while TLS was being set up
  bool password_needed = false;  // the server asked for a password and none was known
  std::string message;           // libpq's message, with the server's SQLSTATE when it gave one
};

// The SQLSTATE that libpq's verbose message of a failed connection carries after the
// severity ("FATAL:  28P01: password ..."), the last when it tried several servers; none when
// the server gave none.
std::optional<std::string> sqlstate_in_message(std::string_view message);

// The problem that stopped a connection.
ServerFailure connect_failure(const ConnectAttempt& attempt);

// The problem of a statement the server refused with `sqlstate`.
ServerFailure statement_failure(std::string_view sqlstate, std::string message);
