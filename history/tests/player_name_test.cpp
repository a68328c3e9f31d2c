// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the rules of players' names: what a typed name is kept as, which names are refused,
// and which names are one player's.
#include "player_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "Jürgen" with the umlaut as one character, and as a "u" with a combining diaeresis.
const std::string kComposed = "J\u00fcrgen";
const std::string kDecomposed = "Ju\u0308rgen";

std::string times(std::size_t count, const std::string& text) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

}  // namespace

// The table fixes the order of steps. Blanks at both ends, including Unicode ones, are trimmed
// before the length check, so 40 letters with a blank on each side pass. The limit counts composed
// characters, so 80 code points composing to 40 pass and 41 plain letters do not. A refused name
// still carries its trimmed text in `name`. Input that is not UTF-8 is kept as empty.
TEST(PlayerNameTest, ATypedNameIsKeptComposedWithoutBlanksAroundItOrRefused) {
  struct Case {
    const char* what;
    std::string typed;
    std::string kept;
    NameFault fault;
  };
  // clang-format off
  const Case cases[] = {
      {"plain",                   "Anna",                        "Anna",      NameFault::none},
      {"composed",                kComposed,                     kComposed,   NameFault::none},
      {"decomposed",              kDecomposed,                   kComposed,   NameFault::none},
      {"blanks around",           " \tJan Ole\r\n",              "Jan Ole",   NameFault::none},
      {"Unicode blanks around",   "\u00a0Anna\u3000",            "Anna",      NameFault::none},
      {"blanks inside",           "Jan  Ole",                    "Jan  Ole",  NameFault::none},
      {"nothing",                 "",                            "",          NameFault::empty},
      {"blanks only",             " \t\r\n\v\f",                 "",          NameFault::empty},
      {"nothing to see",          "\u200b",                      "\u200b",    NameFault::empty},
      {"line break",              "An\nna",                      "An\nna",    NameFault::control_character},
      {"tab inside",              "An\tna",                      "An\tna",    NameFault::control_character},
      {"delete",                  "Anna\x7f",                    "Anna\x7f",  NameFault::control_character},
      {"next line",               "An\u0085na",                  "An\u0085na", NameFault::control_character},
      {"line separator",          "An\u2028na",                  "An\u2028na", NameFault::control_character},
      {"no UTF-8",                "Anna\xff",                    "",          NameFault::control_character},
      {"right-to-left override",  "\u202eanna",                  "\u202eanna", NameFault::direction_character},
      {"isolate",                 "An\u2066na\u2069",            "An\u2066na\u2069", NameFault::direction_character},
      {"right-to-left mark",      "Anna\u200f",                  "Anna\u200f", NameFault::direction_character},
      {"40 characters",           std::string(40, 'a'),          std::string(40, 'a'), NameFault::none},
      {"41 characters",           std::string(41, 'a'),          std::string(41, 'a'), NameFault::too_long},
      {"40 composed of 80",       times(40, "u\u0308"),          times(40, "\u00fc"), NameFault::none},
      {"40 and blanks around",    " " + std::string(40, 'a') + " ", std::string(40, 'a'), NameFault::none},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The cases share one test, so each failure is labelled with the case's `what`.
    SCOPED_TRACE(c.what);
    const TypedPlayerName typed = typed_player_name(c.typed);
    // Both fields are compared, so a case checks what a refused name is kept as, not only its
    // fault.
    EXPECT_EQ(typed.fault, c.fault);
    EXPECT_EQ(typed.name, c.kept);
  }
}

// Sameness goes beyond equal bytes. Case folding, with the sharp s matching "SS", composition, and
// dropping a zero-width space make two names one player's. A changed letter, an added suffix or a
// removed inner blank do not.
TEST(PlayerNameTest, NamesThatLookTheSameAreOnePlayers) {
  struct Case {
    std::string a;
    std::string b;
    bool same;
  };
  const Case cases[] = {
      {"Anna", "Anna", true},           {"Anna", "anna", true},
      {kComposed, kDecomposed, true},   {"J\u00dcRGEN", kDecomposed, true},
      {"Stra\u00dfe", "STRASSE", true}, {"Anna", "An\u200bna", true},
      {"Anna", "Anne", false},          {"Anna", "Anna 2", false},
      {"Jan Ole", "JanOle", false},
  };
  for (const Case& c : cases) {
    // The table has no labels, so the pair itself is streamed to name a failing case.
    EXPECT_EQ(same_player_name(c.a, c.b), c.same) << c.a << " / " << c.b;
  }
}
