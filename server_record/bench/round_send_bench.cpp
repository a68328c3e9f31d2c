// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the school server's record on a loopback server of its own: a round sent through the
// module's sender (handed over until reported stored) beside a bare libpq INSERT of the same row
// by the same login, with the server flushing each commit to the disk and without; then the
// progress window's reads on a school year of a class's rounds, the teacher's "Klasse" among
// them (the whole window, painted, is class_window_bench's). Prints median and spread; nothing
// here passes or fails.
//   round_send_bench
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "exercise_catalogue.h"
#include "round_id.h"
#include "round_sender.h"
#include "school_year.h"
#include "server_reader.h"
#include "sql_client.h"
#include "test_server.h"

namespace {

constexpr int kSends = 400;
constexpr int kWarmUp = 20;
constexpr int kReads = 21;
using namespace school_year;

using Clock = std::chrono::steady_clock;

struct Spread {
  double median = 0;
  double p10 = 0;
  double p90 = 0;
  double min = 0;
  double max = 0;
};

Spread spread_of(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const auto at = [&](double share) {
    return times[static_cast<std::size_t>(share * static_cast<double>(times.size() - 1))];
  };
  return {at(0.5), at(0.1), at(0.9), times.front(), times.back()};
}

// Milliseconds of each run of `work` after the warm-up runs.
std::vector<double> time_runs(int runs, int warm_up, const std::function<void(int)>& work) {
  std::vector<double> times;
  for (int run = 0; run < warm_up + runs; ++run) {
    const auto start = Clock::now();
    work(run);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (run >= warm_up) times.push_back(ms);
  }
  return times;
}

void print_spread(const char* what, const Spread& s) {
  std::printf("  %-46s median %7.3f ms  p10 %7.3f  p90 %7.3f  min %7.3f  max %7.3f\n", what,
              s.median, s.p10, s.p90, s.min, s.max);
}

ServerRound round_of(int n) {
  ServerRound round;
  round.id = new_round_id();
  round.utc_seconds = kYearStart + n;
  round.utc_offset_minutes = 120;
  round.class_name = "3a";
  round.player = "Kind 1";
  round.exercise = "Rechenübung 1";
  round.figure = 12;
  round.grade = "Note 2";
  round.duration_seconds = 95;
  return round;
}

// Each round handed to the sender and waited for until reported stored.
std::vector<double> module_sends(const std::string& connection) {
  std::mutex mutex;
  std::condition_variable reported;
  int reports = 0;
  PgRoundSender sender(connection, [&](SendReport report) {
    if (report.failure) {
      std::fprintf(stderr, "not sent: %s\n", report.failure->message.c_str());
      std::exit(1);
    }
    std::lock_guard lock(mutex);
    ++reports;
    reported.notify_all();
  });
  return time_runs(kSends, kWarmUp, [&](int n) {
    sender.send({round_of(n)});
    std::unique_lock lock(mutex);
    reported.wait(lock, [&] { return reports == n + 1; });
  });
}

// The same row inserted with PQexecParams by the same login, on a connection made beforehand.
std::vector<double> bare_inserts(const std::string& connection) {
  std::unique_ptr<PGconn, decltype(&PQfinish)> pg(PQconnectdb(connection.c_str()), &PQfinish);
  const auto player = PQexec(pg.get(), "SELECT id FROM denkfalke.players WHERE name = 'Kind 1'");
  const std::string player_id = PQgetvalue(player, 0, 0);
  PQclear(player);
  return time_runs(kSends, kWarmUp, [&](int n) {
    const ServerRound round = round_of(100000 + n);
    const std::string seconds = std::to_string(round.utc_seconds);
    const char* values[] = {round.id.c_str(),
                            player_id.c_str(),
                            seconds.c_str(),
                            "120",
                            round.exercise.c_str(),
                            "12",
                            "Note 2",
                            "95"};
    PGresult* result =
        PQexecParams(pg.get(),
                     "INSERT INTO denkfalke.played_rounds (round_id, player_id, played_at,"
                     " utc_offset_minutes, exercise, figure, grade, duration_seconds)"
                     " VALUES ($1, $2, to_timestamp($3), $4, $5, $6, $7, $8)",
                     8, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_COMMAND_OK) {
      std::fprintf(stderr, "bare insert: %s\n", PQresultErrorMessage(result));
      std::exit(1);
    }
    PQclear(result);
  });
}

void measure_sending(bool durable) {
  TestServer server({.durable = durable});
  prepare(server);
  const std::string seat = connection_of(server, "seat");
  std::printf("\nA round sent over loopback TCP, %d times, the server %s:\n", kSends,
              durable ? "flushing each commit to the disk" : "not flushing (fsync off)");
  const Spread module = spread_of(module_sends(seat));
  const Spread bare = spread_of(bare_inserts(seat));
  print_spread("through the module (handed over to reported)", module);
  print_spread("bare libpq INSERT", bare);
  std::printf("  %-46s %.2fx\n", "module / bare, medians", module.median / bare.median);
}

template <typename Answer>
void require(const Answer& answer, const char* what) {
  if (answer.failure) {
    std::fprintf(stderr, "%s: %s\n", what, answer.failure->message.c_str());
    std::exit(1);
  }
}

void measure_reads() {
  TestServer server;
  prepare(server);
  fill_year(server);
  SqlClient admin(server.admin_connection(kDatabase));
  std::printf(
      "\nThe progress window's reads, %s rounds of %d children in %d exercises, "
      "as the teacher, %d times:\n",
      admin.value("SELECT count(*) FROM denkfalke.played_rounds").c_str(), kChildren,
      static_cast<int>(kExerciseEntries.size()), kReads);
  PgServerReader reader(connection_of(server, "teacher"));
  if (const std::optional<ServerFailure> failure = reader.check()) {
    std::fprintf(stderr, "connect: %s\n", failure->message.c_str());
    std::exit(1);
  }
  std::size_t cells = 0;
  std::size_t week = 0;
  const Spread overview = spread_of(time_runs(kReads, 2, [&](int) {
    const ServerAnswer<ClassOverview> answer = reader.class_overview("3a", kLastWeekStart);
    require(answer, "class overview");
    cells = answer.value->last_rounds.size();
    week = answer.value->week_rounds.size();
  }));
  const ServerAnswer<std::vector<ServerPlayer>> players = reader.players();
  require(players, "players");
  const std::int64_t child = players.value->front().id;
  const Spread page = spread_of(time_runs(
      kReads, 2, [&](int) { require(reader.rounds(child, std::nullopt, 50), "rounds"); }));
  const Spread listed =
      spread_of(time_runs(kReads, 2, [&](int) { require(reader.players(), "players"); }));
  print_spread(("\"Klasse\": " + std::to_string(cells) + " cells, " + std::to_string(week) +
                " rounds this week")
                   .c_str(),
               overview);
  print_spread("a child's newest 50 rounds", page);
  print_spread("the players", listed);
}

}  // namespace

int main() {
  measure_sending(false);
  measure_sending(true);
  measure_reads();
  return 0;
}
