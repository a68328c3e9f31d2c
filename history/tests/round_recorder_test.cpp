// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the recorder the windows report their finished rounds to: what it adds to a round,
// which rounds it leaves out, and that it opens and makes nothing before the first round.
#include "round_recorder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "history_test_support.h"
#include "rounds_csv.h"
#include "rounds_export.h"

namespace {

using enum ExerciseForm;

// Builds recorders on HistoryTest's `directory` and `file`, with a clock the test drives, so every
// time in a record is known exactly.
class RoundRecorderTest : public HistoryTest {
 protected:
  // A recorder whose clock tells Monday morning, a minute later at each round.
  RoundRecorder recorder_for(std::optional<fs::path> into) {
    // Each clock call reads ticks_ and then increments it, so the readings run 0, 60, 120 seconds
    // after Monday morning. The first reading opens the store, so the first round is stamped at
    // 60.
    return RoundRecorder(std::move(into), [this] { return later(kMondayMorning, 60 * ticks_++); });
  }

  // A recorder whose clock tells `now_` seconds after Monday morning.
  RoundRecorder recorder_at_now(std::optional<fs::path> into) {
    // The clock reads now_ at every call, so a test moves time by assigning now_ between calls.
    // The fixture must outlive the recorder, since the lambda captures `this`.
    return RoundRecorder(std::move(into), [this] { return later(kMondayMorning, now_); });
  }

  // Counts clock readings across every recorder made by recorder_for in one test.
  int ticks_ = 0;
  std::int64_t now_ = 0;
};

// A round of "Memory 1", in window Form4 with the hand-off text "1".
void record_memory_round(RoundRecorder& recorder) {
  // Form4 with "1" is recorded as "Memory 1", a variant the menu offers, so the round is always
  // recordable.
  recorder.record_round(Form4, "1", RoundResult::graded(4, "Note 1"));
}

// The last line of a file of RFC 4180 lines without quoted fields, split at its commas.
std::vector<std::string> last_line_fields(const fs::path& file) {
  // The file is read in binary so CR LF line ends reach the code unchanged; the CR is stripped
  // below.
  std::ifstream in(file, std::ios::binary);
  std::string line;
  std::string last;
  while (std::getline(in, line, '\n')) last = line;
  if (!last.empty() && last.back() == '\r') last.pop_back();
  std::vector<std::string> fields;
  std::stringstream split(last);
  for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
  // getline yields no field after a trailing comma, so one is added: "a,b," gives {"a", "b", ""},
  // while "a,,b" already gives three fields.
  if (!last.empty() && last.back() == ',') fields.emplace_back();
  return fields;
}

}  // namespace

// Every round gets the default player "Spieler 1" and the caption built from window and hand-off
// text. That caption's number need not be the text: Form2 with "4" becomes "Buchstabenstraße 2".
TEST_F(RoundRecorderTest, RecordsEachFamilysRoundAsTheMenuNamesItWithTimeAndPlayer) {
  struct Case {
    ExerciseForm form;
    const char* variant;
    RoundResult result;
    RoundRecord expected;
  };
  // The clock's first reading opens the store; the rounds take the readings after it.
  const Case cases[] = {
      {Form2,
       "4",
       RoundResult::graded(23, "Note 4"),
       {later(kMondayMorning, 60), "Spieler 1", "Buchstabenstraße 2", 23, std::nullopt, "Note 4"}},
      {Form3,
       "1",
       RoundResult::graded(15, "Note 1   Sehr gut"),
       {later(kMondayMorning, 120), "Spieler 1", "Rechenübung 1", 15, std::nullopt,
        "Note 1   Sehr gut"}},
      {Form4,
       "3",
       RoundResult::graded(29, "Ohne Bewertung"),
       {later(kMondayMorning, 180), "Spieler 1", "Memory 3", 29, std::nullopt, "Ohne Bewertung"}},
      {Form5,
       "2",
       RoundResult::of_words(7, 2, 14),
       {later(kMondayMorning, 240), "Spieler 1", "Merkfähigkeitsübung 2", 7, WordTally{2, 14},
        std::nullopt}},
  };
  std::vector<RoundRecord> expected;
  {
    RoundRecorder recorder = recorder_for(file);
    for (const Case& c : cases) {
      recorder.record_round(c.form, c.variant, c.result);
      expected.push_back(c.expected);
    }
    // without_ids drops the random round ids, which the expected records cannot contain.
    EXPECT_EQ(without_ids(recorder.store().all_rounds()), expected);
  }
  // A fresh HistoryStore on the same file shows the rounds were written, not only kept in memory.
  EXPECT_EQ(without_ids(HistoryStore(file, kMondayMorning).all_rounds()), expected);
}

