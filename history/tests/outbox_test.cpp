// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the outbox for the school server: what is queued and when, the rounds waiting in the
// order played, taken out once sent, kept across the game's end and gone with their player, and
// all of it while another copy of the game holds the file.
#include <gtest/gtest.h>

#include "history_store.h"
#include "history_test_support.h"

namespace {

class OutboxTest : public HistoryTest {
 protected:
  static std::vector<std::string> ids_of(const std::vector<RoundRecord>& rounds) {
    std::vector<std::string> ids;
    for (const RoundRecord& round : rounds) ids.push_back(round.round_id);
    return ids;
  }

  // Three rounds, recorded in another order than they were played, and Jan's.
  const RoundRecord second = memory_round(later(kMondayMorning, 120), "Anna", 4);
  const RoundRecord first = path_round(later(kMondayMorning, 60), "Anna", 25);
  const RoundRecord third = words_round(later(kMondayMorning, 180), "Anna", 6, 1, 9);
  const RoundRecord jans = arithmetic_round(later(kMondayMorning, 150), "Jan", 12);
};

}  // namespace

TEST_F(OutboxTest, QueuesEachRoundRecordedWhileAServerIsConfiguredInTheOrderPlayed) {
  HistoryStore store(file, kMondayMorning);
  ASSERT_EQ(store.record(numbered_round(1, "Anna")), RecordOutcome::written);
  EXPECT_EQ(store.unsent_rounds(10), std::vector<RoundRecord>{});

  store.queue_for_server(true);
  for (const RoundRecord& round : {second, first, jans, third, second}) {
    ASSERT_EQ(store.record(round), RecordOutcome::written);
  }
  // The round recorded twice is queued once.
  EXPECT_EQ(store.unsent_rounds(10), (std::vector<RoundRecord>{first, second, jans, third}));
  EXPECT_EQ(store.unsent_rounds(2), (std::vector<RoundRecord>{first, second}));

  store.queue_for_server(false);
  ASSERT_EQ(store.record(numbered_round(2, "Anna")), RecordOutcome::written);
  EXPECT_EQ(store.unsent_rounds(10)->size(), 4u);
}

TEST_F(OutboxTest, RoundsSentLeaveTheOutboxAndTheRestWaitAcrossTheGamesEnd) {
  {
    HistoryStore store(file, kMondayMorning);
    store.queue_for_server(true);
    for (const RoundRecord& round : {first, second, third}) store.record(round);
    const std::string sent[] = {first.round_id, second.round_id,
                                "00000000-0000-4000-8000-000000000000"};
    EXPECT_TRUE(store.mark_sent(sent));
  }
  HistoryStore store(file, kMondayMorning);
  EXPECT_EQ(store.unsent_rounds(10), std::vector<RoundRecord>{third});
  // Sent rounds stay in the record.
  EXPECT_EQ(store.all_rounds(), (std::vector<RoundRecord>{first, second, third}));
}

TEST_F(OutboxTest, ARemovedPlayersRoundsLeaveTheOutboxWithThem) {
  HistoryStore store(file, kMondayMorning);
  store.queue_for_server(true);
  for (const RoundRecord& round : {first, jans, third}) store.record(round);
  ASSERT_EQ(store.remove_player("Anna"), PlayerChange::done);
  EXPECT_EQ(store.unsent_rounds(10), std::vector<RoundRecord>{jans});
}

TEST_F(OutboxTest, WorksWhileAnotherCopyHoldsTheFile) {
  HistoryStore store(file, kMondayMorning);
  store.queue_for_server(true);
  store.record(first);
  {
    OtherWriter other(file);
    ASSERT_TRUE(other.began());
    // A round held while the file is busy is queued once it is written.
    EXPECT_EQ(store.record(second), RecordOutcome::kept);
    EXPECT_EQ(store.unsent_rounds(10), std::vector<RoundRecord>{first});
    const std::string sent[] = {first.round_id};
    EXPECT_FALSE(store.mark_sent(sent));
    EXPECT_EQ(store.problems().front(), HistoryProblem::locked);
  }
  ASSERT_EQ(store.write_kept(), RecordOutcome::written);
  EXPECT_EQ(store.unsent_rounds(10), (std::vector<RoundRecord>{first, second}));
  const std::string sent[] = {first.round_id};
  EXPECT_TRUE(store.mark_sent(sent));
  EXPECT_EQ(store.unsent_rounds(10), std::vector<RoundRecord>{second});
}
