// SPDX-License-Identifier: GPL-3.0-or-later
// Test support: timers and the clock moved by the test, message boxes, questions and file
// dialogs answered, windows flushed, and what screen readers and eyes find.
#include "wtesting.h"

#include <QAccessibleInterface>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

#include "template_widgets.h"
#include "wform.h"
#include "wtimer.h"
#include "wzoom.h"

// The one way into the timers' test switch.
struct WTimerTestAccess {
  // Both members are static in WTimer, so the switch and the clock shift apply to every timer at
  // once, including timers made later, and they last until a test changes them again.
  static void fire_ticks_from_tests(bool from_tests) { WTimer::ticks_fired_by_tests_ = from_tests; }
  // The test clock only moves forward. Each call adds to it, so two calls of 500 ms leave it 1000
  // ms ahead, and nothing here sets it back.
  static void advance_test_clock(long long ms) { WTimer::test_clock_ms_ += ms; }
};

namespace wtesting {

void use_manual_timers(bool manual) {
  WTimerTestAccess::fire_ticks_from_tests(manual);
}

bool tick(WTimer& timer) {
  // A stopped timer is left alone, so a test can check that stopping really ends its ticks.
  if (!timer.is_running()) return false;
  // Fires the timer's event directly rather than through a Qt timer, so the tick happens even
  // while manual timers keep the timer from ticking by itself.
  timer.TimerEvent.fire();
  return true;
}

void advance_clock(std::chrono::milliseconds time) {
  WTimerTestAccess::advance_test_clock(time.count());
}

void flush_destroyed_windows() {
  // Sends only DeferredDelete events, for all receivers (nullptr), so objects given to deleteLater
  // go now. Other posted events stay queued, and the event loop itself is not run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Looks at every turn of the event loop until a modal window of type Dialog shows, then calls
// `answer` with it: the dialog's own loop keeps turning while it waits for the player.
template <typename Dialog>
static void when_next_modal_shows(std::function<void(Dialog*)> answer) {
  // Parented to the application so the poll lives on after the calling test code returns. An
  // interval of 0 fires it on every turn of the event loop, including the nested loop a modal
  // dialog runs while it waits.
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    // A turn with no modal widget, a modal of another type or a dialog not yet shown is skipped,
    // and polling goes on.
    if (!dialog || !dialog->isVisible()) return;
    // Stopping before answering means each poll answers at most one dialog, even if `answer` opens
    // another modal. deleteLater is used because this lambda runs inside the timer's own timeout
    // signal.
    poll->stop();
    poll->deleteLater();
    answer(dialog);
  });
  poll->start(0);
}

void confirm_next_message(std::function<void(const WString&, const WString&)> inspect) {
  when_next_modal_shows<QMessageBox>([inspect = std::move(inspect)](QMessageBox* box) {
    if (inspect) {
      // Caption and text are read while the box is still open, before the click closes it.
      inspect(WString(box->windowTitle().toStdString()), WString(box->text().toStdString()));
    }
    // Always clicks the box's Ok button, so the message box is expected to offer one.
    box->button(QMessageBox::Ok)->click();
  });
}

void answer_next_question(bool yes, std::function<void(const WString&)> inspect) {
  when_next_modal_shows<QMessageBox>([yes, inspect = std::move(inspect)](QMessageBox* box) {
    if (inspect) inspect(WString(box->text().toStdString()));
    // The answer is chosen by standard button, so the question is expected to offer both Yes and
    // No.
    box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
  });
}

void answer_next_secret(std::optional<std::string> secret, bool* was_masked) {
  when_next_modal_shows<QInputDialog>(
      [secret = std::move(secret), was_masked](QInputDialog* dialog) {
        // Read from the dialog's echo mode before anything is typed. Only Password counts as
        // masked, so every other echo mode reports false.
        if (was_masked) *was_masked = dialog->textEchoMode() == QLineEdit::Password;
        // No secret cancels the dialog, as the player's Cancel would.
        if (!secret) return dialog->reject();
        dialog->setTextValue(QString::fromStdString(*secret));
        dialog->accept();
      });
}

void answer_next_secrets(std::vector<std::optional<std::string>> secrets) {
  if (secrets.empty()) return;
  // mutable because the lambda takes the first answer out of its own captured list.
  when_next_modal_shows<QInputDialog>([secrets = std::move(secrets)](QInputDialog* dialog) mutable {
    const std::optional<std::string> secret = secrets.front();
    secrets.erase(secrets.begin());
    // The next is asked for once this one is answered.
    answer_next_secrets(std::move(secrets));
    if (!secret) return dialog->reject();
    dialog->setTextValue(QString::fromStdString(*secret));
    dialog->accept();
  });
}

void answer_next_file_dialog(std::optional<std::filesystem::path> file) {
  when_next_modal_shows<QFileDialog>([file = std::move(file)](QFileDialog* dialog) {
    // No file cancels the dialog instead of choosing one.
    if (!file) return dialog->reject();
    dialog->selectFile(QString::fromStdString(file->string()));
    // As the player's Return in the file name field: the dialog takes the name and closes.
    QMetaObject::invokeMethod(dialog, "accept");
  });
}

QString accessible_name(QWidget* widget) {
  // A widget without an accessibility interface gives an empty name rather than a null
  // dereference.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->text(QAccessible::Name) : QString();
}

QAccessible::Role accessible_role(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->role() : QAccessible::NoRole;
}

QString accessible_label(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  if (!face) return QString();
  // Only the first label relation with an interface is reported, so a control labelled by several
  // shows just one label.
  for (const auto& [label, relation] : face->relations(QAccessible::Label)) {
    if (label) return label->text(QAccessible::Name);
  }
  return QString();
}

