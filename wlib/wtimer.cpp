// Repeating timers on Qt's event loop.
#include "wtimer.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "wform.h"

bool WTimer::ticks_fired_by_tests_ = false;

struct WTimer::Impl {
  QPointer<QWidget> window;  // the window the timer belongs to, if any
  QPointer<QTimer> timer;    // made at the first start: it needs the GUI application
  bool running = false;
  int interval = 0;
  WString name;
};

WTimer::WTimer() : impl_(std::make_unique<Impl>()) {}

WTimer::~WTimer() {
  Stop();
  // Removed later: the timer may be deleted by one of its own tick handlers.
  if (impl_->timer) impl_->timer->deleteLater();
}

void WTimer::Attach(WForm& form) {
  impl_->window = form.native();
}

int WTimer::EffectiveInterval(long long interval_ms) {
  return static_cast<int>(std::clamp<long long>(interval_ms, 10, INT_MAX));
}

bool WTimer::Start(long long interval_ms) {
  impl_->interval = EffectiveInterval(interval_ms);
  impl_->running = true;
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

void WTimer::Stop() {
  impl_->running = false;
  if (impl_->timer) impl_->timer->stop();
}

bool WTimer::IsRunning() const {
  return impl_->running && (ticks_fired_by_tests_ || (impl_->timer && impl_->timer->isActive()));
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
