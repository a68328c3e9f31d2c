// SPDX-License-Identifier: GPL-3.0-or-later
// The fake module of the server link's tests.
#include "fake_server_module.h"

#include <QTest>
#include <algorithm>
#include <cstdio>
#include <thread>

// Appends under the mutex, because tests read `batches()` from the GUI thread while the link sends
// from elsewhere.
void FakeSender::send(std::vector<ServerRound> batch) {
  std::lock_guard lock(mutex_);
  batches_.push_back(std::move(batch));
}

// Clears the handler, so a later `report_next` reaches nobody, just as a stopped sender tells
// nothing more.
void FakeSender::stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  report_ = nullptr;
}

std::vector<std::vector<ServerRound>> FakeSender::batches() const {
  std::lock_guard lock(mutex_);
  return batches_;
}

// `reported_` moves on by one batch per call, and `at` throws when none is left to report. With
// `stored` 2 and a batch of 3, the first two ids are stored and the third is unsent;
// `report_all_stored` passes the largest size, so every round is stored.
void FakeSender::report_next(std::size_t stored, std::optional<ServerProblem> failure) {
  SendReport report;
  {
    std::lock_guard lock(mutex_);
    const std::vector<ServerRound>& batch = batches_.at(reported_++);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      (i < stored ? report.stored : report.unsent).push_back(batch[i].id);
    }
  }
  if (failure) report.failure = ServerFailure{*failure, "what the server said"};
  // As the real sender, from its own thread.
  std::thread([this, report = std::move(report)]() mutable {
    std::lock_guard lock(mutex_);
    if (report_) report_(std::move(report));
  }).join();
}

// Marks itself waiting before blocking, so that `has_waiter` shows a test that the reader is
// stuck; the predicate also covers an `open()` that came first.
void Gate::wait() {
  std::unique_lock lock(mutex_);
  waiting_ = true;
  opened_.wait(lock, [&] { return open_; });
}

void Gate::open() {
  std::lock_guard lock(mutex_);
  open_ = true;
  opened_.notify_all();
}

bool Gate::has_waiter() const {
  std::lock_guard lock(mutex_);
  return waiting_;
}

// Copies the answers set on the module and counts itself in the shared counter. The setup reader,
// made by default, has no counter, hence the check in the destructor.
FakeReader::FakeReader(const FakeReader& setup, std::shared_ptr<int> open)
    : login_rights(setup.login_rights),
      children(setup.children),
      failure(setup.failure),
      stuck(setup.stuck),
      open_(std::move(open)) {
  ++*open_;
}

FakeReader::~FakeReader() {
  if (open_) --*open_;
}

// Only `rights()` waits at the gate; `players()` answers at once.
ServerAnswer<LoginRights> FakeReader::rights() {
  if (stuck) stuck->wait();
  if (failure) return {std::nullopt, ServerFailure{*failure, "no rights"}};
  return {login_rights, std::nullopt};
}

ServerAnswer<std::vector<ServerPlayer>> FakeReader::players() {
  if (failure) return {std::nullopt, ServerFailure{*failure, "no players"}};
  return {children, std::nullopt};
}

// The link owns the sender; the raw pointer lets the test drive its reports while the link holds
// it.
std::unique_ptr<RoundSender> FakeModule::start_sender(std::string to, SendReportHandler report) {
  connection = std::move(to);
  auto made = std::make_unique<FakeSender>(std::move(report), sender_stopped);
  sender = made.get();
  return made;
}

std::unique_ptr<ServerReader> FakeModule::open_reader(std::string) {
  return std::make_unique<FakeReader>(reader_setup, readers_open);
}

// Counts only the sendable rounds toward the limit and leaves the others waiting in the order
// played: with a limit of 2 and A1, B1, A2 waiting where only A's rounds are sendable, it gives A1
// and A2.
std::vector<RoundRecord> FakeOutbox::unsent(int limit, const PlayerFilter& sendable) {
  std::vector<RoundRecord> rounds;
  for (const RoundRecord& round : waiting) {
    if (static_cast<int>(rounds.size()) == limit) break;
    if (sendable(round.player)) rounds.push_back(round);
  }
  return rounds;
}

// Every id goes to `sent` in the order given, even one that is not waiting; matching rounds leave
// `waiting`.
void FakeOutbox::mark_sent(const std::vector<std::string>& ids) {
  sent.insert(sent.end(), ids.begin(), ids.end());
  std::erase_if(waiting, [&](const RoundRecord& round) {
    return std::find(ids.begin(), ids.end(), round.round_id) != ids.end();
  });
}

// Its time grows by n seconds, so the order played follows n.
RoundRecord numbered_record(int n, std::string player) {
  RoundRecord round;
  round.played_at = {1717394400 + n, 120};
  round.player = std::move(player);
  round.exercise = "Rechenübung 1";
  round.figure = n;
  round.grade = "Note 1";
  round.duration_seconds = 30;
  char id[40];
  // Zero-padded to 12 digits, so 7 ends in `000000000007`; the 36 signs and the terminator fit in
  // the buffer.
  std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", n);
  round.round_id = id;
  return round;
}

std::unique_ptr<ServerLink> started_link(std::string connection, ServerLink::ModuleLoader load,
                                         RoundOutbox& outbox, int patience_ms) {
  auto link = std::make_unique<ServerLink>(std::move(connection), std::move(load), outbox);
  link->start();
  // `qWaitFor` processes events while it waits, so what the worker posts to the GUI thread
  // arrives; a timeout gives null, so a test can tell that neither children nor a problem came.
  if (!QTest::qWaitFor([&] { return link->knows_children() || link->problem(); }, patience_ms)) {
    return nullptr;
  }
  return link;
}
