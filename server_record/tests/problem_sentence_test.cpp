// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the sentences that tell the school server's problems.
#include "problem_sentence.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(ProblemSentence, EveryProblemIsToldInOneSentenceOfItsOwnThatSaysWhereTheRoundsStay) {
  std::set<std::string_view> told;
  // `other` is the last problem.
  for (int value = 0; value <= static_cast<int>(ServerProblem::other); ++value) {
    SCOPED_TRACE(value);
    const std::string_view sentence = problem_sentence(static_cast<ServerProblem>(value));
    ASSERT_FALSE(sentence.empty());
    EXPECT_EQ(sentence.find_first_of(".!?"), sentence.size() - 1) << sentence;
    EXPECT_NE(sentence.find("Runden"), std::string_view::npos) << sentence;
    EXPECT_TRUE(told.insert(sentence).second) << "told twice: " << sentence;
  }
}
