// SPDX-License-Identifier: GPL-3.0-or-later
// What every fuzz target shares: reading an input as texts and numbers, and a check that holds in
// every build type (assert would vanish under NDEBUG).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Stops the run with the failed condition when an invariant does not hold.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

// An input taken apart from its start: texts with a length byte in front, and small numbers.
// Past the end, texts are empty and numbers are the lowest of their range.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size) {}

  bool empty() const { return bytes_.empty(); }

  // A text whose length is the next byte (shortened where the input ends).
  std::string_view text() {
    if (bytes_.empty()) return {};
    const std::size_t length = static_cast<unsigned char>(bytes_.front());
    bytes_.remove_prefix(1);
    const std::string_view taken = bytes_.substr(0, length);
    bytes_.remove_prefix(taken.size());
    return taken;
  }

  // A number from `lowest` to `highest` (a span of at most 256) taken from the next byte.
  int number(int lowest, int highest) {
    if (bytes_.empty()) return lowest;
    const int byte = static_cast<unsigned char>(bytes_.front());
    bytes_.remove_prefix(1);
    return lowest + byte % (highest - lowest + 1);
  }

  // Any int, from the next four bytes.
  int any_int() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint32_t>(number(0, 255));
    return static_cast<int>(value);
  }

  // Whatever is left.
  std::string_view rest() {
    const std::string_view left = bytes_;
    bytes_ = {};
    return left;
  }

 private:
  std::string_view bytes_;
};

// Whether `text` is exactly one of the digits "1" to the digit `last`.
inline bool is_digit_up_to(std::string_view text, char last) {
  return text.size() == 1 && '1' <= text[0] && text[0] <= last;
}
