// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the progress record's file in trouble: damaged, read-only, locked, on a full disk,
// from an older or a newer version of the game. Play never stops: a round that cannot be
// written is kept and written with the next one, in order and once.
#include "history_file.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <regex>

#include "held_rounds.h"
#include "history_schema.h"
#include "history_store.h"
#include "history_test_support.h"

namespace {

// The problems are copied into a local before searching, so the search runs over one stable list.
bool has_problem(const HistoryStore& store, HistoryProblem problem) {
  const auto problems = store.problems();
  return std::find(problems.begin(), problems.end(), problem) != problems.end();
}

// Both ends are included, so (1, 3) gives {1, 2, 3}, and first > last gives an empty list.
std::vector<int> figures_from(int first, int last) {
  std::vector<int> figures;
  for (int n = first; n <= last; ++n) figures.push_back(n);
  return figures;
}

// A file of the progress record holding rounds 1 .. `rounds`.
void record_rounds(const fs::path& file, int rounds) {
  // Each round n is recorded through a fresh store, so recorded_figures later reads 1 .. rounds in
  // order.
  HistoryStore store(file, kMondayMorning);
  for (int n = 1; n <= rounds; ++n) store.record(numbered_round(n));
}

// A file of the progress record holding many rounds, all written at once.
void record_many_rounds(const fs::path& file, int rounds) {
  // Round 1 goes through the store so the file gets the current tables and player 1; the rest are
  // inserted by one SQL statement, so 300 rounds cost one write instead of 299 store calls.
  record_rounds(file, 1);
  // The recursive WITH counts i from 2 up to `rounds`, each row taking figure i, a random id and
  // player 1, so `rounds` = 300 adds rows 2 to 300.
  ASSERT_EQ(execute_sql(
                file, "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(rounds) +
                          ") INSERT INTO rounds(round_uuid, played_at, utc_offset, player_id,"
                          " exercise, figure, grade) SELECT lower(hex(randomblob(16))),"
                          " 1717394400 + i, 120, 1, 'Zahlenstraße 1', i, 'Note 3' FROM n"),
            "");
}

class HistoryFileTest : public HistoryTest {
 protected:
  // The name a damaged file is set aside under, for the local day of kMondayMorning; further ones
  // that day take "-2", "-3" and so on, with "-wal" for a log moved along.
  fs::path aside(std::string_view suffix = "") const {
    return directory / ("history.sqlite.damaged-2024-06-03" + std::string(suffix));
  }
};

struct DamageCase {
  const char* damage;
  std::function<void(const fs::path& file)> make;
};

// Overwrites the pages of the table or index `name` begins with, its root page.
void overwrite_root_page(const fs::path& file, const std::string& name) {
  // sqlite_schema names each table's and index's first page; exactly one row is expected, so a
  // misspelled name fails here.
  const std::vector<std::string> root =
      query_rows(file, "SELECT rootpage FROM sqlite_schema WHERE name = '" + name + "'");
  ASSERT_EQ(root.size(), 1u);
  std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
  // Pages are counted from 1, so page n starts at (n - 1) * 4096; a root page of 3 starts at byte
  // 8192. This takes the file's pages to be 4096 bytes.
  bytes.seekp((std::stoll(root[0]) - 1) * 4096);
  bytes << std::string(4096, 'x');
}

const DamageCase kDamages[] = {
    {"random bytes",
     [](const fs::path& f) {
       // The pattern depends only on the index, so every run writes the same 20000 bytes.
       std::string bytes(20000, '\0');
       for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7919 % 251);
       put_bytes(f, bytes);
     }},
    {"a text", [](const fs::path& f) { put_bytes(f, "Fortschritt von Anna\n"); }},
    {"truncated to half",
     [](const fs::path& f) {
       // With 3000 rounds the file spans many pages, so cutting it to half its size cuts through
       // the rounds' pages.
       record_many_rounds(f, 3000);
       fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"the rounds' pages overwritten",
     [](const fs::path& f) {
       record_many_rounds(f, 300);
       // Overwriting a root page damages the file where a read of that table or index first lands.
       overwrite_root_page(f, "rounds");
     }},
    {"an index's pages overwritten",
     [](const fs::path& f) {
       record_many_rounds(f, 300);
       overwrite_root_page(f, "rounds_by_player_time");
     }},
};

// The names of the files set aside in the folder, without the logs that went with them.
std::vector<std::string> set_aside_in(const fs::path& directory) {
  // Only the database copies are listed; a "-wal" log set aside with one is left out, so each
  // setting-aside counts once.
  std::vector<std::string> aside;
  for (const std::string& name : names_in(directory)) {
    if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal")) {
      aside.push_back(name);
    }
  }
  return aside;
}

}  // namespace

TEST_F(HistoryFileTest, SetsADamagedFileAsideWhereTheDamageIsMetAndWritesTheRoundIntoAFreshOne) {
  for (const DamageCase& c : kDamages) {
    SCOPED_TRACE(c.damage);
    // Each case starts from an empty folder, so no earlier aside shifts the suffix that aside()
    // expects.
    fs::remove_all(directory);
    fs::create_directories(directory);
    c.make(file);
    // The bytes are taken before the store opens, so the copy set aside can be compared with
    // exactly what was damaged.
    const std::string damaged = file_bytes(file);
    HistoryStore store(file, kMondayMorning);
    EXPECT_EQ(store.record(numbered_round(1)), RecordOutcome::written);
    EXPECT_TRUE(has_problem(store, HistoryProblem::damaged_file_set_aside));
    EXPECT_TRUE(file_bytes(aside()) == damaged);
    EXPECT_EQ(recorded_figures(file), std::vector<int>{1});
    EXPECT_EQ(integrity_check(file), "ok");
    // Set aside once: the fresh file is used on.
    EXPECT_EQ(store.record(numbered_round(2)), RecordOutcome::written);
    EXPECT_EQ(store.players(), std::vector<std::string>{"Spieler 1"});
    // A second record must not set the fresh file aside again; one name in the folder shows it
    // happened once.
    EXPECT_EQ(set_aside_in(directory), std::vector<std::string>{aside().filename()});
  }
}

