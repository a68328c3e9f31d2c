// SPDX-License-Identifier: GPL-3.0-or-later
// The rounds held beside the record while it cannot take them (another program holds it, the
// disk is full, it is of a newer version): each appended as a line to a file of their own and
// synced, so that they survive the game's end, and taken into the record by the next store that
// can write it. One round a line, in a format of our own: a version, the round's id and its
// fields, separated by tabs, with tabs, line ends and backslashes escaped; a line torn by a crash
// is left out. Every copy of the game appends to the one file beside its record; a lock on it
// keeps an append and a taking-in apart.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "round_record.h"

// "<record>.held": where the rounds held for `record` are kept.
std::filesystem::path held_rounds_file_of(const std::filesystem::path& record);

// The round as its line, with the line end.
std::string held_round_line(const RoundRecord& round);

// The round a line tells of (without its line end); none for a line that is not one whole.
std::optional<RoundRecord> held_round_of_line(std::string_view line);

// Appends the rounds to `file`, made for its owner alone if need be, and syncs them to the disk
// before returning; false when they are not all there.
bool append_held_rounds(const std::filesystem::path& file, std::span<const RoundRecord> rounds);

// The rounds held in a file, locked against every other copy's append or taking-in for as long
// as this lives, so that none is appended after they were read and lost when the file goes.
class HeldRounds {
 public:
  // Locks and reads `file`; holds no rounds when there is no file, or it cannot be read.
  explicit HeldRounds(const std::filesystem::path& file);
  HeldRounds(const HeldRounds&) = delete;
  HeldRounds& operator=(const HeldRounds&) = delete;
  // Lets go of the lock; the file stays unless removed.
  ~HeldRounds();

  // The rounds of the whole lines, in the order they were appended.
  const std::vector<RoundRecord>& rounds() const { return rounds_; }

  // Removes the file, once its rounds are in the record; false when that failed.
  bool remove();

 private:
  std::filesystem::path file_;
  int descriptor_ = -1;
  std::vector<RoundRecord> rounds_;
};
