// SPDX-License-Identifier: GPL-3.0-or-later
// Grading of a count of failed attempts by one grade table.
#include "memory_grade_table.h"

#include "printf_text.h"

namespace {

const MemoryGradeMessage& message_of(const MemoryGradeTable& table, int failed_attempts) {
  for (const MemoryGradeBand& band : table.bands) {
    if (failed_attempts <= band.most_failed) return band.message;
  }
  // Unreachable: the last band is open upwards.
  return table.bands.back().message;
}

}  // namespace

std::string MemoryGradeTable::message_for(int failed_attempts) const {
  const MemoryGradeMessage& message = message_of(*this, failed_attempts);
  // Every message is a string literal, so data() is zero-terminated.
  return printf_text(message.lines.data(), failed_attempts) + std::string(message.grade);
}

std::string_view MemoryGradeTable::grade_for(int failed_attempts) const {
  return message_of(*this, failed_attempts).grade;
}