TEST_F(HistoryFileTest, SetsADamagedFileAsideWhenAReadMeetsTheDamage) {
  record_many_rounds(file, 300);
  HistoryStore store(file, kMondayMorning);
  // Problems from opening are cleared first, so the damaged-file problem checked below can only
  // come from the read.
  store.clear_problems();
  // Damaged while the store had it open, where the store had not read yet.
  overwrite_root_page(file, "rounds_by_player_time");
  const std::string damaged = file_bytes(file);

  // The read meets the damaged index, returns no rounds and sets the file aside, and the next
  // record goes into a fresh file.
  EXPECT_TRUE(store.period_view("Spieler 1", Period::all, kMondayMorning).rounds.empty());
  EXPECT_TRUE(has_problem(store, HistoryProblem::damaged_file_set_aside));
  EXPECT_TRUE(file_bytes(aside()) == damaged);
  EXPECT_EQ(store.record(numbered_round(1)), RecordOutcome::written);
  EXPECT_EQ(recorded_figures(file), std::vector<int>{1});
}

TEST_F(HistoryFileTest, OpensWithoutReadingEveryPageAndChecksThemWhenAsked) {
  record_many_rounds(file, 300);
  // The index overwritten here is not read when opening, so the store opens with no problem; only
  // check_whole_file reads every page.
  overwrite_root_page(file, "rounds_by_player_exercise_figure");
  const std::string damaged = file_bytes(file);
  HistoryStore store(file, kMondayMorning);
  EXPECT_TRUE(store.problems().empty());
  EXPECT_TRUE(fs::exists(file));

  EXPECT_EQ(store.check_whole_file(), FileCheck::damaged);
  EXPECT_TRUE(has_problem(store, HistoryProblem::damaged_file_set_aside));
  EXPECT_TRUE(file_bytes(aside()) == damaged);
  // The second check runs on the fresh file made after the first setting-aside, so it finds
  // nothing.
  EXPECT_EQ(store.check_whole_file(), FileCheck::sound);
  EXPECT_EQ(store.record(numbered_round(1)), RecordOutcome::written);
  EXPECT_EQ(recorded_figures(file), std::vector<int>{1});
}

// Two copies set aside earlier that day hold "" and "-2", so the third takes "-3"; its log goes
// with it as "-3-wal" and its shared-memory index is not kept.
TEST_F(HistoryFileTest, KeepsEveryEarlierDamagedFileOfTheDay) {
  put_bytes(aside(), "first");
  put_bytes(aside("-2"), "second");
  put_bytes(file, "third, not a database");
  put_bytes(directory / "history.sqlite-wal", "its log");
  put_bytes(directory / "history.sqlite-shm", "its index");
  HistoryStore store(file, kMondayMorning);
  EXPECT_EQ(file_bytes(aside()), "first");
  EXPECT_EQ(file_bytes(aside("-2")), "second");
  EXPECT_EQ(file_bytes(aside("-3")), "third, not a database");
  EXPECT_EQ(file_bytes(aside("-3-wal")), "its log");
  EXPECT_FALSE(fs::exists(aside("-3-shm")));
  EXPECT_EQ(store.record(numbered_round(1)), RecordOutcome::written);
}

TEST_F(HistoryFileTest, NamesTheFileSetAsideByTheLocalDate) {
  put_bytes(file, "not a database");
  // 23:30 UTC on the 2nd is already the 3rd in Berlin.
  HistoryStore store(file, {1717371000, 120});
  EXPECT_TRUE(fs::exists(aside()));
}

// A folder in the file's place and a path under a missing folder both leave the store unable to
// open; rounds are kept in memory, nothing is created and nothing is set aside.
TEST_F(HistoryFileTest, LeavesWhatIsNoFileAloneAndKeepsTheRounds) {
  struct PlaceCase {
    const char* place;
    fs::path target;
  };
  fs::create_directory(file);
  const PlaceCase cases[] = {
      {"a folder in its place", file},
      {"in a missing folder", directory / "missing" / "history.sqlite"},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.place);
    HistoryStore store(c.target, kMondayMorning);
    EXPECT_EQ(store.record(numbered_round(1)), RecordOutcome::kept);
    EXPECT_EQ(store.kept_rounds(), 1u);
    EXPECT_TRUE(has_problem(store, HistoryProblem::cannot_open));
    // The kept round's player is listed though no round is in the file, so all_rounds stays empty
    // while players still names "Spieler 1".
    EXPECT_EQ(store.players(), std::vector<std::string>{"Spieler 1"});
    EXPECT_TRUE(store.all_rounds().empty());
    EXPECT_FALSE(fs::exists(aside()));
  }
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_FALSE(fs::exists(directory / "missing"));
}

