// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison of the server's schema version with the module's.
#include "server_schema.h"

std::optional<ServerProblem> schema_problem(int server_version) {
  if (server_version < kSchemaVersion) return ServerProblem::schema_older;
  if (server_version > kSchemaVersion) return ServerProblem::schema_newer;
  return std::nullopt;
}