QStringList accessible_reading_order(QWidget* window) {
  QStringList order;
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
  // Only the window's direct accessible children are listed. A child with no object name adds an
  // empty entry.
  for (int i = 0; face && i < face->childCount(); ++i) {
    if (QAccessibleInterface* child = face->child(i)) order.append(child->object()->objectName());
  }
  return order;
}

// An empty label, as a time count before its first tick, says nothing and needs no name.
static bool shows_nothing(const QWidget* control) {
  const auto* label = qobject_cast<const QLabel*>(control);
  // A label that shows only a picture still counts as showing something.
  return label && label->text().isEmpty() && label->pixmap().isNull();
}

QStringList shown_controls_without_accessible_name(QWidget* window) {
  QStringList nameless;
  for (QWidget* control : template_controls_of(window)) {
    // Hidden controls are skipped. A name of only spaces counts as none, since trimmed() leaves it
    // empty.
    if (!control->isVisible() || shows_nothing(control)) continue;
    if (accessible_name(control).trimmed().isEmpty()) nameless.append(control->objectName());
  }
  return nameless;
}

static double relative_luminance(const QColor& colour) {
  const auto linear = [](double channel) {
    // Channels run from 0 to 1. At or below 0.04045 they are scaled linearly, above it raised to
    // the power 2.4, as the sRGB transfer curve does.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

double contrast_ratio(const QColor& a, const QColor& b) {
  const double first = relative_luminance(a);
  const double second = relative_luminance(b);
  // Argument order does not matter, because the lighter luminance always goes on top. Example:
  // white (1.0) against black (0.0) gives 1.05 / 0.05 = 21, and two equal colours give 1.
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The colour most pixels of `image` have.
static QColor most_common_colour(const QImage& image) {
  // Counts by exact QRgb, alpha included, so shades that differ by one step are counted apart.
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  }
  // On a tie max_element keeps the first entry, which is the lowest QRgb in map order. An empty
  // image gives an invalid QColor.
  const auto most =
      std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; });
  return most == counts.end() ? QColor() : QColor(most->first);
}

static bool has_pixel_of(const QImage& image, const QColor& colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // rgb() makes alpha opaque, so only red, green and blue must match exactly.
      if (image.pixelColor(x, y).rgb() == colour.rgb()) return true;
    }
  }
  return false;
}

QStringList labels_hard_to_read(QWidget* window, double least_contrast) {
  // The window is grabbed once and each label's area cut from that image, so whatever is drawn
  // over a label counts as well.
  const QImage drawn = window->grab().toImage();
  QStringList hard;
  for (QWidget* control : template_controls_of(window)) {
    auto* label = qobject_cast<QLabel*>(control);
    if (!label || !label->isVisible() || label->text().isEmpty()) continue;
    const QImage area = drawn.copy(QRect(label->mapTo(window, QPoint(0, 0)), label->size()));
    const QColor text = label->palette().color(label->foregroundRole());
    // The most frequent colour in the label's rectangle stands for its background. The second test
    // lists a label even when the contrast is high if its palette text colour appears in none of
    // its pixels.
    if (contrast_ratio(text, most_common_colour(area)) < least_contrast ||
        !has_pixel_of(area, text)) {
      hard.append(label->objectName());
    }
  }
  return hard;
}

bool wholly_in_sight(QWidget* control) {
  QWidget* window = control->window();
  const QRect on_screen(control->mapToGlobal(QPoint(0, 0)), control->size());
  const QScreen* screen = window->screen();
  // Four checks in turn, and any failure returns false: inside the screen's available area, inside
  // the window, not clipped by an ancestor (visibleRegion bounds equal to rect), and not covered
  // at five sample points.
  if (!screen || !screen->availableGeometry().contains(on_screen)) return false;
  if (!window->rect().contains(QRect(control->mapTo(window, QPoint(0, 0)), control->size())))
    return false;
  if (control->visibleRegion().boundingRect() != control->rect()) return false;
  // Its middle and a point inside each corner show the control itself.
  const QRect inside = control->rect().adjusted(2, 2, -2, -2);
  for (const QPoint point : {inside.center(), inside.topLeft(), inside.topRight(),
                             inside.bottomLeft(), inside.bottomRight()}) {
    QWidget* shown = window->childAt(control->mapTo(window, point));
    // A child of the control found at the point still counts as the control itself.
    if (shown != control && !control->isAncestorOf(shown)) return false;
  }
  return true;
}

std::vector<int> zoom_steps_hiding(WForm& form, QWidget* control) {
  std::vector<int> hiding;
  for (int percent : WZoom::kSteps) {
    WZoom::set_percent(percent);
    // Recentred at each step, so the check sees the placement the form gives the window at that
    // size.
    form.center_window();
    // Lets the event loop carry out the resize and move before the checks read positions.
    QTest::qWait(1);
    if (!wholly_in_sight(control)) hiding.push_back(percent);
  }
  // Resets the zoom once after the loop, so it is not left at the last step of kSteps.
  WZoom::reset();
  return hiding;
}

TemporaryWorkingDirectory::TemporaryWorkingDirectory()
    : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "denkfalke-XXXXXX").string();
  // mkdtemp replaces the trailing six X in place, which is why the pattern is a mutable
  // std::string.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
  directory_ = pattern;
  // Changes the working directory of the whole test process, not just of this object.
  std::filesystem::current_path(directory_);
}

TemporaryWorkingDirectory::~TemporaryWorkingDirectory() {
  std::error_code ignored;
  // The error_code overloads keep the destructor from throwing. Going back to the previous
  // directory first means the directory removed is no longer the current one.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(directory_, ignored);
}

}  // namespace wtesting
