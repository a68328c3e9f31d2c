// SPDX-License-Identifier: GPL-3.0-or-later
// The event storm: a long seeded list of random events played on the real menu and exercise
// windows, each list in a process of its own so that a crash or a sanitizer report is caught
// too; a failing list is shrunk, for a bounded time, and printed for a replay test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "storm_driver.h"
#include "storm_events.h"
#include "storm_shrink.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kDefaultSeed = 20070707;
constexpr std::size_t kDefaultEvents = 20000;

const char* const kReplayVariable = "DENKFALKE_STORM_REPLAY";
const char* const kVerdictVariable = "DENKFALKE_STORM_VERDICT";

// DENKFALKE_STORM_SEED: a number, or "fresh" for one drawn now; the fixed seed otherwise.
std::uint64_t seed_to_use() {
  const char* text = std::getenv("DENKFALKE_STORM_SEED");
  if (!text || !*text) return kDefaultSeed;
  if (std::string(text) == "fresh")
    return std::random_device{}() * 4294967296ull ^ std::random_device{}();
  return std::stoull(text);
}

std::size_t events_to_play() {
  const char* text = std::getenv("DENKFALKE_STORM_EVENTS");
  return text && *text ? std::stoull(text) : kDefaultEvents;
}

// DENKFALKE_STORM_SHRINK_SECONDS: how long a failing list is shrunk before the shortest list
// found so far is printed; three minutes otherwise.
ShrinkLimits shrink_limits() {
  ShrinkLimits limits;
  if (const char* text = std::getenv("DENKFALKE_STORM_SHRINK_SECONDS"); text && *text) {
    limits.time = std::chrono::seconds(std::stoll(text));
  }
  return limits;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void write_events(const fs::path& file, const StormEvents& events) {
  std::ofstream out(file);
  for (const StormEvent& event : events) out << to_line(event) << '\n';
}

StormEvents read_events(const fs::path& file) {
  StormEvents events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (const auto event = from_line(line)) events.push_back(*event);
  }
  return events;
}

// A file in the temporary directory that is removed with this object.
class ScratchFile {
 public:
  explicit ScratchFile(const char* stem)
      : path_(fs::temp_directory_path() / (std::string(stem) + "-" + std::to_string(::getpid()) +
                                           "-" + std::to_string(counter_++))) {}
  ~ScratchFile() {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

struct ChildVerdict {
  bool passed;
  // The event it failed at, where the child could tell: a broken invariant, a crash or a hang
  // while playing (the list's length: while closing after the last event).
  std::optional<std::size_t> failed_at;
};

// Plays `events` in a new process of this program; a crash, a sanitizer report, a hang and a
// broken invariant all count as failing.
ChildVerdict play_in_child(const StormEvents& events, bool quiet) {
  ScratchFile list("denkfalke-storm-list"), verdict("denkfalke-storm-verdict");
  write_events(list.path(), events);
  ::setenv(kReplayVariable, list.path().c_str(), 1);
  ::setenv(kVerdictVariable, verdict.path().c_str(), 1);
  const std::string command = fs::read_symlink("/proc/self/exe").string() +
                              " --gtest_filter=Storm.PlaysTheListItIsGiven" +
                              (quiet ? " >/dev/null 2>&1" : "");
  const int status = std::system(command.c_str());
  ::unsetenv(kReplayVariable);
  ::unsetenv(kVerdictVariable);
  ChildVerdict result{status == 0, std::nullopt};
  std::ifstream in(verdict.path());
  if (std::size_t index; in >> index) result.failed_at = index;
  return result;
}

}  // namespace

// The child's part: the list named by DENKFALKE_STORM_REPLAY, played in this process.
TEST(Storm, PlaysTheListItIsGiven) {
  const char* file = std::getenv(kReplayVariable);
  if (!file) GTEST_SKIP() << "plays only the list of a storm (" << kReplayVariable << ")";
  const StormEvents events = read_events(file);
  const char* verdict = std::getenv(kVerdictVariable);
  const int crash_note =
      verdict ? ::open(verdict, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : -1;
  const auto start = std::chrono::steady_clock::now();
  StormDriver driver;
  driver.note_crashes_in(crash_note);
  const StormOutcome outcome = driver.run(events);
  const double seconds = seconds_since(start);
  if (crash_note >= 0) ::close(crash_note);
  std::cout << "storm: " << outcome.events_run << " events in " << seconds << " s, "
            << static_cast<long long>(outcome.events_run / std::max(seconds, 1e-9))
            << " events per second\n"
            << "storm: rounds finished: path " << outcome.rounds_finished[0] << ", arithmetic "
            << outcome.rounds_finished[1] << ", memory " << outcome.rounds_finished[2] << ", words "
            << outcome.rounds_finished[3] << "; message boxes " << outcome.message_boxes
            << ", other dialogs cancelled " << outcome.dialogs_cancelled << '\n';
  if (outcome.failure.empty()) return;
  if (verdict) std::ofstream(verdict) << outcome.failed_at << '\n';
  FAIL() << "event " << outcome.failed_at << " (" << to_line(events[outcome.failed_at])
         << "): " << outcome.failure;
}

TEST(Storm, KeepsEveryInvariantThroughARandomStorm) {
  if (std::getenv(kReplayVariable)) GTEST_SKIP() << "this process plays a given list";
  const std::uint64_t seed = seed_to_use();
  const std::size_t count = events_to_play();
  std::cout << "storm: seed " << seed << ", " << count << " events\n" << std::flush;
  const StormEvents events = generate_storm(seed, count);
  const auto start = std::chrono::steady_clock::now();
  const ChildVerdict verdict = play_in_child(events, false);
  std::cout << "storm: seed " << seed << " took " << seconds_since(start) << " s in all\n";
  if (verdict.passed) return;

  std::cout << "storm: seed " << seed << " failed; shrinking the list\n" << std::flush;
  const ShrinkLimits limits = shrink_limits();
  const auto shrink_start = std::chrono::steady_clock::now();
  const ShrunkStorm shortest = shrink_storm(
      events, [](const StormEvents& list) { return !play_in_child(list, true).passed; },
      verdict.failed_at, limits);
  std::cout << "storm: shrunk in " << seconds_since(shrink_start) << " s; ";
  if (shortest.minimal) {
    std::cout << "the shortest failing list";
  } else {
    std::cout << "the shrinking stopped at its bound ("
              << std::chrono::duration_cast<std::chrono::seconds>(limits.time).count() << " s or "
              << limits.max_trials
              << " trials): the shortest failing list found so far, NOT minimal";
  }
  std::cout << ", for a replay test:\n" << to_cpp(shortest.events);
  play_in_child(shortest.events, false);
  FAIL() << "the storm of seed " << seed << " failed; " << shortest.events.size()
         << " events still fail (printed above)";
}