namespace {

// Problems are written as their enum numbers, for example " 2 5", to explain a failed check from a
// child process.
std::string names_of(std::span<const HistoryProblem> problems) {
  std::string names;
  for (const HistoryProblem problem : problems) {
    names += " " + std::to_string(static_cast<int>(problem));
  }
  return names;
}

// Records round `n` where the file cannot take it, and checks that it is kept and `problem`
// reported; then, once `mend` has mended that, records round n + 1 and checks that both arrive
// in order. Runs in the caller's process, which may be a child.
std::string keeps_round_until_mended(const fs::path& file, HistoryStore& store, int n,
                                     HistoryProblem problem,
                                     const std::function<std::string()>& mend) {
  ChildChecks checks;
  checks.expect(store.record(numbered_round(n)) == RecordOutcome::kept, "round not kept");
  checks.expect(store.kept_rounds() == 1, "kept rounds not 1");
  checks.expect(has_problem(store, problem), "problems reported:" + names_of(store.problems()));
  // A mend that fails returns its own message, and the second half is skipped since it would fail
  // for that reason alone.
  const std::string mended = mend();
  if (!mended.empty()) return checks.failures() + mended;
  // Clearing here means the check below sees only what the second record reported.
  store.clear_problems();
  checks.expect(store.record(numbered_round(n + 1)) == RecordOutcome::written,
                "next round not written");
  checks.expect(!has_problem(store, problem), "still reported after the mend");
  checks.expect(store.kept_rounds() == 0, "rounds still kept");
  // Round n, kept, must land before n + 1 and neither twice, so the file reads exactly 1 .. n + 1.
  checks.expect(recorded_figures(file) == figures_from(1, n + 1), "rounds missing or out of order");
  checks.expect(integrity_check(file) == "ok", "file not sound");
  return checks.failures();
}

}  // namespace

TEST_F(HistoryFileTest, KeepsRoundsWhileTheFileOrItsFolderIsReadOnly) {
  struct ReadOnlyCase {
    fs::path locked_down;
    HistoryProblem problem;
  };
  // A file without write permission and a folder without it both count as read-only.
  const ReadOnlyCase cases[] = {
      {file, HistoryProblem::read_only},
      {directory, HistoryProblem::read_only},
  };
  for (const auto& [locked_down, problem] : cases) {
    SCOPED_TRACE(locked_down);
    fs::remove(file);
    record_rounds(file, 2);
    // Write permissions bind only a user other than root, so the child drops root first and skips
    // when it cannot; running in a child keeps the dropped privileges and permission changes out
    // of the test process.
    const ChildOutcome child = run_in_child([&] {
      const std::string dropped = drop_root_privileges(directory);
      if (!dropped.empty()) return std::string(kChildSkip) + dropped;
      fs::permissions(locked_down, fs::perms::owner_write, fs::perm_options::remove);
      HistoryStore store(file, kMondayMorning);
      return keeps_round_until_mended(file, store, 3, problem, [&] {
        fs::permissions(locked_down, fs::perms::owner_write, fs::perm_options::add);
        return std::string();
      });
    });
    if (child.skipped) GTEST_SKIP() << child.failures;
    EXPECT_EQ(child.failures, "");
  }
}

TEST_F(HistoryFileTest, KeepsRoundsWhileAnotherCopyHoldsTheFile) {
  HistoryStore store(file, kMondayMorning);
  store.record(numbered_round(1));
  // OtherWriter holds the file open in a write transaction, so the store's write finds it locked
  // until let_go().
  OtherWriter other(file);
  ASSERT_TRUE(other.began());
  const std::string failures =
      keeps_round_until_mended(file, store, 2, HistoryProblem::locked, [&] {
        other.let_go();
        return std::string();
      });
  EXPECT_EQ(failures, "");
}

TEST_F(HistoryFileTest, TellsWhatSQLiteSaidOfEachProblem) {
  record_rounds(file, 1);
  const ChildOutcome child = run_in_child([&] {
    const std::string dropped = drop_root_privileges(directory);
    if (!dropped.empty()) return std::string(kChildSkip) + dropped;
    ChildChecks checks;
    {
      HistoryStore store(file, kMondayMorning);
      OtherWriter other(file);
      store.record(numbered_round(2));
      checks.expect(store.problem_detail(HistoryProblem::locked) == "database is locked",
                    "locked: " + std::string(store.problem_detail(HistoryProblem::locked)));
    }
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
    HistoryStore store(file, kMondayMorning);
    store.record(numbered_round(3));
    const std::string_view read_only = store.problem_detail(HistoryProblem::read_only);
    checks.expect(read_only.find("readonly database") != std::string_view::npos,
                  "read-only: " + std::string(read_only));
    return checks.failures();
  });
  if (child.skipped) GTEST_SKIP() << child.failures;
  EXPECT_EQ(child.failures, "");
}

TEST_F(HistoryFileTest, WritesTheKeptRoundsWhenTheStoreCloses) {
  {
    HistoryStore store(file, kMondayMorning);
    store.record(numbered_round(1));
    OtherWriter other(file);
    ASSERT_TRUE(other.began());
    // With the other writer still holding the file, rounds 2 and 3 are both kept in memory.
    EXPECT_EQ(store.record(numbered_round(2)), RecordOutcome::kept);
    EXPECT_EQ(store.record(numbered_round(3)), RecordOutcome::kept);
    // Told once, however often it happened.
    EXPECT_EQ(std::vector(store.problems().begin(), store.problems().end()),
              std::vector{HistoryProblem::locked});
    // Let go before the store closes, so the closing store can write its two kept rounds.
    other.let_go();
  }
  EXPECT_EQ(recorded_figures(file), figures_from(1, 3));
}

namespace {

fs::path held_file_of(const fs::path& file) {
  // The held file's name is the record's name with ".held" appended, without a path separator.
  return fs::path(file) += ".held";
}

}  // namespace

