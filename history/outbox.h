// SPDX-License-Identifier: GPL-3.0-or-later
// The outbox: the rounds recorded while a school server is configured, waiting to be sent to
// it, read and emptied on a connection and inside a transaction that the caller holds.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "round_record.h"
#include "sqlite_connection.h"

// Adds up to `limit` rounds of the outbox to `rounds`, in the order played, each with its id
// and player; rows out of what the game records (see is_recordable) are passed over. SQLITE_OK,
// else SQLite's failure.
int read_outbox(SqliteConnection& database, std::size_t limit, std::vector<RoundRecord>& rounds);

// Takes the rounds with these ids out of the outbox; ids that are not in it are passed over.
// SQLITE_OK, else SQLite's failure.
int take_out_of_outbox(SqliteConnection& database, std::span<const std::string> round_ids);
