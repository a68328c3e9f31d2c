// SPDX-License-Identifier: GPL-3.0-or-later
// Test support: timers fired by the test, message boxes confirmed, windows flushed.
#include "wtesting.h"

#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "wtimer.h"

// The one way into the timers' test switch.
struct WTimerTestAccess {
  static void FireTicksFromTests(bool from_tests) { WTimer::ticks_fired_by_tests_ = from_tests; }
  static void AdvanceTestClock(long long ms) { WTimer::test_clock_ms_ += ms; }
};

namespace wtesting {

void UseManualTimers(bool manual) {
  WTimerTestAccess::FireTicksFromTests(manual);
}

bool Tick(WTimer& timer) {
  if (!timer.IsRunning()) return false;
  timer.TimerEvent.Fire();
  return true;
}

void AdvanceClock(std::chrono::milliseconds time) {
  WTimerTestAccess::AdvanceTestClock(time.count());
}

void FlushDestroyedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ConfirmNextMessage(std::function<void(const WString&, const WString&)> inspect) {
  // Looks again at every turn of the event loop until the box is there: the box's own
  // loop keeps turning while it waits for the player.
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect = std::move(inspect)] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    if (inspect) {
      inspect(WString(box->windowTitle().toStdString()), WString(box->text().toStdString()));
    }
    box->button(QMessageBox::Ok)->click();
  });
  poll->start(0);
}

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->text(QAccessible::Name) : QString();
}

QAccessible::Role AccessibleRole(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->role() : QAccessible::NoRole;
}

// An empty label, as a time count before its first tick, says nothing and needs no name.
static bool ShowsNothing(const QWidget* control) {
  const auto* label = qobject_cast<const QLabel*>(control);
  return label && label->text().isEmpty() && label->pixmap().isNull();
}

QStringList ShownControlsWithoutAccessibleName(QWidget* window) {
  QStringList nameless;
  for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->isWindow() || !control->isVisible() || ShowsNothing(control)) continue;
    if (AccessibleName(control).trimmed().isEmpty()) nameless.append(control->objectName());
  }
  return nameless;
}

TemporaryWorkingDirectory::TemporaryWorkingDirectory()
    : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "denkfalke-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
  directory_ = pattern;
  std::filesystem::current_path(directory_);
}

TemporaryWorkingDirectory::~TemporaryWorkingDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(directory_, ignored);
}

}  // namespace wtesting
