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

struct WTimer::Impl {
  QPointer<QWidget> window;  // the window the timer belongs to, if any
  bool attached = false;     // it belongs to a window, which may be gone by now
  WLifetime lifetime;
  QPointer<QTimer> timer;  // made at the first start: it needs the GUI application
  bool running = false;
  int interval = 0;
  WString name;
  // A lazy timer's clock and the ticks it has fired since its start.
  std::optional<QElapsedTimer> lazy_clock;
  long long lazy_ticks_fired = 0;

  // Running at `interval_ms` from now, as any kind of timer.
  void Arm(long long interval_ms) {
    interval = EffectiveInterval(interval_ms);
    running = true;
    lazy_clock.reset();
  }
};

WTimer::WTimer() : impl_(std::make_unique<Impl>()) {}

WTimer::~WTimer() {
  Stop();
  // Removed later: the timer may be deleted by one of its own tick handlers.
  if (impl_->timer) impl_->timer->deleteLater();
}

void WTimer::Attach(WForm& form) {
  impl_->window = form.native();
  impl_->attached = true;
}

int WTimer::EffectiveInterval(long long interval_ms) {
  return static_cast<int>(std::clamp<long long>(interval_ms, 10, INT_MAX));
}

bool WTimer::Start(long long interval_ms) {
  impl_->Arm(interval_ms);
  if (ticks_fired_by_tests_) return true;
  if (!impl_->timer) {
    impl_->timer = new QTimer(impl_->window.data());
    impl_->timer->setTimerType(Qt::PreciseTimer);
    impl_->timer->setObjectName(QString::fromStdString(impl_->name.str()));
    QObject::connect(impl_->timer, &QTimer::timeout, impl_->timer, [this] { TimerEvent.Fire(); });
  }
  impl_->timer->start(impl_->interval);
  return true;
}

bool WTimer::StartLazy(long long interval_ms) {
  impl_->Arm(interval_ms);
  if (impl_->timer) impl_->timer->stop();
  if (ticks_fired_by_tests_) return true;
  impl_->lazy_clock.emplace();
  impl_->lazy_clock->start();
  impl_->lazy_ticks_fired = 0;
  return true;
}

void WTimer::CatchUp() {
  if (!impl_->running || !impl_->lazy_clock || WindowGone()) return;
  const long long due = impl_->lazy_clock->elapsed() / impl_->interval;
  // A handler may stop or delete the timer: look again before each tick.
  const WLifeWatch alive = impl_->lifetime.Watch();
  while (alive.IsAlive() && impl_->running && impl_->lazy_clock && impl_->lazy_ticks_fired < due) {
    ++impl_->lazy_ticks_fired;
    TimerEvent.Fire();
  }
}

void WTimer::Stop() {
  impl_->running = false;
  impl_->lazy_clock.reset();
  if (impl_->timer) impl_->timer->stop();
}

bool WTimer::IsRunning() const {
  if (!impl_->running) return false;
  if (ticks_fired_by_tests_ || impl_->lazy_clock) return !WindowGone();
  return impl_->timer && impl_->timer->isActive();
}

bool WTimer::WindowGone() const {
  return impl_->attached && !impl_->window;
}
int WTimer::Interval() const {
  return impl_->interval;
}
void WTimer::SetName(const WString& name) {
  impl_->name = name;
  if (impl_->timer) impl_->timer->setObjectName(QString::fromStdString(name.str()));
}
const WString& WTimer::GetName() const {
  return impl_->name;
}