TEST_F(RoundRecorderTest, AVariantTheWindowDoesNotPlayRecordsNothingAndOpensNothing) {
  struct Case {
    ExerciseForm form;
    const char* variant;
  };
  // Refused hand-off texts: "7" beyond the menu, "3" for Form3, an empty text, and "1" with a
  // trailing newline. The text must match exactly.
  const Case cases[] = {{Form2, "7"}, {Form3, "3"}, {Form4, ""}, {Form5, "1\n"}};
  RoundRecorder recorder = recorder_for(directory / "neu" / "history.sqlite");
  for (const Case& c : cases) recorder.record_round(c.form, c.variant, RoundResult::graded(3, "x"));
  EXPECT_FALSE(recorder.is_open());
  // `directory` being empty shows that not even the "neu" folder was made.
  EXPECT_TRUE(fs::is_empty(directory));
  EXPECT_TRUE(recorder.store().all_rounds().empty());
}

TEST_F(RoundRecorderTest, MakesItsFolderForItsOwnerAloneAtTheFirstRoundNotBefore) {
  const fs::path folder = directory / "share" / "denkfalke07";
  // With umask 0, the owner-only mode checked below can come only from the recorder, not from the
  // process masking group and other bits.
  const mode_t previous_umask = ::umask(0);
  RoundRecorder recorder = recorder_for(folder / "history.sqlite");
  // Constructing the recorder makes no folder.
  EXPECT_TRUE(fs::is_empty(directory));

  recorder.record_round(Form3, "2", RoundResult::graded(9, "Note 4  ausreichend"));
  ::umask(previous_umask);

  EXPECT_TRUE(recorder.is_open());
  EXPECT_EQ(count_rows(folder / "history.sqlite"), 1);
  for (const fs::path& made : {directory / "share", folder}) {
    // Both the intermediate "share" folder and the leaf are checked, so each folder the recorder
    // makes must get mode 0700.
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::mask, fs::perms::owner_all) << made;
  }
}

TEST_F(RoundRecorderTest, WithoutAFileKeepsTheRoundsInMemoryAndWritesNothing) {
  // The working directory is `directory`, so a file written relative to it would break the
  // emptiness check.
  const ScopedWorkingDirectory working_directory(directory);
  RoundRecorder recorder = recorder_for(std::nullopt);
  recorder.record_round(Form4, "1", RoundResult::graded(4, "Note 1"));
  recorder.record_round(Form2, "5", RoundResult::graded(30, "Note 3"));

  EXPECT_EQ(recorder.store().all_rounds().size(), 2u);
  EXPECT_FALSE(recorder.file().has_value());
  EXPECT_TRUE(fs::is_empty(directory));
}

