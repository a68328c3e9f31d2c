// SPDX-License-Identifier: GPL-3.0-or-later
// A classroom's year of rounds, written at once into a progress record, for the benchmarks.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "local_time.h"

inline constexpr int kClassroomRounds = 100000;
// A class of players taking turns, 4,000 rounds each.
inline constexpr int kClassroomPlayers = 25;
// The progress window opens on a classroom's year within this; reported, not enforced: speed on
// a shared machine is no pass or fail.
inline constexpr double kProgressWindowGoalMs = 300;
inline constexpr std::int64_t kClassroomYearStart = 1704067200;  // 2024-01-01T00:00:00Z
// The end of that year, in Berlin's winter time: "now" for everything read from the record.
inline constexpr LocalTime kClassroomNow{kClassroomYearStart + 365 * kSecondsPerDay, 60};

// The fresh folder `name`-<process id> a benchmark works in, made now inside the folder given as
// its first argument (which should lie on the disk the game's files lie on), else inside the
// temporary folder.
std::filesystem::path make_bench_folder(int argc, char** argv, std::string_view name);

// Runs `sql` on `connection`; a benchmark cannot go on without it, so an error ends the program
// with the message.
void execute_or_exit(sqlite3* connection, const char* sql);

// "Kind 1", "Kind 2" ...: the name of the player numbered from 0.
std::string classroom_player(int player);

// Fills the record at `file` with `rounds` rounds of `players` players taking turns, every
// exercise of the menu in turn, at even steps through the year; the first player is the default
// player renamed.
void fill_classroom_year(const std::filesystem::path& file, int players,
                         int rounds = kClassroomRounds);
