// SPDX-License-Identifier: GPL-3.0-or-later
// Repeating timers on Qt's event loop.
#include "wtimer.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <optional>

#include "wform.h"

bool WTimer::ticks_fired_by_tests_ = false;
long long WTimer::test_clock_ms_ = 0;

struct WTimer::Impl {
  QPointer<QWidget> window;  // the window the timer belongs to, if any
  bool attached = false;     // it belongs to a window, which may be gone by now
  QPointer<QTimer> timer;    // made at the first start: it needs the GUI application
  bool running = false;
  int interval = 0;
  WString name;
  // When a lazy timer started, on the clock it counts by, and the ticks taken since.
  std::optional<long long> lazy_since_ms;
  std::uint64_t lazy_ticks_taken = 0;

  // Running at `interval_ms` from now, as any kind of timer.
  void arm(long long interval_ms) {
    interval = effective_interval(interval_ms);
    running = true;
    lazy_since_ms.reset();
  }
};

WTimer::WTimer() : impl_(std::make_unique<Impl>()) {}

WTimer::~WTimer() {
  stop();
  // Removed later: the timer may be deleted by one of its own tick handlers.
  if (impl_->timer) impl_->timer->deleteLater();
}

void WTimer::attach(WForm& form) {
  impl_->window = form.native();
  impl_->attached = true;
}

int WTimer::effective_interval(long long interval_ms) {
  return static_cast<int>(std::clamp<long long>(interval_ms, 10, INT_MAX));
}

bool WTimer::start(long long interval_ms) {
  impl_->arm(interval_ms);
  if (ticks_fired_by_tests_) return true;
  if (!impl_->timer) {
    impl_->timer = new QTimer(impl_->window.data());
    impl_->timer->setTimerType(Qt::PreciseTimer);
    impl_->timer->setObjectName(QString::fromStdString(impl_->name.str()));
    QObject::connect(impl_->timer, &QTimer::timeout, impl_->timer, [this] { TimerEvent.fire(); });
  }
  impl_->timer->start(impl_->interval);
  return true;
}

bool WTimer::start_lazy(long long interval_ms) {
  impl_->arm(interval_ms);
  if (impl_->timer) impl_->timer->stop();
  impl_->lazy_since_ms = clock_ms();
  impl_->lazy_ticks_taken = 0;
  return true;
}

std::uint64_t WTimer::take_owed_ticks() {
  if (!impl_->running || !impl_->lazy_since_ms || window_gone()) return 0;
  const auto due =
      static_cast<std::uint64_t>((clock_ms() - *impl_->lazy_since_ms) / impl_->interval);
  const std::uint64_t owed = due - impl_->lazy_ticks_taken;
  impl_->lazy_ticks_taken = due;
  return owed;
}

long long WTimer::clock_ms() {
  if (ticks_fired_by_tests_) return test_clock_ms_;
  static const QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return clock.elapsed();
}

void WTimer::stop() {
  impl_->running = false;
  impl_->lazy_since_ms.reset();
  if (impl_->timer) impl_->timer->stop();
}

bool WTimer::is_running() const {
  if (!impl_->running) return false;
  if (ticks_fired_by_tests_ || impl_->lazy_since_ms) return !window_gone();
  return impl_->timer && impl_->timer->isActive();
}

bool WTimer::window_gone() const {
  return impl_->attached && !impl_->window;
}
int WTimer::interval() const {
  return impl_->interval;
}
void WTimer::set_name(const WString& name) {
  impl_->name = name;
  if (impl_->timer) impl_->timer->setObjectName(QString::fromStdString(name.str()));
}
const WString& WTimer::get_name() const {
  return impl_->name;
}
