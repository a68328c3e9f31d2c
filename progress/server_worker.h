// SPDX-License-Identifier: GPL-3.0-or-later
// The workers that read from the school server for a window: why one cannot, and its end.
#pragma once

#include <memory>
#include <thread>
#include <utility>

#include "server_record.h"
#include "wworker.h"

// Why a window cannot read the server: the game's module for it is not loaded.
inline ServerFailure module_missing_failure() {
  return {ServerProblem::module_missing, "the module for the school server is not loaded"};
}

// Ends `worker` and `state`, what its jobs read with (its `reader`, a ServerReader, if any):
// here, unless a job may be stuck where the reader's stop does not reach (a host name lookup);
// then on a thread of its own. Either way no answer of its is delivered from now on: what it
// would reach is going.
template <typename State>
void end_server_worker(std::unique_ptr<WWorker> worker, std::shared_ptr<State> state) {
  if (!worker) return;
  worker->stop_delivering();
  if (state && state->reader) state->reader->stop();
  if (!worker->is_busy()) return;
  std::thread([worker = std::move(worker), state = std::move(state)]() mutable {
    worker.reset();
    state.reset();
  }).detach();
}
