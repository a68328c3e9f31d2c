// SPDX-License-Identifier: GPL-3.0-or-later
// Trimming, checking and comparing players' names, with ICU's Unicode tables.
#include "player_name.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The characters that turn the writing direction of what follows: embeddings and overrides,
// isolates, and the marks.
// clang-format off
constexpr std::array<UChar32, 12> kDirectionCharacters{
    0x202A, 0x202B, 0x202C, 0x202D, 0x202E,  // embeddings, pop, overrides
    0x2066, 0x2067, 0x2068, 0x2069,          // isolates
    0x200E, 0x200F, 0x061C,                  // left-to-right, right-to-left and Arabic letter mark
};
// clang-format on

bool is_control_character(UChar32 c) {
  return u_charType(c) == U_CONTROL_CHAR || c == 0x2028 || c == 0x2029;  // line, paragraph
}

bool is_direction_character(UChar32 c) {
  return std::ranges::find(kDirectionCharacters, c) != kDirectionCharacters.end();
}

// The code points of UTF-8 text; none when it is no UTF-8.
std::optional<std::vector<UChar32>> code_points_of(std::string_view text) {
  std::vector<UChar32> points;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t at = 0; at < length;) {
    UChar32 c = 0;
    U8_NEXT(bytes, at, length, c);
    if (c < 0) return std::nullopt;
    points.push_back(c);
  }
  return points;
}

icu::UnicodeString unicode_of(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// `text` composed, or as it is where ICU's tables cannot be had.
icu::UnicodeString composed(const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return text;
  icu::UnicodeString result = nfc->normalize(text, status);
  return U_SUCCESS(status) ? result : text;
}

// What is left of a name for comparing it: compatibility forms composed, case folded, and
// characters that show nothing (such as a zero-width space) left out.
icu::UnicodeString comparable(std::string_view name) {
  const icu::UnicodeString text = unicode_of(name);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
  if (U_FAILURE(status)) return icu::UnicodeString(text).foldCase();
  icu::UnicodeString result = fold->normalize(text, status);
  return U_SUCCESS(status) ? result : icu::UnicodeString(text).foldCase();
}

NameFault fault_of(const std::vector<UChar32>& points) {
  if (std::ranges::any_of(points, is_control_character)) return NameFault::control_character;
  if (std::ranges::any_of(points, is_direction_character)) return NameFault::direction_character;
  return NameFault::none;
}

}  // namespace

std::optional<std::string> player_name_from(std::string_view typed) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  const std::size_t first = typed.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t last = typed.find_last_not_of(kBlank);
  return std::string(typed.substr(first, last - first + 1));
}

TypedPlayerName typed_player_name(std::string_view typed) {
  std::optional<std::vector<UChar32>> points = code_points_of(typed);
  if (!points) return {std::string(), NameFault::control_character};
  // The blanks around it go, line ends and no-break spaces among them.
  const auto first = std::ranges::find_if_not(*points, u_isUWhiteSpace);
  const auto last =
      std::find_if_not(points->rbegin(), std::make_reverse_iterator(first), u_isUWhiteSpace).base();
  const std::vector<UChar32> kept(first, last);
  icu::UnicodeString name;
  for (const UChar32 c : kept) name.append(c);
  name = composed(name);
  TypedPlayerName result;
  name.toUTF8String(result.name);
  result.fault = fault_of(kept);
  if (result.fault == NameFault::none && comparable(result.name).isEmpty()) {
    result.fault = NameFault::empty;
  }
  if (result.fault == NameFault::none &&
      static_cast<std::size_t>(name.countChar32()) > kMostPlayerNameCharacters) {
    result.fault = NameFault::too_long;
  }
  return result;
}

bool same_player_name(std::string_view a, std::string_view b) {
  return comparable(a) == comparable(b);
}