TEST_F(RoundRecorderTest, TellsEachProblemOfTheRecordOnceOnStandardError) {
  RoundRecorder recorder = recorder_for(file);
  recorder.record_round(Form3, "1", RoundResult::graded(15, "Note 1   Sehr gut"));
  // Once began() holds, `other` keeps the file busy, and the recorder's next writes fail with
  // "database is locked".
  OtherWriter other(file);
  ASSERT_TRUE(other.began());

  testing::internal::CaptureStderr();
  recorder.record_round(Form3, "1", RoundResult::graded(14, "Note 1   Sehr gut"));
  // The problem list is cleared between the two failing rounds, yet one line is expected. The same
  // problem is told once, even after clear_problems.
  recorder.store().clear_problems();
  recorder.record_round(Form3, "1", RoundResult::graded(13, "Note 1   Sehr gut"));
  const std::string told = testing::internal::GetCapturedStderr();

  EXPECT_EQ(told, "denkfalke: Datei mit den Runden: database is locked\n");
}

// rounds_at_risk counts recorded rounds that have not reached the file.
TEST_F(RoundRecorderTest, TellsTheRoundsThatWouldBeLostShouldTheGameEndNow) {
  RoundRecorder recorder = recorder_for(file);
  EXPECT_EQ(recorder.rounds_at_risk(), 0u);
  EXPECT_FALSE(recorder.is_open());

  recorder.record_round(Form4, "1", RoundResult::graded(4, "Note 1"));
  // Neither the record nor the file beside it can take a round.
  fs::create_directory(fs::path(file) += ".held");
  {
    OtherWriter other(file, "BEGIN EXCLUSIVE");
    ASSERT_TRUE(other.began());
    recorder.record_round(Form4, "1", RoundResult::graded(6, "Note 2"));
    // The second round could not be written, so it is counted as at risk.
    EXPECT_EQ(recorder.rounds_at_risk(), 1u);
  }
  // No round is recorded after `other` is destroyed. Still the count returns to 0, and the file
  // holds 4 then 6, so the held round reached the file.
  EXPECT_EQ(recorder.rounds_at_risk(), 0u);
  EXPECT_EQ(recorded_figures(file), (std::vector<int>{4, 6}));
}

TEST_F(RoundRecorderTest, RecordsForThePlayerSetAndKeepsThePlayerForANameOfBlanks) {
  RoundRecorder recorder = recorder_for(file);
  EXPECT_EQ(recorder.player(), kDefaultPlayerName);
  // set_player trims the typed name. It returns false and keeps the current player when only
  // blanks remain.
  EXPECT_TRUE(recorder.set_player("  Anna\t"));
  EXPECT_FALSE(recorder.set_player(" \t "));
  EXPECT_EQ(recorder.player(), "Anna");

  recorder.record_round(Form5, "3", RoundResult::of_words(0, 15, 15));

  const std::vector<RoundRecord> rounds = recorder.store().all_rounds();
  ASSERT_EQ(rounds.size(), 1u);
  EXPECT_EQ(rounds[0].player, "Anna");
  // players() lists "Spieler 1" before "Anna", though only Anna played a round here.
  EXPECT_EQ(recorder.store().players(), (std::vector<std::string>{"Spieler 1", "Anna"}));
}

