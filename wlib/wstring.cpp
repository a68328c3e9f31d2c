// SPDX-License-Identifier: GPL-3.0-or-later
// WString formatting.
#include "wstring.h"

#include <cstdarg>
#include <cstdio>
#include <ostream>

void PrintTo(const WString& text, std::ostream* out) {
  *out << '"' << text.str() << '"';
}

WString WString::format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measuring;
  va_copy(measuring, args);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<std::size_t>(length));
    // The buffer of a std::string always has room for the terminating zero.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
  }
  va_end(args);
  return WString(std::move(text));
}
