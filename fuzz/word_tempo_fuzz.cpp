// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any tempo text, read under a German process locale (as in the game, where a
// decimal comma could change what a text means), against a reading of plain decimal numbers.
// Input: the tempo text, all of it.
#include <clocale>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "fuzz_input.h"
#include "word_exercise.h"
#include "word_tempo.h"

namespace {

bool is_digit(char c) {
  return '0' <= c && c <= '9';
}
bool is_blank(char c) {
  return c == ' ' || ('\t' <= c && c <= '\r');
}

// The interval for texts of the form: blanks, an optional sign, up to twelve significant digits
// with an optional decimal point, an optional one-digit exponent, then the end or a character
// that cannot continue a number. Such values lie far enough from the next whole number that a
// double reads them exactly enough to truncate; other texts are left to the checks for crashes.
std::optional<int> plain_reading(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && is_blank(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::int64_t mantissa = 0;
  int digits = 0;
  int decimals = 0;
  bool point = false;
  for (; at < text.size() && (is_digit(text[at]) || (text[at] == '.' && !point)); ++at) {
    if (text[at] == '.') {
      point = true;
      continue;
    }
    if (++digits > 12) return std::nullopt;
    mantissa = mantissa * 10 + (text[at] - '0');
    decimals += point ? 1 : 0;
  }
  if (digits == 0) return std::nullopt;
  int exponent = 0;
  if (at + 1 < text.size() && (text[at] == 'e' || text[at] == 'E') && is_digit(text[at + 1])) {
    exponent = text[at + 1] - '0';
    at += 2;
  }
  if (at < text.size() && (is_digit(text[at]) || text[at] == 'e' || text[at] == 'E' ||
                           text[at] == '.' || text[at] == 'x' || text[at] == 'X')) {
    return std::nullopt;
  }
  // The whole part of mantissa * 10^(exponent - decimals), clamped to int.
  for (; exponent > decimals; --exponent) {
    mantissa *= 10;
    if (mantissa > std::numeric_limits<int>::max()) mantissa = std::int64_t{1} << 40;
  }
  for (; decimals > exponent; --decimals) mantissa /= 10;
  const std::int64_t value = negative ? -mantissa : mantissa;
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// The game runs under the player's locale; the tempo must read the same under a German one.
const bool german_locale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static_cast<void>(german_locale);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int tempo = tempo_ms_from_text(text);
  if (text.empty() || text == kTempoPrompt) {
    FUZZ_CHECK(tempo == kDefaultTempoMs);
  } else if (const auto expected = plain_reading(text)) {
    FUZZ_CHECK(tempo == *expected);
  }
  WordExercise exercise;
  exercise.select_variant("1");
  exercise.start_round(1, text);
  FUZZ_CHECK(exercise.tempo_ms() == tempo);
  return 0;
}
