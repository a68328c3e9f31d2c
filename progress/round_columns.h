// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' tables of rounds, column by column: their headings and cells as the tables take
// them.
#pragma once

#include <span>
#include <vector>

#include "progress_texts.h"
#include "wstring.h"

// The headings of a table of rounds of these columns.
inline std::vector<WString> round_headings(std::span<const RoundColumn> columns) {
  std::vector<WString> headings;
  for (const RoundColumn column : columns) headings.emplace_back(round_column_heading(column));
  return headings;
}

// The text of `round` in the table's column numbered `column`.
inline WString round_cell(const RoundRecord& round, std::span<const RoundColumn> columns,
                          int column) {
  return WString(round_column_text(round, columns[static_cast<std::size_t>(column)]));
}
