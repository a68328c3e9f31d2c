// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of WWorker: jobs off the GUI thread, answers on it, in order, and none after the worker
// is gone.
#include "wworker.h"

#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// How long, in milliseconds, each wait on the event loop lasts before the test gives up and fails
// instead of hanging.
constexpr int kPatienceMs = 10000;

}  // namespace

// Three jobs are handed over at once. Each notes whether it ran on a thread other than the test's,
// which runs the event loop. The answers must come back in the order the jobs were handed over.
TEST(WWorkerTest, RunsJobsOffTheGuiThreadAndAnswersOnItInOrder) {
  const std::thread::id gui_thread = std::this_thread::get_id();
  std::vector<int> answers;
  std::vector<bool> jobs_off_gui_thread;
  std::vector<bool> answers_on_gui_thread;
  WWorker worker;
  for (int i = 0; i < 3; ++i) {
    worker.run<int>(
        [i, gui_thread, &jobs_off_gui_thread] {
          jobs_off_gui_thread.push_back(std::this_thread::get_id() != gui_thread);
          return i * 10;
        },
        [gui_thread, &answers, &answers_on_gui_thread](int answer) {
          answers.push_back(answer);
          answers_on_gui_thread.push_back(std::this_thread::get_id() == gui_thread);
        });
  }
  // qWaitFor spins the event loop, which is what lets the posted answers run on this thread at
  // all.
  ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 3; }, kPatienceMs));
  EXPECT_EQ(answers, (std::vector<int>{0, 10, 20}));
  EXPECT_EQ(jobs_off_gui_thread, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(answers_on_gui_thread, (std::vector<bool>{true, true, true}));
}

TEST(WWorkerTest, AnswersNothingOnceGone) {
  // Atomic because the worker's thread sets it while this thread spins on it below.
  std::atomic<bool> job_done = false;
  bool delivered = false;
  {
    WWorker worker;
    worker.run<int>(
        [&job_done] {
          job_done = true;
          return 1;
        },
        [&delivered](int) { delivered = true; });
    while (!job_done) std::this_thread::yield();
  }
  // The answer was posted before the worker went; the event loop now runs it, and it must not
  // reach its receiver.
  QTest::qWait(0);
  QCoreApplication::processEvents();
  EXPECT_FALSE(delivered);
}

TEST(WWorkerTest, AWorkerThatStoppedDeliveringAnswersNothingThoughItEndsLater) {
  std::promise<void> release;
  std::atomic<bool> started = false;
  bool delivered = false;
  WWorker worker;
  worker.run<int>(
      [&started, released = release.get_future().share()] {
        started = true;
        released.wait();
        return 1;
      },
      [&delivered](int) { delivered = true; });
  while (!started) std::this_thread::yield();
  worker.stop_delivering();
  release.set_value();
  // Its answer is posted, and dropped; the worker is busy until then.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !worker.is_busy(); }, kPatienceMs));
  EXPECT_FALSE(delivered);
}

// The first job blocks, so the second is still queued behind it when drop_waiting runs. The third
// is handed over after the drop and must still run, giving answers 1 and 3.
TEST(WWorkerTest, DropsTheJobsWaitingAndKeepsTheOneRunning) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> first_started = false;
  std::vector<int> answers;
  WWorker worker;
  worker.run<int>(
      [&first_started, released] {
        first_started = true;
        released.wait();
        return 1;
      },
      [&answers](int answer) { answers.push_back(answer); });
  worker.run<int>([] { return 2; }, [&answers](int answer) { answers.push_back(answer); });
  while (!first_started) std::this_thread::yield();
  worker.drop_waiting();
  EXPECT_TRUE(worker.is_busy());  // with the one running
  worker.run<int>([] { return 3; }, [&answers](int answer) { answers.push_back(answer); });
  release.set_value();
  // Busy until the last answer is delivered; the one dropped keeps it busy no longer.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !worker.is_busy(); }, kPatienceMs));
  EXPECT_EQ(answers, (std::vector<int>{1, 3}));
}

// The answer handler hands over a second job from the GUI thread; is_busy must not turn false
// between the first answer and the second.
TEST(WWorkerTest, IsBusyUntilTheAnswersOfJobsHandedOverWhileDeliveringAreDelivered) {
  std::vector<int> answers;
  WWorker worker;
  EXPECT_FALSE(worker.is_busy());
  worker.run<int>([] { return 1; },
                  [&](int answer) {
                    answers.push_back(answer);
                    // Handed over while an answer is being delivered, on the GUI thread.
                    worker.run<int>([] { return 2; },
                                    [&answers](int then) { answers.push_back(then); });
                  });
  EXPECT_TRUE(worker.is_busy());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !worker.is_busy(); }, kPatienceMs));
  EXPECT_EQ(answers, (std::vector<int>{1, 2}));
}

// The throwing job delivers no answer, yet the job after it still runs and its 7 arrives.
TEST(WWorkerTest, AJobThatThrowsLeavesTheWorkerWorking) {
  std::vector<int> answers;
  WWorker worker;
  worker.run<int>([]() -> int { throw std::runtime_error("kaputt"); },
                  [&answers](int answer) { answers.push_back(answer); });
  worker.run<int>([] { return 7; }, [&answers](int answer) { answers.push_back(answer); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !worker.is_busy(); }, kPatienceMs));
  EXPECT_EQ(answers, (std::vector<int>{7}));
}

TEST(WWorkerTest, PostsFromAnyThreadToTheGuiThread) {
  const std::thread::id gui_thread = std::this_thread::get_id();
  std::atomic<bool> ran_on_gui_thread = false;
  // join makes sure the post has been made before waiting; the posted callable runs only once
  // qWaitFor spins the event loop on this thread.
  std::thread([&] {
    post_to_gui_thread([&] { ran_on_gui_thread = std::this_thread::get_id() == gui_thread; });
  }).join();
  EXPECT_TRUE(QTest::qWaitFor([&] { return ran_on_gui_thread.load(); }, kPatienceMs));
}