TEST_F(HistoryFileTest, RoundsHeldWhileAnotherProgramHoldsTheFileAreTakenInByTheNextOpening) {
  record_rounds(file, 1);
  {
    // An exclusive transaction keeps the store from reading the file as well as writing it, so
    // rounds 2 and 3 can only be held beside it.
    OtherWriter other(file, "BEGIN EXCLUSIVE");
    ASSERT_TRUE(other.began());
    {
      HistoryStore store(file, kMondayMorning);
      EXPECT_EQ(store.record(numbered_round(2)), RecordOutcome::kept);
      EXPECT_EQ(store.record(numbered_round(3)), RecordOutcome::kept);
      // Nothing counts as at risk, since both rounds are on disk in the held file.
      EXPECT_EQ(store.rounds_at_risk(), 0u);
    }
    // The game ended while the other program held the file.
    EXPECT_EQ(recorded_figures(file), std::vector<int>{1});
  }
  ASSERT_TRUE(fs::exists(held_file_of(file)));
  const std::string held = file_bytes(held_file_of(file));

  { HistoryStore next_opening(file, kMondayMorning); }
  // Opening alone takes the held rounds in and removes the held file.
  EXPECT_EQ(recorded_figures(file), figures_from(1, 3));
  EXPECT_FALSE(fs::exists(held_file_of(file)));

  // Taken in, but the game ended before the file of them was removed.
  put_bytes(held_file_of(file), held);
  { HistoryStore next_opening(file, kMondayMorning); }
  EXPECT_EQ(recorded_figures(file), figures_from(1, 3));
  EXPECT_FALSE(fs::exists(held_file_of(file)));
  // The same held lines taken in a second time add no rounds: the figures still read 1 .. 3 and
  // the day tallies count three.
  EXPECT_EQ(query_rows(file, "SELECT SUM(rounds) FROM day_tallies"), std::vector<std::string>{"3"});
}

TEST_F(HistoryFileTest, RoundsHeldByTwoCopiesAreTakenInEachOnce) {
  record_rounds(file, 1);
  {
    OtherWriter other(file, "BEGIN EXCLUSIVE");
    ASSERT_TRUE(other.began());
    std::optional<HistoryStore> anna(std::in_place, file, kMondayMorning);
    std::optional<HistoryStore> jan(std::in_place, file, kMondayMorning);
    anna->record(numbered_round(2, "Anna"));
    jan->record(numbered_round(3, "Jan"));
    anna->record(numbered_round(4, "Anna"));
    // Both end while the other program holds the file.
    anna.reset();
    jan.reset();
    EXPECT_EQ(recorded_figures(file), std::vector<int>{1});
  }
  HistoryStore next_opening(file, kMondayMorning);
  EXPECT_EQ(recorded_figures(file), figures_from(1, 4));
  // Rounds held by both stores, mixed in one held file, are each taken in once, with their
  // players.
  EXPECT_EQ(next_opening.players(), (std::vector<std::string>{"Spieler 1", "Anna", "Jan"}));
}

TEST_F(HistoryFileTest, ALineTornByACrashIsLeftOutAndTheRoundsAfterItAreKept) {
  record_rounds(file, 1);
  const std::string torn = held_round_line(numbered_round(99)).substr(0, 30);
  // The held file holds round 2's whole line and then 30 bytes of round 99's, the torn line.
  put_bytes(held_file_of(file), held_round_line(numbered_round(2)) + torn);
  {
    OtherWriter other(file, "BEGIN EXCLUSIVE");
    ASSERT_TRUE(other.began());
    HistoryStore store(file, kMondayMorning);
    // Held behind the torn line, which is ended first.
    EXPECT_EQ(store.record(numbered_round(3)), RecordOutcome::kept);
  }
  HistoryStore next_opening(file, kMondayMorning);
  EXPECT_EQ(recorded_figures(file), figures_from(1, 3));
}

// A folder where the held file should be means held rounds cannot be written, so a kept round
// counts as at risk until write_kept puts it in the file.
TEST_F(HistoryFileTest, RoundsThatCannotBeHeldBesideTheFileAreToldAsAtRisk) {
  record_rounds(file, 1);
  fs::create_directory(held_file_of(file));
  HistoryStore store(file, kMondayMorning);
  {
    OtherWriter other(file, "BEGIN EXCLUSIVE");
    ASSERT_TRUE(other.began());
    EXPECT_EQ(store.record(numbered_round(2)), RecordOutcome::kept);
    EXPECT_EQ(store.rounds_at_risk(), 1u);
  }
  EXPECT_EQ(store.write_kept(), RecordOutcome::written);
  EXPECT_EQ(store.rounds_at_risk(), 0u);
  EXPECT_EQ(recorded_figures(file), figures_from(1, 2));
}

TEST_F(HistoryFileTest, KeepsRoundsWhileTheDiskIsFull) {
  const fs::path mount_point = directory / "small";
  fs::create_directory(mount_point);
  const fs::path small_file = mount_point / "history.sqlite";
  const ChildOutcome child = run_in_child([&] {
    // A 512 KiB tmpfs gives a disk that a filler file can fill; the child skips when the mount is
    // not allowed.
    const std::string mounted = mount_small_tmpfs(mount_point, 512 * 1024);
    if (!mounted.empty()) return std::string(kChildSkip) + "cannot mount a tmpfs: " + mounted;
    HistoryStore store(small_file, kMondayMorning);
    store.record(numbered_round(1));
    const fs::path filler = mount_point / "filler";
    {
      std::ofstream fill(filler, std::ios::binary);
      const std::string block(4096, 'x');
      // Blocks are written until a write fails, leaving no room for the store's next round.
      while (fill.write(block.data(), block.size())) {
      }
    }
    return keeps_round_until_mended(small_file, store, 2, HistoryProblem::disk_full, [&] {
      fs::remove(filler);
      return std::string();
    });
  });
  if (child.skipped) GTEST_SKIP() << child.failures;
  EXPECT_EQ(child.failures, "");
}

