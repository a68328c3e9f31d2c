// SPDX-License-Identifier: GPL-3.0-or-later
// German quotation marks around what a message of the command line names.
#pragma once

#include <string>
#include <string_view>

// `text` between German quotation marks: „text“.
inline std::string german_quoted(std::string_view text) {
  return "\u201e" + std::string(text) + "\u201c";
}
