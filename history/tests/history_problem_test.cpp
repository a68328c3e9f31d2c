// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the log of the progress record's problems: each told once, with what was first said
// of it.
#include "history_problem.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ProblemLogTest, KeepsEachProblemOnceWithWhatWasFirstSaidOfIt) {
  ProblemLog log;
  log.note(HistoryProblem::locked, "database is locked");
  log.note(HistoryProblem::disk_full, "database or disk is full");
  log.note(HistoryProblem::locked, "something else");

  EXPECT_EQ(std::vector(log.problems().begin(), log.problems().end()),
            (std::vector{HistoryProblem::locked, HistoryProblem::disk_full}));
  EXPECT_EQ(log.detail(HistoryProblem::locked), "database is locked");
  EXPECT_EQ(log.detail(HistoryProblem::disk_full), "database or disk is full");
  EXPECT_EQ(log.detail(HistoryProblem::read_only), "");

  log.clear();
  EXPECT_TRUE(log.problems().empty());
  EXPECT_EQ(log.detail(HistoryProblem::locked), "");
  log.note(HistoryProblem::locked, "again");
  EXPECT_EQ(log.detail(HistoryProblem::locked), "again");
}