TEST_F(HistoryFileTest, KeepsRoundsBeyondTheFileSizeLimit) {
  const ChildOutcome child = run_in_child([&] {
    HistoryStore store(file, kMondayMorning);
    store.record(numbered_round(1));
    // Past the limit a write fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops, to 1024 bytes; the hard limit stays, so the original can be set
    // again.
    const rlimit tiny{1024, limit.rlim_max};
    if (::setrlimit(RLIMIT_FSIZE, &tiny) != 0) return std::string("cannot limit the file size");
    // SQLite tells a write refused by the limit only as a failed write.
    return keeps_round_until_mended(file, store, 2, HistoryProblem::io_error, [&] {
      // Restoring the saved limit is the mend; a failure to restore is reported as the child's own
      // failure.
      return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? "" : "cannot lift the limit";
    });
  });
  EXPECT_EQ(child.failures, "");
}

TEST_F(HistoryFileTest, UpgradesAVersion1FileWithoutLosingARound) {
  // The tables as the first version of the progress record wrote them.
  ASSERT_EQ(
      execute_sql(file,
                  "CREATE TABLE rounds (id INTEGER PRIMARY KEY, played_at INTEGER NOT NULL,"
                  " utc_offset INTEGER NOT NULL, player TEXT NOT NULL, exercise TEXT NOT NULL,"
                  " figure INTEGER NOT NULL, wrong INTEGER, shown INTEGER, grade TEXT);"
                  "CREATE INDEX rounds_by_time ON rounds(played_at);"
                  "INSERT INTO rounds VALUES"
                  " (1, 1717394400, 120, 'Anna', 'Zahlenstraße 1', 12, NULL, NULL, 'Note 3'),"
                  " (2, 1717394460, 120, 'Spieler 1', 'Rechenübung 2', 14, NULL, NULL,"
                  "  'Note 1   Sehr gut'),"
                  " (3, 1717394520, 60, 'Anna', 'Merkfähigkeitsübung 1', 7, 2, 9, NULL),"
                  " (4, 1717394580, 120, 'Jan, der Zweite', 'Memory 4', 31, NULL, NULL,"
                  "  'Ohne Bewertung');"
                  "PRAGMA user_version = 1;"),
      "");
  // The rounds as the upgraded store must return them, ids left out; the third keeps its own
  // offset of 60, and NULL wrong and shown fields map to nullopt.
  const std::vector<RoundRecord> rounds = without_ids({
      path_round(kMondayMorning, "Anna", 12),
      {later(kMondayMorning, 60), "Spieler 1", "Rechenübung 2", 14, std::nullopt,
       "Note 1   Sehr gut"},
      words_round({kMondayMorning.utc_seconds + 120, 60}, "Anna", 7, 2, 9),
      {later(kMondayMorning, 180), "Jan, der Zweite", "Memory 4", 31, std::nullopt,
       "Ohne Bewertung"},
  });
  HistoryStore store(file, kMondayMorning);
  EXPECT_TRUE(store.problems().empty());
  EXPECT_EQ(user_version(file), kSchemaVersion);
  EXPECT_EQ(without_ids(store.all_rounds()), rounds);
  // Each name of the old player column becomes one player, listed here in the order the rounds
  // first named them.
  EXPECT_EQ(store.players(), (std::vector<std::string>{"Anna", "Spieler 1", "Jan, der Zweite"}));
  ASSERT_EQ(store.remove_player("Anna"), PlayerChange::done);
  // Removing Anna removes both of her rounds, the first and the third.
  EXPECT_EQ(without_ids(store.all_rounds()), (std::vector<RoundRecord>{rounds[1], rounds[3]}));
  EXPECT_EQ(store.record(numbered_round(5)), RecordOutcome::written);
  EXPECT_EQ(integrity_check(file), "ok");
}

