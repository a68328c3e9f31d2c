// SPDX-License-Identifier: GPL-3.0-or-later
// ServerLink: sends the rounds waiting in the local record's outbox to the school server, in the
// order played and each once: when it starts, after each round and about every minute; and
// tells what stops it in one sentence. The module for the server is loaded, and the server asked
// for the seat's children, off the GUI thread; the rounds go from the sender's own thread, so no
// window waits for the server.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "round_outbox.h"
#include "school_server.h"
#include "seat_children.h"
#include "server_record.h"
#include "wtimer.h"
#include "wworker.h"

class ServerLink final : public SchoolServer {
 public:
  // Finds the module for the server; none when it is not installed. Runs on a worker thread.
  using ModuleLoader = std::function<ServerRecordModule*()>;

  // Rounds handed to the sender at once: one transaction of the sender's.
  static constexpr int kBatchRounds = 100;
  // How often what waits is sent while the game runs.
  static constexpr long long kResendIntervalMs = 60'000;

  // Loads nothing and contacts nobody before start(). `connection` is a libpq connection
  // string; `outbox` outlives the link.
  ServerLink(std::string connection, ModuleLoader load_module, RoundOutbox& outbox);
  // Stops at once: a batch under way is abandoned (its rounds wait in the outbox for the next
  // start, and a round the server had already is kept there once), and nothing is told any more.
  // A question to the server stuck where no stop reaches it (a host name lookup) ends on its own
  // thread.
  ~ServerLink() override;
  ServerLink(const ServerLink&) = delete;
  ServerLink& operator=(const ServerLink&) = delete;

  // Loads the module and asks the server for the login's rights and children; then sends what
  // waits, and again every minute.
  void start();

  // A round was just recorded: sends what waits, unless a batch is under way, whose report sends
  // the rest.
  void round_recorded();

  // What stops the sending now (problem_sentence() tells it in one sentence); none while it
  // goes well.
  std::optional<ServerProblem> problem() const override;

  // As the server last told them; empty before it has.
  bool knows_children() const override { return knows_children_; }
  const std::vector<ServerPlayer>& children() const override { return told_.seat; }
  const std::vector<ServerPlayer>& visible_children() const override { return told_.visible; }
  const std::vector<std::string>& teacher_classes() const override {
    return told_.rights.teacher_classes;
  }
  std::unique_ptr<ServerReader> open_reader() override;
  // The child whose rounds the local player's are; none when the seat's classes have no such
  // child, or before the server has told them. Its rounds wait in the outbox until there is.
  std::optional<ServerPlayer> child_of(std::string_view player);

  // Ticks about every minute once the module is loaded; each tick sends what waits, or first
  // asks again for the children while the server has not told them.
  WTimer& resend_timer() { return resend_timer_; }

 private:
  void on_module_loaded(ServerRecordModule* module);
  void ask_for_children();
  void on_children(ServerAnswer<LoginChildren> answer);
  void on_resend_tick();
  // Hands the next batch to the sender, unless one is under way or none waits.
  void send_waiting();
  void on_report(SendReport report);
  void set_problem(const std::optional<ServerFailure>& failure);

  const std::string connection_;
  const ModuleLoader load_module_;
  RoundOutbox& outbox_;
  // Ends with the link: what the sender and the worker posted before is dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  std::optional<ServerFailure> failure_;
  LoginChildren told_;
  bool knows_children_ = false;
  bool asking_for_children_ = false;
  std::map<std::string, std::optional<ServerPlayer>, std::less<>> child_of_player_;
  std::optional<int> rounds_under_way_;
  bool loading_module_ = false;
  ServerRecordModule* module_ = nullptr;  // once loaded; it lasts as long as the program

  // Destroyed in this order: the timer, the worker (once its job is stopped), the sender, the
  // reader of a question under way.
  std::shared_ptr<ServerReader> reader_;
  std::unique_ptr<RoundSender> sender_;
  std::unique_ptr<WWorker> worker_ = std::make_unique<WWorker>();
  WTimer resend_timer_;
};

// Finds the module for the server where the game's modules lie (game_module_folders). Call it on
// the GUI thread; the loader it gives may run on any.
ServerLink::ModuleLoader installed_server_module();
