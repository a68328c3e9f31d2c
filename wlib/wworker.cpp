// SPDX-License-Identifier: GPL-3.0-or-later
// WWorker and post_to_gui_thread on Qt: a queued call on the application object, which lives on
// the GUI thread.
#include "wworker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <exception>
#include <iostream>

void post_to_gui_thread(std::function<void()> task) {
  QCoreApplication* const application = QCoreApplication::instance();
  if (application == nullptr) return;
  QMetaObject::invokeMethod(application, std::move(task), Qt::QueuedConnection);
}

namespace {

// A job that throws ends neither the worker nor the game: it is told and left out. False when
// it threw, and so delivers nothing.
bool run_guarded(const std::function<void()>& job) {
  try {
    job();
    return true;
  } catch (const std::exception& error) {
    std::cerr << "denkfalke: Hintergrundarbeit abgebrochen: " << error.what() << '\n';
  } catch (...) {
    std::cerr << "denkfalke: Hintergrundarbeit abgebrochen\n";
  }
  return false;
}

}  // namespace

WWorker::WWorker() : thread_([this] { work(); }) {}

WWorker::~WWorker() {
  alive_.reset();
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_one();
  thread_.join();
}

void WWorker::drop_waiting() {
  const std::lock_guard lock(mutex_);
  *open_ -= static_cast<int>(jobs_.size());
  jobs_.clear();
}

void WWorker::enqueue(std::function<void()> job) {
  {
    const std::lock_guard lock(mutex_);
    ++*open_;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WWorker::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    if (!run_guarded(job)) --*open_;
  }
}