namespace {

// The same rounds in the tables of versions 1 and 2: two days of Anna's, one of Jan's, and a row
// out of range (a damaged time), which is kept but counted nowhere.
constexpr const char* kVersion1Rounds =
    "CREATE TABLE rounds (id INTEGER PRIMARY KEY, played_at INTEGER NOT NULL,"
    " utc_offset INTEGER NOT NULL, player TEXT NOT NULL, exercise TEXT NOT NULL,"
    " figure INTEGER NOT NULL, wrong INTEGER, shown INTEGER, grade TEXT);"
    "CREATE INDEX rounds_by_time ON rounds(played_at);"
    "INSERT INTO rounds VALUES"
    " (1, 1717394400, 120, 'Anna', 'Zahlenstraße 1', 12, NULL, NULL, 'Note 3'),"
    " (2, 1717398000, 120, 'Anna', 'Zahlenstraße 1', 9, NULL, NULL, 'Note 1,3'),"
    " (3, 1717480800, 120, 'Anna', 'Zahlenstraße 1', 15, NULL, NULL, 'Note 4'),"
    " (4, 1717394460, 120, 'Jan', 'Rechenübung 1', 13, NULL, NULL, 'Note 2  gut'),"
    " (5, 1717394520, 120, 'Jan', 'Rechenübung 1', 14, NULL, NULL, 'Note 1   Sehr gut'),"
    " (6, -9223372036854775808, -2147483648, 'Anna', 'Zahlenstraße 1', 1, NULL, NULL, 'Note 1');"
    "PRAGMA user_version = 1;";
constexpr const char* kVersion2Rounds =
    "CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE rounds (id INTEGER PRIMARY KEY, played_at INTEGER NOT NULL,"
    " utc_offset INTEGER NOT NULL,"
    " player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
    " exercise TEXT NOT NULL, figure INTEGER NOT NULL, wrong INTEGER, shown INTEGER, grade TEXT);"
    "CREATE INDEX rounds_by_player_time ON rounds(player_id, played_at);"
    "CREATE INDEX rounds_by_player_exercise ON rounds(player_id, exercise, played_at);"
    "CREATE INDEX rounds_by_player_exercise_figure"
    " ON rounds(player_id, exercise, figure, played_at);"
    "INSERT INTO players VALUES (1, 'Anna'), (2, 'Jan');"
    "INSERT INTO rounds VALUES"
    " (1, 1717394400, 120, 1, 'Zahlenstraße 1', 12, NULL, NULL, 'Note 3'),"
    " (2, 1717398000, 120, 1, 'Zahlenstraße 1', 9, NULL, NULL, 'Note 1,3'),"
    " (3, 1717480800, 120, 1, 'Zahlenstraße 1', 15, NULL, NULL, 'Note 4'),"
    " (4, 1717394460, 120, 2, 'Rechenübung 1', 13, NULL, NULL, 'Note 2  gut'),"
    " (5, 1717394520, 120, 2, 'Rechenübung 1', 14, NULL, NULL, 'Note 1   Sehr gut'),"
    " (6, -9223372036854775808, -2147483648, 1, 'Zahlenstraße 1', 1, NULL, NULL, 'Note 1');"
    "PRAGMA user_version = 2;";

}  // namespace

