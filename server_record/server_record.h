// SPDX-License-Identifier: GPL-3.0-or-later
// The school server's record as the game sees it: the rounds it sends, what it reads back, the
// problems it tells of, and the module that does the work with libpq. Nothing here needs libpq,
// so that the game loads it only when a server is configured.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One finished round as a seat sends it.
struct ServerRound {
  std::string id;                    // made at the seat (new_round_id), so that it is stored once
  std::int64_t utc_seconds = 0;      // when it was played, seconds since 1970-01-01T00:00:00Z
  int utc_offset_minutes = 0;        // the seat's local time minus UTC then
  std::string class_name;            // "3a"
  std::string player;                // the child's name in that class
  std::string exercise;              // as the menu names it
  int figure = 0;                    // the exercise family's figure
  std::optional<int> wrong;          // the word exercise's wrong entries
  std::optional<int> shown;          // the word exercise's words shown
  std::optional<std::string> grade;  // the grade text as shown; none for words
  std::optional<int> duration_seconds;  // how long the round took, where known

  friend bool operator==(const ServerRound&, const ServerRound&) = default;
};

// Why the server could not be used; each is told in a sentence of its own (problem_sentence).
enum class ServerProblem {
  unreachable,               // no answer from the server: off, no network, unknown host name
  login_refused,             // wrong or missing password, or no such login
  certificate_not_verified,  // the server's certificate did not verify, or it offers no TLS
  schema_missing,            // the database, or the game's schema in it, is not there
  schema_older,              // the server's schema is older than the game's
  schema_newer,              // the server's schema is newer than the game's
  not_allowed,               // the login may not do this (no class, not a seat or teacher)
  unknown_player,            // the class has no child of the round's name (renamed, removed)
  module_missing,            // the game's module for the server is not installed beside it
  other,                     // anything else: see the message; stays the last
};

struct ServerFailure {
  ServerProblem problem = ServerProblem::other;
  std::string message;  // libpq's or the server's own words, for the log

  friend bool operator==(const ServerFailure&, const ServerFailure&) = default;
};

// What became of one batch handed to a RoundSender. The rounds are sent in order: those stored
// come first, the rest stay unsent and are handed over again later.
struct SendReport {
  std::vector<std::string> stored;       // ids now on the server, in the batch's order
  std::vector<std::string> unsent;       // ids not stored, in the batch's order
  std::optional<ServerFailure> failure;  // what stopped the batch; none when all are stored
};

using SendReportHandler = std::function<void(SendReport)>;

// Sends rounds from a worker thread of its own, with a connection of its own.
class RoundSender {
 public:
  // Stops as stop() does, and waits a moment at most for the worker: a worker that is stuck
  // (a host name lookup that hangs) is left to end on its own.
  virtual ~RoundSender() = default;

  // Hands a batch over and returns at once; batches are sent in the order handed over, and each
  // is reported once, from the worker thread. A round already on the server counts as stored.
  virtual void send(std::vector<ServerRound> batch) = 0;

  // Stops sending: abandons a send in progress, reports nothing more, and sends no batch still
  // waiting. Returns at once, or once a report being delivered just then is delivered; so the
  // handler must not call stop() itself.
  virtual void stop() = 0;
};

// A child of the login's classes.
struct ServerPlayer {
  std::int64_t id = 0;     // the server's number for the child, which a rename keeps
  std::string class_name;  // "3a"
  std::string name;        // "Anna"

  friend bool operator==(const ServerPlayer&, const ServerPlayer&) = default;
};

// What the login may do, and for which classes.
struct LoginRights {
  std::string login;
  std::vector<std::string> seat_classes;     // the classes it plays for, sorted
  std::vector<std::string> teacher_classes;  // the classes it looks after, sorted

  bool is_teacher() const { return !teacher_classes.empty(); }

  friend bool operator==(const LoginRights&, const LoginRights&) = default;
};

// A round read back from the server.
struct StoredRound {
  ServerRound round;
  std::int64_t player_id = 0;
  std::string seat;      // the login that sent it
  std::int64_t row = 0;  // the server's number for the row, in the order rounds arrived
};

// Where a page of a child's rounds ended: the next page begins with the round before it.
struct RoundsCursor {
  std::int64_t utc_seconds = 0;
  std::int64_t row = 0;
};

struct RoundsPage {
  std::vector<StoredRound> rounds;   // newest first
  std::optional<RoundsCursor> next;  // none when there are no older rounds
};

// A child's last round of one exercise.
struct LastRound {
  std::int64_t player_id = 0;
  std::string exercise;
  std::int64_t utc_seconds = 0;
  int figure = 0;
  std::optional<std::string> grade;  // none for the word exercises, which have no grade
};

// What a teacher sees of a class: its children, each child's last round of every exercise they
// played, and the rounds since the week began.
struct ClassOverview {
  std::vector<ServerPlayer> players;     // by name
  std::vector<LastRound> last_rounds;    // by child, then exercise
  std::vector<StoredRound> week_rounds;  // in the order played
};

// An answer from the server: the value, or what stopped it.
template <typename T>
struct ServerAnswer {
  std::optional<T> value;
  std::optional<ServerFailure> failure;  // set exactly when value is not
};

// Reads for the progress window. Each call waits for the server (within timeouts of tens of
// seconds): call it from one worker thread at a time, never from the window's; only stop() may
// come from another thread.
class ServerReader {
 public:
  virtual ~ServerReader() = default;

  // Connects, unless connected, and checks the server's schema.
  virtual std::optional<ServerFailure> check() = 0;

  // What the login may do.
  virtual ServerAnswer<LoginRights> rights() = 0;

  // The children of the login's classes, by class and name.
  virtual ServerAnswer<std::vector<ServerPlayer>> players() = 0;

  // Up to `limit` of a child's rounds, newest first, older than `after` when given.
  virtual ServerAnswer<RoundsPage> rounds(std::int64_t player_id, std::optional<RoundsCursor> after,
                                          int limit) = 0;

  // A class the login looks after, with the rounds played since `week_start_utc_seconds`.
  virtual ServerAnswer<ClassOverview> class_overview(std::string_view class_name,
                                                     std::int64_t week_start_utc_seconds) = 0;

  // Abandons the call in progress, from any thread, and fails every later one: for closing.
  virtual void stop() = 0;
};

// What the module offers. `connection` is a libpq connection string, as server_connection()
// gives it.
class ServerRecordModule {
 public:
  virtual ~ServerRecordModule() = default;
  virtual std::unique_ptr<RoundSender> start_sender(std::string connection,
                                                    SendReportHandler report) = 0;
  virtual std::unique_ptr<ServerReader> open_reader(std::string connection) = 0;
};

// The module's one entry: the module object, which lives as long as the process.
using GetServerRecordModule = ServerRecordModule* (*)();
inline constexpr const char* kGetServerRecordModule = "denkfalke_server_record_module";
// The module's file, beside the program's own libraries (as the chart module's).
inline constexpr const char* kServerRecordModuleName = "denkfalke_server_record";
