// SPDX-License-Identifier: GPL-3.0-or-later
// The reads: each one statement (the class overview three, in one snapshot), every value a
// parameter, the rows limited to the login's classes by the server.
#include "server_reader.h"

#include <cstdlib>
#include <utility>

namespace {

// The columns of a round read back, numbered as stored_round_at reads them.
constexpr const char* kRoundColumns =
    "SELECT r.round_id, extract(epoch FROM r.played_at)::bigint, r.utc_offset_minutes,"
    " c.name, p.name, r.exercise, r.figure, r.wrong, r.shown, r.grade, r.duration_seconds,"
    " r.player_id, r.seat, r.row_id"
    " FROM denkfalke.played_rounds r"
    " JOIN denkfalke.players p ON p.id = r.player_id"
    " JOIN denkfalke.classes c ON c.id = p.class_id ";

constexpr const char* kNewestRounds =
    "WHERE r.player_id = $1::bigint"
    " ORDER BY r.played_at DESC, r.row_id DESC LIMIT $2::bigint";
constexpr const char* kOlderRounds =
    "WHERE r.player_id = $1::bigint"
    " AND (r.played_at, r.row_id) < (to_timestamp($3::bigint), $4::bigint)"
    " ORDER BY r.played_at DESC, r.row_id DESC LIMIT $2::bigint";
constexpr const char* kWeekRounds =
    "WHERE p.class_id = denkfalke.class_id($1::text) AND r.played_at >= to_timestamp($2::bigint)"
    " ORDER BY r.played_at, r.row_id";

constexpr const char* kPlayers =
    "SELECT p.id, c.name, p.name FROM denkfalke.players p"
    " JOIN denkfalke.classes c ON c.id = p.class_id ";
constexpr const char* kAllPlayers = "ORDER BY c.name, p.name, p.id";
constexpr const char* kClassPlayers =
    "WHERE c.id = denkfalke.class_id($1::text) ORDER BY p.name, p.id";

constexpr const char* kRights =
    "SELECT l.kind, c.name FROM denkfalke.logins l"
    " JOIN denkfalke.classes c ON c.id = l.class_id"
    " WHERE l.login = current_user ORDER BY c.name";

// Each child's exercises are found by skipping from one to the next along the index, and each
// one's last round by one look into it: a few probes per cell, however many rounds there are.
constexpr const char* kLastRounds =
    "WITH RECURSIVE children AS ("
    "  SELECT p.id FROM denkfalke.players p WHERE p.class_id = denkfalke.class_id($1::text)),"
    " played(player_id, exercise) AS ("
    "  SELECT ch.id, (SELECT min(r.exercise) FROM denkfalke.played_rounds r"
    "                 WHERE r.player_id = ch.id) FROM children ch"
    "  UNION ALL"
    "  SELECT e.player_id, (SELECT min(r.exercise) FROM denkfalke.played_rounds r"
    "                       WHERE r.player_id = e.player_id AND r.exercise > e.exercise)"
    "  FROM played e WHERE e.exercise IS NOT NULL)"
    " SELECT e.player_id, e.exercise, extract(epoch FROM last.played_at)::bigint, last.figure,"
    "        last.grade"
    " FROM played e CROSS JOIN LATERAL ("
    "  SELECT r.played_at, r.figure, r.grade FROM denkfalke.played_rounds r"
    "  WHERE r.player_id = e.player_id AND r.exercise = e.exercise"
    "  ORDER BY r.played_at DESC, r.row_id DESC LIMIT 1) last"
    " WHERE e.exercise IS NOT NULL"
    " ORDER BY e.player_id, e.exercise";

std::string text_at(const PGresult* result, int row, int column) {
  return PQgetvalue(result, row, column);
}

std::int64_t integer_at(const PGresult* result, int row, int column) {
  return std::strtoll(PQgetvalue(result, row, column), nullptr, 10);
}

int small_integer_at(const PGresult* result, int row, int column) {
  return static_cast<int>(integer_at(result, row, column));
}

std::optional<int> optional_integer_at(const PGresult* result, int row, int column) {
  if (PQgetisnull(result, row, column)) return std::nullopt;
  return small_integer_at(result, row, column);
}

std::optional<std::string> optional_text_at(const PGresult* result, int row, int column) {
  if (PQgetisnull(result, row, column)) return std::nullopt;
  return text_at(result, row, column);
}

StoredRound stored_round_at(const PGresult* result, int row) {
  StoredRound stored;
  ServerRound& round = stored.round;
  round.id = text_at(result, row, 0);
  round.utc_seconds = integer_at(result, row, 1);
  round.utc_offset_minutes = small_integer_at(result, row, 2);
  round.class_name = text_at(result, row, 3);
  round.player = text_at(result, row, 4);
  round.exercise = text_at(result, row, 5);
  round.figure = small_integer_at(result, row, 6);
  round.wrong = optional_integer_at(result, row, 7);
  round.shown = optional_integer_at(result, row, 8);
  round.grade = optional_text_at(result, row, 9);
  round.duration_seconds = optional_integer_at(result, row, 10);
  stored.player_id = integer_at(result, row, 11);
  stored.seat = text_at(result, row, 12);
  stored.row = integer_at(result, row, 13);
  return stored;
}

std::vector<StoredRound> stored_rounds_of(const PGresult* result) {
  std::vector<StoredRound> rounds;
  for (int row = 0; row < PQntuples(result); ++row) rounds.push_back(stored_round_at(result, row));
  return rounds;
}

std::vector<ServerPlayer> players_of(const PGresult* result) {
  std::vector<ServerPlayer> players;
  for (int row = 0; row < PQntuples(result); ++row) {
    players.push_back(
        {integer_at(result, row, 0), text_at(result, row, 1), text_at(result, row, 2)});
  }
  return players;
}

std::vector<LastRound> last_rounds_of(const PGresult* result) {
  std::vector<LastRound> last_rounds;
  for (int row = 0; row < PQntuples(result); ++row) {
    last_rounds.push_back({integer_at(result, row, 0), text_at(result, row, 1),
                           integer_at(result, row, 2), small_integer_at(result, row, 3),
                           optional_text_at(result, row, 4)});
  }
  return last_rounds;
}

std::string sql(const char* head, const char* tail) {
  return std::string(head) + tail;
}

template <typename T>
ServerAnswer<T> failed(ServerFailure failure) {
  return {std::nullopt, std::move(failure)};
}

}  // namespace