TEST_F(HistoryFileTest, UpgradesInPlaceGivingEachRoundAnIdAndCountingItsDay) {
  // Both older layouts hold the same six rows, so each upgrade must give the same result.
  for (const char* tables : {kVersion1Rounds, kVersion2Rounds}) {
    SCOPED_TRACE(tables);
    fs::remove(file);
    ASSERT_EQ(execute_sql(file, tables), "");
    HistoryStore store(file, kMondayMorning);
    EXPECT_TRUE(store.problems().empty());
    EXPECT_EQ(user_version(file), kSchemaVersion);
    EXPECT_EQ(recorded_figures(file), (std::vector<int>{12, 9, 15, 13, 14, 1}));
    // Every round an id of its own, random: no two alike, and none like another file's.
    const std::vector<std::string> ids = query_rows(file, "SELECT DISTINCT round_uuid FROM rounds");
    EXPECT_EQ(ids.size(), 6u);
    const std::regex version_4(
        "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    // The pattern requires version 4 in the third group and 8, 9, a or b starting the fourth, the
    // form of a random UUID.
    for (const std::string& id : ids) EXPECT_TRUE(std::regex_match(id, version_4)) << id;
    EXPECT_EQ(query_rows(file, "SELECT COUNT(*) FROM rounds WHERE duration_seconds IS NULL"),
              std::vector<std::string>{"6"});
    // 2024-06-03 is day 19877; the path's best is the fewest seconds, the arithmetic's the most
    // points.
    EXPECT_EQ(query_rows(file,
                         "SELECT p.name, t.day, t.exercise, t.rounds, t.best_figure,"
                         " t.timed_rounds, t.seconds_played FROM day_tallies t"
                         " JOIN players p ON p.id = t.player_id ORDER BY p.name, t.day"),
              (std::vector<std::string>{"Anna|19877|Zahlenstraße 1|2|9|0|0",
                                        "Anna|19878|Zahlenstraße 1|1|15|0|0",
                                        "Jan|19877|Rechenübung 1|2|14|0|0"}));
    EXPECT_EQ(integrity_check(file), "ok");
  }
}

TEST_F(HistoryFileTest, SetsAsideAFileWhoseTablesAreNotThoseOfItsVersion) {
  // Each case makes user_version disagree with the tables: the current tables marked 2, one table
  // dropped, version-2 tables marked 3, or marked 0.
  const DamageCase cases[] = {
      {"version set back",
       [](const fs::path& f) {
         record_rounds(f, 2);
         ASSERT_EQ(execute_sql(f, "PRAGMA user_version = 2"), "");
       }},
      {"a table missing",
       [](const fs::path& f) {
         record_rounds(f, 2);
         ASSERT_EQ(execute_sql(f, "DROP TABLE day_tallies"), "");
       }},
      {"a version-2 file saying it is of version 3",
       [](const fs::path& f) {
         ASSERT_EQ(execute_sql(f, kVersion2Rounds), "");
         ASSERT_EQ(execute_sql(f, "PRAGMA user_version = 3"), "");
       }},
      {"the record's tables without a version",
       [](const fs::path& f) {
         ASSERT_EQ(execute_sql(f, kVersion2Rounds), "");
         ASSERT_EQ(execute_sql(f, "PRAGMA user_version = 0"), "");
       }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.damage);
    fs::remove_all(directory);
    fs::create_directories(directory);
    c.make(file);
    const std::string untrusted = file_bytes(file);
    HistoryStore store(file, kMondayMorning);
    EXPECT_TRUE(has_problem(store, HistoryProblem::damaged_file_set_aside));
    // The detail must name the tables, so this setting-aside reads differently from one over
    // damaged pages.
    EXPECT_NE(store.problem_detail(HistoryProblem::damaged_file_set_aside).find("tables"),
              std::string_view::npos);
    EXPECT_TRUE(file_bytes(aside()) == untrusted);
    EXPECT_EQ(store.record(numbered_round(1)), RecordOutcome::written);
    EXPECT_EQ(recorded_figures(file), std::vector<int>{1});
    EXPECT_EQ(user_version(file), kSchemaVersion);
  }
}

TEST_F(HistoryFileTest, UpgradesAnEmptyVersion1FileToTheDefaultPlayer) {
  ASSERT_EQ(
      execute_sql(file,
                  "CREATE TABLE rounds (id INTEGER PRIMARY KEY, played_at INTEGER NOT NULL,"
                  " utc_offset INTEGER NOT NULL, player TEXT NOT NULL, exercise TEXT NOT NULL,"
                  " figure INTEGER NOT NULL, wrong INTEGER, shown INTEGER, grade TEXT);"
                  "PRAGMA user_version = 1;"),
      "");
  HistoryStore store(file, kMondayMorning);
  // An empty version-1 file has no player names to carry over, so the upgrade leaves the default
  // player.
  EXPECT_EQ(store.players(), std::vector<std::string>{"Spieler 1"});
  EXPECT_EQ(user_version(file), kSchemaVersion);
}

TEST_F(HistoryFileTest, NeverWritesAFileOfANewerVersionAndHoldsTheRoundsBesideIt) {
  record_rounds(file, 2);
  // A newer version keeps its record in SQLite's own journal, say on a network home.
  ASSERT_EQ(execute_sql(file, "PRAGMA journal_mode = DELETE; PRAGMA user_version = " +
                                  std::to_string(kSchemaVersion + 1)),
            "");
  const std::string newer = file_bytes(file);
  {
    HistoryStore store(file, kMondayMorning);
    EXPECT_TRUE(has_problem(store, HistoryProblem::unknown_version));
    EXPECT_NE(store.problem_detail(HistoryProblem::unknown_version).find("newer version"),
              std::string_view::npos);
    EXPECT_EQ(store.record(numbered_round(3)), RecordOutcome::kept);
    EXPECT_EQ(store.rounds_at_risk(), 0u);
    EXPECT_EQ(store.add_player("Anna"), PlayerChange::unavailable);
    EXPECT_TRUE(store.all_rounds().empty());
  }
  // The newer file is untouched byte for byte and not set aside; round 3 goes to the held file, so
  // nothing counts as at risk.
  EXPECT_TRUE(file_bytes(file) == newer);
  EXPECT_EQ(journal_mode(file), "delete");
  EXPECT_FALSE(fs::exists(aside()));
  EXPECT_TRUE(fs::exists(held_file_of(file)));
}

TEST_F(HistoryFileTest, ChangesNoPlayerWhileTheFileCannotBeWritten) {
  struct TroubleCase {
    const char* trouble;
    HistoryProblem problem;
  };
  const TroubleCase cases[] = {
      {"read-only file", HistoryProblem::read_only},
      {"another copy writing", HistoryProblem::locked},
  };
  for (const TroubleCase& c : cases) {
    SCOPED_TRACE(c.trouble);
    fs::remove(file);
    {
      HistoryStore store(file, kMondayMorning);
      ASSERT_EQ(store.add_player("Anna"), PlayerChange::done);
    }
    const ChildOutcome child = run_in_child([&] {
      const std::string dropped = drop_root_privileges(directory);
      if (!dropped.empty()) return std::string(kChildSkip) + dropped;
      // The read-only case takes write permission away, the locked case opens another writer; each
      // store must refuse every change to players.
      const bool read_only = c.problem == HistoryProblem::read_only;
      if (read_only) fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
      std::optional<OtherWriter> other;
      if (!read_only) other.emplace(file);
      HistoryStore store(file, kMondayMorning);
      ChildChecks checks;
      checks.expect(store.add_player("Jan") == PlayerChange::unavailable, "added");
      checks.expect(store.rename_player("Anna", "Ann") == PlayerChange::unavailable, "renamed");
      checks.expect(store.remove_player("Anna") == PlayerChange::unavailable, "removed");
      checks.expect(has_problem(store, c.problem), "problems:" + names_of(store.problems()));
      // The other writer is closed before reading the players, so the list read shows what the
      // file holds.
      other.reset();
      checks.expect(store.players() == std::vector<std::string>{"Spieler 1", "Anna"},
                    "players changed");
      return checks.failures();
    });
    if (child.skipped) GTEST_SKIP() << child.failures;
    EXPECT_EQ(child.failures, "");
  }
}

TEST_F(HistoryFileTest, KeepsRoundsWhileADamagedFileCannotBeSetAside) {
  put_bytes(file, "not a database");
  const ChildOutcome child = run_in_child([&] {
    const std::string dropped = drop_root_privileges(directory);
    if (!dropped.empty()) return std::string(kChildSkip) + dropped;
    fs::permissions(directory, fs::perms::owner_write, fs::perm_options::remove);
    HistoryStore store(file, kMondayMorning);
    ChildChecks checks;
    checks.expect(!has_problem(store, HistoryProblem::damaged_file_set_aside), "set aside");
    checks.expect(file_bytes(file) == "not a database", "damaged file changed");
    const std::string failures =
        keeps_round_until_mended(file, store, 1, HistoryProblem::cannot_open, [&] {
          fs::permissions(directory, fs::perms::owner_write, fs::perm_options::add);
          return std::string();
        });
    checks.expect(has_problem(store, HistoryProblem::damaged_file_set_aside), "not reported");
    checks.expect(file_bytes(aside()) == "not a database", "damaged file not set aside");
    return checks.failures() + failures;
  });
  if (child.skipped) GTEST_SKIP() << child.failures;
  EXPECT_EQ(child.failures, "");
}

TEST_F(HistoryFileTest, KeptRoundsGoWithTheirPlayer) {
  struct FollowCase {
    const char* change;
    std::function<PlayerChange(HistoryStore&)> make;
    std::vector<std::string> players_after;
    std::vector<std::string> players_of_rounds;
  };
  // A kept round follows its player: after a rename both rounds carry the new name, after a
  // removal no round is left, the kept one included.
  const FollowCase cases[] = {
      {"renamed",
       [](HistoryStore& s) { return s.rename_player("Anna", "Annika"); },
       {"Spieler 1", "Annika"},
       {"Annika", "Annika"}},
      {"removed", [](HistoryStore& s) { return s.remove_player("Anna"); }, {"Spieler 1"}, {}},
  };
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(c.change);
    fs::remove(file);
    HistoryStore store(file, kMondayMorning);
    store.record(numbered_round(1, "Anna"));
    {
      OtherWriter other(file);
      ASSERT_TRUE(other.began());
      ASSERT_EQ(store.record(numbered_round(2, "Anna")), RecordOutcome::kept);
    }
    // The change is made while round 2 is still kept, and write_kept then writes it under the
    // player's new state.
    ASSERT_EQ(c.make(store), PlayerChange::done);
    EXPECT_EQ(store.write_kept(), RecordOutcome::written);
    EXPECT_EQ(store.players(), c.players_after);
    std::vector<std::string> players_of_rounds;
    for (const RoundRecord& round : store.all_rounds()) players_of_rounds.push_back(round.player);
    EXPECT_EQ(players_of_rounds, c.players_of_rounds);
  }
}

