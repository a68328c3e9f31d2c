// SPDX-License-Identifier: GPL-3.0-or-later
// Test support: timers fired by the test, message boxes confirmed, windows flushed.
#include "wtesting.h"

#include <QAccessibleInterface>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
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

QStringList AccessibleReadingOrder(QWidget* window) {
  QStringList order;
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
  for (int i = 0; face && i < face->childCount(); ++i) {
    if (QAccessibleInterface* child = face->child(i)) order.append(child->object()->objectName());
  }
  return order;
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

static double RelativeLuminance(const QColor& colour) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double first = RelativeLuminance(a);
  const double second = RelativeLuminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The colour most pixels of `image` have.
static QColor MostCommonColour(const QImage& image) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  }
  const auto most =
      std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; });
  return most == counts.end() ? QColor() : QColor(most->first);
}

static bool HasPixelOf(const QImage& image, const QColor& colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y).rgb() == colour.rgb()) return true;
    }
  }
  return false;
}

QStringList LabelsHardToRead(QWidget* window, double least_contrast) {
  const QImage drawn = window->grab().toImage();
  QStringList hard;
  for (QLabel* label : window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (!label->isVisible() || label->text().isEmpty()) continue;
    const QImage area = drawn.copy(label->geometry());
    const QColor text = label->palette().color(label->foregroundRole());
    if (ContrastRatio(text, MostCommonColour(area)) < least_contrast || !HasPixelOf(area, text)) {
      hard.append(label->objectName());
    }
  }
  return hard;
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
