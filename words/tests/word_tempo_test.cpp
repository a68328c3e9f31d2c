// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the tempo choices and of reading the tempo drop-down's text, in the C and German
// locales.
#include "word_tempo.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

struct TempoCase {
  std::string_view text;
  int expected_ms;
};

constexpr TempoCase kTempoCases[] = {
    {"", 5000},
    {"Tempo", 5000},
    {"tempo", 0},  // only the exact prompt means "not chosen"
    {" Tempo", 0},
    {"1000", 1000},
    {"2.9", 2},  // truncated, not rounded
    {"-2.9", -2},
    {"0.5e4", 5000},  // a decimal point, whatever the process locale
    {"1.5e3ms", 1500},
    {"2,5e3", 2},  // a comma ends the number
    {"  \t700", 700},
    {"+300", 300},
    {"42abc", 42},
    {"1e", 1},
    {"0x10", 16},
    {"abc", 0},
    {"-", 0},
    {".", 0},
    {"2147483647.9", kIntMax},
    {"2147483648", kIntMax},
    {"-2147483648.9", kIntMin},
    {"-2147483649", kIntMin},
    {"1e30", kIntMax},
    {"-1e30", kIntMin},
    {"inf", kIntMax},
    {"-infinity", kIntMin},
    {"nan", 0},
    {"-nan", 0},
    {"1e-400", 0},
};

void expect_tempo_cases() {
  for (const TempoCase& c : kTempoCases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
    EXPECT_EQ(tempo_ms_from_text(c.text), c.expected_ms);
  }
}

// Switches the process to the German locale, as the GUI toolkit does, and back to "C" after.
class GermanLocale : public testing::Test {
 protected:
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

}  // namespace

TEST(WordTempo, ReadsTheTextInTheCLocale) {
  expect_tempo_cases();
}

TEST_F(GermanLocale, ReadsTheTextAsInTheCLocale) {
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the German locale is not installed";
  // The process locale really reads a decimal comma now, so the cases below prove the point.
  ASSERT_EQ(std::strtod("0,5", nullptr), 0.5);
  expect_tempo_cases();
}

TEST(WordTempo, EachChoiceReadsAsItsInterval) {
  constexpr int kIntervals[] = {500, 1000, 2000, 5000, 7000, 8000};
  ASSERT_EQ(std::size(kIntervals), kTempoChoices.size());
  for (std::size_t i = 0; i < kTempoChoices.size(); ++i) {
    SCOPED_TRACE(kTempoChoices[i]);
    EXPECT_EQ(tempo_ms_from_text(kTempoChoices[i]), kIntervals[i]);
  }
  EXPECT_EQ(tempo_ms_from_text(kTempoPrompt), kDefaultTempoMs);
}