PgServerReader::PgServerReader(std::string connection, PgTimeouts timeouts)
    : connection_(std::move(connection)), session_(stop_signal_, timeouts) {}

std::optional<ServerFailure> PgServerReader::check() {
  if (session_.is_sound()) return std::nullopt;
  return session_.open(connection_);
}

ServerAnswer<PgResult> PgServerReader::query(const char* statement,
                                             const PgParameters& parameters) {
  if (auto failure = check()) return {std::nullopt, std::move(failure)};
  return session_.run(statement, parameters);
}

ServerAnswer<LoginRights> PgServerReader::rights() {
  ServerAnswer<PgResult> answer = query(kRights, {});
  if (answer.failure) return failed<LoginRights>(*answer.failure);
  const PGresult* result = answer.value->get();
  LoginRights rights;
  rights.login = session_.login();
  for (int row = 0; row < PQntuples(result); ++row) {
    auto& classes =
        text_at(result, row, 0) == "teacher" ? rights.teacher_classes : rights.seat_classes;
    classes.push_back(text_at(result, row, 1));
  }
  return {std::move(rights), std::nullopt};
}

ServerAnswer<std::vector<ServerPlayer>> PgServerReader::players() {
  ServerAnswer<PgResult> answer = query(sql(kPlayers, kAllPlayers).c_str(), {});
  if (answer.failure) return failed<std::vector<ServerPlayer>>(*answer.failure);
  return {players_of(answer.value->get()), std::nullopt};
}

ServerAnswer<RoundsPage> PgServerReader::rounds(std::int64_t player_id,
                                                std::optional<RoundsCursor> after, int limit) {
  // One round more than asked tells whether there are older ones.
  PgParameters parameters{std::to_string(player_id), std::to_string(limit + 1)};
  if (after) {
    parameters.push_back(std::to_string(after->utc_seconds));
    parameters.push_back(std::to_string(after->row));
  }
  ServerAnswer<PgResult> answer =
      query(sql(kRoundColumns, after ? kOlderRounds : kNewestRounds).c_str(), parameters);
  if (answer.failure) return failed<RoundsPage>(*answer.failure);
  RoundsPage page;
  page.rounds = stored_rounds_of(answer.value->get());
  if (page.rounds.size() > static_cast<std::size_t>(limit)) {
    page.rounds.resize(static_cast<std::size_t>(limit));
    const StoredRound& last = page.rounds.back();
    page.next = RoundsCursor{last.round.utc_seconds, last.row};
  }
  return {std::move(page), std::nullopt};
}

ServerAnswer<ClassOverview> PgServerReader::class_overview(std::string_view class_name,
                                                           std::int64_t week_start_utc_seconds) {
  // One snapshot, so that the three parts agree.
  if (auto begun = query("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY", {}); begun.failure) {
    return failed<ClassOverview>(*begun.failure);
  }
  std::optional<ServerFailure> failure;
  // Each part runs while the ones before it worked.
  const auto part = [&](const std::string& statement, const PgParameters& parameters) {
    if (failure) return PgResult();
    ServerAnswer<PgResult> answer = session_.run(statement.c_str(), parameters);
    if (answer.failure) failure = answer.failure;
    return answer.value ? std::move(*answer.value) : PgResult();
  };
  const PgParameters of_class{std::string(class_name)};
  const PgResult players = part(sql(kPlayers, kClassPlayers), of_class);
  const PgResult last_rounds = part(kLastRounds, of_class);
  const PgResult week_rounds =
      part(sql(kRoundColumns, kWeekRounds),
           {std::string(class_name), std::to_string(week_start_utc_seconds)});
  if (failure) {
    session_.run("ROLLBACK", {});
    return failed<ClassOverview>(*failure);
  }
  if (auto ended = session_.run("COMMIT", {}); ended.failure) {
    return failed<ClassOverview>(*ended.failure);
  }
  return {ClassOverview{players_of(players.get()), last_rounds_of(last_rounds.get()),
                        stored_rounds_of(week_rounds.get())},
          std::nullopt};
}
