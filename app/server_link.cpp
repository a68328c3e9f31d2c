// SPDX-License-Identifier: GPL-3.0-or-later
// The link to the school server: one batch under way at a time, reports taken on the GUI thread.
#include "server_link.h"

#include <iostream>
#include <thread>
#include <utility>

#include "game_module.h"

ServerLink::ServerLink(std::string connection, ModuleLoader load_module, RoundOutbox& outbox)
    : connection_(std::move(connection)), load_module_(std::move(load_module)), outbox_(outbox) {
  resend_timer_.TimerEvent.add([this] {
    on_resend_tick();
    return false;
  });
}

ServerLink::~ServerLink() {
  alive_.reset();
  resend_timer_.stop();
  if (sender_) sender_->stop();
  // Ends a question under way, so that the worker's end does not wait for the server.
  if (reader_) reader_->stop();
  if (asking_for_children_ || loading_module_) {
    // Unless it is stuck where the stop does not reach: the game's end does not wait for that.
    std::thread([worker = std::move(worker_), reader = std::move(reader_)]() mutable {
      worker.reset();
      reader.reset();
    }).detach();
  }
}

void ServerLink::start() {
  loading_module_ = true;
  worker_->run<ServerRecordModule*>(
      [load = load_module_] { return load(); },
      [alive = std::weak_ptr(alive_), this](ServerRecordModule* module) {
        if (alive.lock()) on_module_loaded(module);
      });
}

void ServerLink::on_module_loaded(ServerRecordModule* module) {
  loading_module_ = false;
  if (module == nullptr) {
    set_problem(
        ServerFailure{ServerProblem::module_missing,
                      "the module " + std::string(kServerRecordModuleName) + " was not found"});
    return;
  }
  // Reports come from the sender's thread; the link takes them on the GUI thread.
  sender_ =
      module->start_sender(connection_, [alive = std::weak_ptr(alive_), this](SendReport sent) {
        post_to_gui_thread([alive, this, sent = std::move(sent)]() mutable {
          if (alive.lock()) on_report(std::move(sent));
        });
      });
  module_ = module;
  resend_timer_.start(kResendIntervalMs);
  ask_for_children();
}

void ServerLink::ask_for_children() {
  if (asking_for_children_ || !module_) return;
  asking_for_children_ = true;
  // A connection of its own for the question alone, so that a seat holds only the sender's.
  reader_ = module_->open_reader(connection_);
  worker_->run<ServerAnswer<LoginChildren>>(
      [reader = reader_] { return read_login_children(*reader); },
      [alive = std::weak_ptr(alive_), this](ServerAnswer<LoginChildren> answer) {
        if (alive.lock()) on_children(std::move(answer));
      });
}

void ServerLink::on_children(ServerAnswer<LoginChildren> answer) {
  asking_for_children_ = false;
  reader_.reset();
  if (!answer.value) {
    set_problem(answer.failure);
    return;
  }
  const bool changed = !knows_children_ || told_ != *answer.value;
  told_ = std::move(*answer.value);
  knows_children_ = true;
  child_of_player_.clear();
  // A child the server no longer has is told until the others' rounds have gone.
  if (failure_ && failure_->problem != ServerProblem::unknown_player) set_problem(std::nullopt);
  if (changed) ChangedEvent.fire();
  send_waiting();
}

void ServerLink::on_resend_tick() {
  if (!knows_children_) {
    ask_for_children();
  } else {
    send_waiting();
  }
}

void ServerLink::round_recorded() {
  send_waiting();
}

std::optional<ServerPlayer> ServerLink::child_of(std::string_view player) {
  if (!knows_children_) return std::nullopt;
  auto known = child_of_player_.find(player);
  if (known == child_of_player_.end()) {
    known =
        child_of_player_.emplace(std::string(player), child_of_player(player, told_.seat)).first;
  }
  return known->second;
}

void ServerLink::send_waiting() {
  if (!sender_ || rounds_under_way_ || !knows_children_) return;
  const std::vector<RoundRecord> rounds = outbox_.unsent(
      kBatchRounds, [this](std::string_view player) { return child_of(player).has_value(); });
  std::vector<ServerRound> batch;
  batch.reserve(rounds.size());
  for (const RoundRecord& round : rounds) {
    if (const std::optional<ServerPlayer> child = child_of(round.player)) {
      batch.push_back(server_round_of(round, *child));
    }
  }
  if (batch.empty()) return;
  rounds_under_way_ = static_cast<int>(batch.size());
  sender_->send(std::move(batch));
}

void ServerLink::on_report(SendReport report) {
  const bool batch_was_full = rounds_under_way_ == kBatchRounds;
  rounds_under_way_.reset();
  if (!report.stored.empty()) outbox_.mark_sent(report.stored);
  if (report.failure) {
    const ServerProblem problem = report.failure->problem;
    set_problem(report.failure);
    // The children the link knows are not the server's any more.
    if (problem == ServerProblem::unknown_player || problem == ServerProblem::not_allowed) {
      ask_for_children();
    }
    return;
  }
  set_problem(std::nullopt);
  if (batch_was_full) send_waiting();
}

void ServerLink::set_problem(const std::optional<ServerFailure>& failure) {
  const auto problem_of = [](const std::optional<ServerFailure>& f) {
    return f ? std::optional(f->problem) : std::nullopt;
  };
  const bool changed = problem_of(failure) != problem_of(failure_);
  // libpq's and the server's own words, for whoever looks after the seat.
  if (failure && failure != failure_) {
    std::cerr << "denkfalke: Schulserver: " << failure->message << '\n';
  }
  failure_ = failure;
  if (changed) ChangedEvent.fire();
}

std::optional<ServerProblem> ServerLink::problem() const {
  if (!failure_) return std::nullopt;
  return failure_->problem;
}

std::unique_ptr<ServerReader> ServerLink::open_reader() {
  if (!module_) return nullptr;
  return module_->open_reader(connection_);
}

ServerLink::ModuleLoader installed_server_module() {
  return [folders = game_module_folders()]() -> ServerRecordModule* {
    const auto get = reinterpret_cast<GetServerRecordModule>(
        game_module_entry(folders, kServerRecordModuleName, kGetServerRecordModule));
    return get ? get() : nullptr;
  };
}
