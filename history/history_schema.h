// SPDX-License-Identifier: GPL-3.0-or-later
// The progress record's tables, versioned by SQLite's user_version: each version is one step
// from the one before, so that a file of any earlier version is upgraded in place.
#pragma once

#include "sqlite_connection.h"

// Version 1 kept the rounds with the player's name; version 2 keeps the players in a table of
// their own, which the rounds refer to.
inline constexpr int kSchemaVersion = 2;

// `unknown_version`: a newer program's file (or a version no program of ours wrote).
enum class SchemaOutcome { ready, unknown_version, failed };

struct SchemaResult {
  SchemaOutcome outcome;
  SqliteFailure failure = {};  // when the outcome is `failed`
};

// Brings the file's tables up to kSchemaVersion, all steps in one write transaction, and never
// touches a file of a version this program does not know.
SchemaResult bring_schema_up_to_date(SqliteConnection& connection);