TEST_F(HistoryFileTest, ARecordOnANetworkFileSystemKeepsTheRollbackJournalElsewhereTheLog) {
  struct JournalCase {
    const char* where;
    std::vector<FileSystemKind> openings;  // the kind told at each opening, in turn
    const char* journal;                   // the file's journal after the last
  };
  // The kind told at the last opening decides the journal: the log on a local file system,
  // SQLite's deleting rollback journal on a network one, switching either way when the file moves.
  const JournalCase cases[] = {
      {"local", {FileSystemKind::local}, "wal"},
      {"network", {FileSystemKind::network}, "delete"},
      {"moved onto a network", {FileSystemKind::local, FileSystemKind::network}, "delete"},
      {"moved off a network", {FileSystemKind::network, FileSystemKind::local}, "wal"},
  };
  for (const JournalCase& c : cases) {
    SCOPED_TRACE(c.where);
    fs::remove_all(directory);
    fs::create_directories(directory);
    std::vector<fs::path> asked;
    for (const FileSystemKind kind : c.openings) {
      HistoryStore store(file, kMondayMorning, [&](const fs::path& of) {
        asked.push_back(of);
        return kind;
      });
      EXPECT_EQ(store.record(numbered_round(1)), RecordOutcome::written);
    }
    EXPECT_EQ(journal_mode(file), c.journal);
    // The store asks once per opening, and about the record's own path.
    EXPECT_EQ(asked, std::vector<fs::path>(c.openings.size(), file));
    // Every opening records a round of figure 1, so the file ends with one row per opening.
    EXPECT_EQ(recorded_figures(file), std::vector<int>(c.openings.size(), 1));
  }
}

TEST_F(HistoryFileTest, TwoStoresOnANetworkRecordBothRecordAndReadEachOthersRounds) {
  const auto on_network = [](const fs::path&) { return FileSystemKind::network; };
  HistoryStore first(file, kMondayMorning, on_network);
  HistoryStore second(file, kMondayMorning, on_network);
  // Under the rollback journal a read left open would keep the other store from writing.
  for (int round = 1; round <= 4; ++round) {
    HistoryStore& writer = round % 2 == 1 ? first : second;
    HistoryStore& reader = round % 2 == 1 ? second : first;
    EXPECT_EQ(writer.record(numbered_round(round)), RecordOutcome::written) << round;
    // Each store reads the rounds the other just wrote, so a read must end before the next write
    // rather than hold its snapshot.
    EXPECT_EQ(reader.all_rounds().size(), static_cast<std::size_t>(round)) << round;
    EXPECT_EQ(reader.players().size(), 1u) << round;
  }
  EXPECT_EQ(recorded_figures(file), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(journal_mode(file), "delete");
  // No log file is made beside a record kept under the rollback journal.
  EXPECT_FALSE(fs::exists(directory / "history.sqlite-wal"));
}

TEST_F(HistoryFileTest, OnANetworkARoundWaitsOutAReaderAndIsKeptWhileItReadsOn) {
  HistoryStore store(file, kMondayMorning, [](const fs::path&) { return FileSystemKind::network; });
  ASSERT_EQ(store.record(numbered_round(1)), RecordOutcome::written);
  {
    // The other connection opens a read transaction and reads, so the rollback journal keeps the
    // store from writing until it ends.
    OtherWriter reader(file, "BEGIN; SELECT COUNT(*) FROM rounds");
    ASSERT_TRUE(reader.began());
    EXPECT_EQ(store.record(numbered_round(2)), RecordOutcome::kept);
  }
  // Once the reader is gone, write_kept writes round 2 after round 1.
  EXPECT_EQ(store.write_kept(), RecordOutcome::written);
  EXPECT_EQ(recorded_figures(file), (std::vector<int>{1, 2}));
}
