// SPDX-License-Identifier: GPL-3.0-or-later
// The progress record's tables, versioned by SQLite's user_version: each version is one step
// from the one before, so that a file of any earlier version is upgraded in place.
#pragma once

#include <cstdint>

#include "sqlite_connection.h"

// Version 1 kept the rounds with the player's name; version 2 keeps the players in a table of
// their own, which the rounds refer to; version 3 gives every round an id of its own and its
// playing time, keeps tallies per day beside the rounds, and an outbox of the rounds not yet sent
// to a school server.
inline constexpr int kSchemaVersion = 3;

enum class SchemaOutcome {
  ready,            // a known version with the tables it should have
  unknown_version,  // a newer program's file (or a version no program of ours wrote)
  untrusted,        // the tables are not those of the version the file says it is: set back by
                    // hand, say, or tables missing; the file is to be set aside as damaged
  failed,           // SQLite failed; see `failure`
};

struct SchemaResult {
  SchemaOutcome outcome;
  std::int64_t version = 0;    // the version the file says it is
  SqliteFailure failure = {};  // when the outcome is `failed`
};

// What the file's version and tables say, read at once and changing nothing: `ready` for a file
// of any known version whose tables are that version's, even when it still has to be upgraded.
SchemaResult check_schema(SqliteConnection& connection);

// Brings the file's tables up to kSchemaVersion, all steps in one write transaction, and never
// touches a file of a version this program does not know, nor one whose tables are not its
// version's.
SchemaResult bring_schema_up_to_date(SqliteConnection& connection);
