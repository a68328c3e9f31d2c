// SPDX-License-Identifier: GPL-3.0-or-later
// The version of the server's schema that this module is written against, and how another
// compares with it.
#pragma once

#include <optional>

#include "server_record.h"

// The version packaging/postgresql/schema.sql gives denkfalke.schema_version().
inline constexpr int kSchemaVersion = 1;

// What the server's version means for the module: none when it is the module's own.
std::optional<ServerProblem> schema_problem(int server_version);