// The duration runs from the latest start told for the same window and variant. A start in another
// window does not reset it: the case "another window's start" gives 95. A start of an unoffered
// variant clears it. From a start at 30 to an end at 95 gives 65. A negative span or one beyond
// 86400 gives none.
TEST_F(RoundRecorderTest, RecordsHowLongARoundWasPlayedFromTheStartItsWindowTold) {
  struct Start {
    ExerciseForm form;
    const char* variant;
    std::int64_t at;  // seconds after Monday morning
  };
  struct Case {
    const char* what;
    std::vector<Start> starts;  // told in this order before "Memory 1" ends
    std::int64_t ended;
    std::optional<int> seconds;
  };
  // clang-format off
  const Case cases[] = {
      {"from its start",                    {{Form4, "1", 0}},                    95,    95},
      {"ended within the second",           {{Form4, "1", 10}},                   10,    0},
      {"a day at most",                     {{Form4, "1", 0}},                    86400, 86400},
      {"longer than a day",                 {{Form4, "1", 0}},                    86401, std::nullopt},
      {"the clock set back",                {{Form4, "1", 100}},                  40,    std::nullopt},
      {"no start told",                     {},                                   95,    std::nullopt},
      {"a start of another exercise",       {{Form4, "3", 0}},                    95,    std::nullopt},
      {"from the later of two starts",      {{Form4, "1", 0}, {Form4, "1", 30}},  95,    65},
      {"another window's start",            {{Form4, "1", 0}, {Form2, "1", 50}},  95,    95},
      {"only another window's start",       {{Form2, "1", 0}},                    95,    std::nullopt},
      {"a start of a variant not offered",  {{Form4, "1", 0}, {Form4, "7", 10}},  95,    std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Each case gets a fresh recorder, so no start carries over. now_ is shared and set before
    // every call.
    RoundRecorder recorder = recorder_at_now(std::nullopt);
    for (const Start& start : c.starts) {
      now_ = start.at;
      recorder.round_started(start.form, start.variant);
    }
    now_ = c.ended;
    record_memory_round(recorder);
    const std::vector<RoundRecord> rounds = recorder.store().all_rounds();
    ASSERT_EQ(rounds.size(), 1u) << c.what;
    EXPECT_EQ(rounds[0].duration_seconds, c.seconds) << c.what;
    // played_at is the clock at the round's end, not at its start.
    EXPECT_EQ(rounds[0].played_at, later(kMondayMorning, c.ended)) << c.what;
  }
}

// A start times one round only. The second round, ended at 50, has no start of its own, so it has
// no duration.
TEST_F(RoundRecorderTest, AStartTimesOneRoundAndOpensNothing) {
  RoundRecorder recorder = recorder_at_now(file);
  recorder.round_started(Form4, "1");
  EXPECT_FALSE(recorder.is_open());
  EXPECT_TRUE(fs::is_empty(directory));

  now_ = 42;
  record_memory_round(recorder);
  now_ = 50;
  record_memory_round(recorder);

  const std::vector<RoundRecord> rounds = recorder.store().all_rounds();
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[0].duration_seconds, 42);
  EXPECT_EQ(rounds[1].duration_seconds, std::nullopt);
}

TEST_F(RoundRecorderTest, TellsItsListenerOfEachRoundRecordedAndOfNoneNotRecorded) {
  RoundRecorder recorder = recorder_at_now(file);
  std::vector<std::size_t> rounds_when_told;
  recorder.on_round_recorded(
      [&] { rounds_when_told.push_back(recorder.store().all_rounds().size()); });
  record_memory_round(recorder);
  // A variant the menu does not offer records nothing, and tells nothing.
  recorder.record_round(Form4, "9", RoundResult::graded(3, "Note 1"));
  record_memory_round(recorder);
  EXPECT_EQ(rounds_when_told, (std::vector<std::size_t>{1, 2}));
}

TEST_F(RoundRecorderTest, ARoundsPlayingTimeIsInTheFileAndItsExport) {
  {
    RoundRecorder recorder = recorder_at_now(file);
    recorder.round_started(Form4, "1");
    now_ = 95;
    record_memory_round(recorder);
  }
  const std::vector<RoundRecord> read_back = HistoryStore(file, kMondayMorning).all_rounds();
  ASSERT_EQ(read_back.size(), 1u);
  EXPECT_EQ(read_back[0].duration_seconds, 95);

  const fs::path csv = directory / "runden.csv";
  // The file, not the in-memory store, is exported to CSV.
  ASSERT_EQ(export_recorded_rounds(file, csv).outcome, ExportOutcome::written);
  const std::vector<std::string> fields = last_line_fields(csv);
  ASSERT_EQ(fields.size(), kRfc4180Columns.size());
  // "Dauer" must be the last column, so the last field is the playing time.
  EXPECT_EQ(kRfc4180Columns.back(), "Dauer");
  EXPECT_EQ(fields.back(), "95");
  // fields[2] is the "Übung" column, which holds the caption of the round.
  EXPECT_EQ(fields[2], "Memory 1");
}
