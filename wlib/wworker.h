// SPDX-License-Identifier: GPL-3.0-or-later
// WWorker: work that may take long (reading a large record, waiting for a server) done on a
// thread of its own, its answer delivered on the GUI thread, so that no window waits for it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

// Runs `task` on the GUI thread at the event loop's next turn. Callable from any thread; a task
// posted while no application runs, or after it ended, is dropped.
void post_to_gui_thread(std::function<void()> task);

class WWorker {
 public:
  WWorker();
  // Drops the jobs still waiting, waits for the one running, and delivers nothing more: an
  // answer posted before is dropped on the GUI thread too.
  ~WWorker();
  WWorker(const WWorker&) = delete;
  WWorker& operator=(const WWorker&) = delete;

  // Runs `job` on the worker's thread after the jobs handed over before it, then `deliver` with
  // its answer on the GUI thread, unless the worker is gone by then. The job must not touch a
  // window; `deliver` may.
  template <typename Answer>
  void run(std::function<Answer()> job, std::function<void(Answer)> deliver) {
    std::weak_ptr<bool> alive = alive_;
    enqueue([job = std::move(job), deliver = std::move(deliver), alive, open = open_]() mutable {
      auto answer = std::make_shared<Answer>(job());
      post_to_gui_thread([deliver = std::move(deliver), answer, alive, open] {
        if (alive.lock()) deliver(std::move(*answer));
        // After delivering: a job handed over by `deliver` keeps the worker busy throughout.
        --*open;
      });
    });
  }

  // Whether a job handed over is waiting, running, or its answer not yet delivered; asked on
  // the GUI thread.
  bool is_busy() const { return *open_ > 0; }

  // Drops the jobs still waiting (the one running ends as it will, and its answer is still
  // delivered): for a question whose earlier answers no longer matter.
  void drop_waiting();

  // Delivers nothing more from now on, as if the worker were gone: for a worker that ends on
  // another thread, later, while what its answers would reach goes now.
  void stop_delivering() { alive_.reset(); }

 private:
  void enqueue(std::function<void()> job);
  void work();

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // The jobs handed over whose answers are not yet delivered, nor dropped.
  std::shared_ptr<std::atomic<int>> open_ = std::make_shared<std::atomic<int>>(0);
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};
