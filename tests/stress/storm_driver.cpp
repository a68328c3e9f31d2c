// SPDX-License-Identifier: GPL-3.0-or-later
// The storm's player: each event is resolved against the windows open at the time and sent
// through Qt's window-system entry points, so that modality, focus and popups apply as they
// do for a real player; then every invariant is checked.
#include "storm_driver.h"

#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "form1.h"
#include "menu_probe.h"
#include "wtesting.h"

namespace fs = std::filesystem;

namespace {

constexpr int kHangSeconds = 60;
// How many characters of a text are typed key by key; longer texts come by pasting.
constexpr int kTypedLength = 40;
// Every this many events each visible window is also painted into a picture.
constexpr std::size_t kRenderEvery = 512;

const char* const kHandOffFile = "z.txt";

void ReportHang(int) {
  static const char message[] = "storm: an event did not return (hang)\n";
  (void)!::write(2, message, sizeof message - 1);
  std::_Exit(3);
}

std::string SortKey(const QWidget* widget) {
  return std::string(widget->metaObject()->className()) + '/' + widget->objectName().toStdString() +
         '/' + widget->windowTitle().toStdString();
}

// The visible top-level windows in an order that does not depend on addresses.
std::vector<QWidget*> VisibleWindows() {
  std::vector<QWidget*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->windowHandle()) windows.push_back(widget);
  }
  std::stable_sort(windows.begin(), windows.end(),
                   [](QWidget* x, QWidget* y) { return SortKey(x) < SortKey(y); });
  return windows;
}

// The windows a player can reach with keys and close boxes: only the modal one while it shows.
std::vector<QWidget*> ReachableWindows() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal->isVisible() && modal->windowHandle()) return {modal};
  return VisibleWindows();
}

template <typename T>
T* Pick(const std::vector<T*>& list, int index) {
  if (list.empty()) return nullptr;
  return list[static_cast<std::size_t>(index) % list.size()];
}

QPoint PointIn(const QWidget* window, int x_per_mille, int y_per_mille) {
  return {window->width() * x_per_mille / 1000, window->height() * y_per_mille / 1000};
}

void ClickAt(QWidget* window, QPoint point, bool twice) {
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
  if (twice && window) {
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
  }
}

// A click on the middle of `widget`, through its window, as the player's mouse does it.
void ClickWidget(QWidget* widget) {
  if (!widget || !widget->isVisible()) return;
  QWidget* window = widget->window();
  if (!window->windowHandle()) return;
  ClickAt(window, widget->mapTo(window, widget->rect().center()), false);
}

void SendText(QWidget* window, const QString& text) {
  for (char32_t code : text.toUcs4()) {
    if (!window) return;
    const QString one = QString::fromUcs4(&code, 1);
    const bool line_end = code == U'\n';
    const auto key = line_end
                         ? Qt::Key_Return
                         : static_cast<Qt::Key>(one.toUpper().toUcs4().value(0, Qt::Key_unknown));
    QTest::sendKeyEvent(QTest::Click, window->windowHandle(), key, line_end ? "\r" : one,
                        Qt::NoModifier);
  }
}

void Activate(QWidget* window) {
  if (QApplication::activeWindow() != window) window->activateWindow();
}

std::optional<std::string> ReadFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsWholeVariant(const std::optional<std::string>& content) {
  return content && content->size() == 1 && (*content)[0] >= '1' && (*content)[0] <= '6';
}

}  // namespace

StormDriver::StormDriver() = default;
StormDriver::~StormDriver() = default;

StormOutcome StormDriver::Run(const StormEvents& events) {
  events_ = &events;
  next_ = 0;
  outcome_ = {};
  directory_ = std::make_unique<wtesting::TemporaryWorkingDirectory>();
  hand_off_seen_.reset();
  rounds_over_ = {};
  last_box_ = nullptr;
  menu_ = std::make_unique<Form1>();
  pump_ = std::make_unique<QTimer>();
  QObject::connect(pump_.get(), &QTimer::timeout, [this] { PumpInsideMessageBox(); });
  pump_->start(0);
  std::signal(SIGALRM, ReportHang);

  ::alarm(kHangSeconds);
  OpenMenu();
  while (next_ < events.size() && outcome_.failure.empty()) RunNext();

  ::alarm(0);
  pump_.reset();
  menu_->Destroy();
  wtesting::FlushDestroyedWindows();
  menu_.reset();
  directory_.reset();
  return outcome_;
}

void StormDriver::RunNext() {
  const std::size_t index = next_++;
  ::alarm(kHangSeconds);
  RunEvent((*events_)[index]);
  wtesting::FlushDestroyedWindows();
  if (!outcome_.failure.empty()) return;
  ++outcome_.events_run;
  CountProgress();
  std::string failure = CheckInvariants();
  if (failure.empty() && index % kRenderEvery == 0) failure = CheckWindows();
  if (failure.empty()) return;
  outcome_.failure = std::move(failure);
  outcome_.failed_at = index;
}

// A message box runs its own loop until it is confirmed; the storm goes on inside it, one
// event per turn, and once the list is done (or has failed) confirms what is still open.
void StormDriver::PumpInsideMessageBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  if (inside_pump_) return;
  if (box != last_box_) ++outcome_.message_boxes;
  last_box_ = box;
  inside_pump_ = true;
  if (events_ && next_ < events_->size() && outcome_.failure.empty()) {
    RunNext();
  } else {
    box->button(QMessageBox::Ok)->click();
  }
  inside_pump_ = false;
}

void StormDriver::RunEvent(const StormEvent& event) {
  switch (event.kind) {
    case StormKind::Click:
      return Click(event, false);
    case StormKind::DoubleClick:
      return Click(event, true);
    case StormKind::MouseMove:
      return MouseMove(event);
    case StormKind::Key:
      return PressKey(event);
    case StormKind::TypeText:
      return TypeText(event);
    case StormKind::Paste:
      return Paste(event);
    case StormKind::MenuButton:
      return PressMenuButton(event);
    case StormKind::CloseBox:
      return CloseWindow(event);
    case StormKind::Tick:
      return TickTimer(event);
    case StormKind::HandOff:
      return ChangeHandOff(event);
    case StormKind::ConfirmMessage:
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ClickWidget(box->button(QMessageBox::Ok));
      }
      return;
    case StormKind::OpenMenu:
      if (!QApplication::activeModalWidget() && !menu_->HasWindow()) OpenMenu();
      return;
    case StormKind::PlayMove:
      return PlayMove(event);
  }
}

void StormDriver::OpenMenu() {
  if (!menu_->Create()) outcome_.failure = "the menu could not be opened";
}

void StormDriver::Click(const StormEvent& event, bool twice) {
  // Any visible window, blocked or not: the window system keeps clicks from blocked ones.
  if (QWidget* window = Pick(VisibleWindows(), event.a)) {
    ClickAt(window, PointIn(window, event.b, event.c), twice);
  }
}

void StormDriver::MouseMove(const StormEvent& event) {
  if (QWidget* window = Pick(VisibleWindows(), event.a)) {
    QTest::mouseMove(window->windowHandle(), PointIn(window, event.b, event.c));
  }
}

void StormDriver::PressKey(const StormEvent& event) {
  QWidget* window = Pick(ReachableWindows(), event.a);
  if (!window) return;
  const StormKey& key = StormKeys()[static_cast<std::size_t>(event.b) % StormKeys().size()];
  Activate(window);
  QTest::sendKeyEvent(QTest::Click, window->windowHandle(), static_cast<Qt::Key>(key.key),
                      QString::fromUtf8(key.text), Qt::KeyboardModifiers(key.modifiers));
}

void StormDriver::TypeText(const StormEvent& event) {
  QWidget* window = Pick(ReachableWindows(), event.a);
  if (!window) return;
  const std::string& text = StormTexts()[static_cast<std::size_t>(event.b) % StormTexts().size()];
  Activate(window);
  SendText(window, QString::fromStdString(text).left(kTypedLength));
}

void StormDriver::Paste(const StormEvent& event) {
  QWidget* window = Pick(ReachableWindows(), event.a);
  if (!window) return;
  const std::string& text = StormTexts()[static_cast<std::size_t>(event.b) % StormTexts().size()];
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  Activate(window);
  QTest::sendKeyEvent(QTest::Click, window->windowHandle(), Qt::Key_V, "\x16", Qt::ControlModifier);
}

void StormDriver::PressMenuButton(const StormEvent& event) {
  if (!menu_->HasWindow()) return;
  const auto entries = ExerciseCatalogue::all_entries();
  const ExerciseEntry& entry = entries[static_cast<std::size_t>(event.a) % entries.size()];
  if (WCommandButton* button = menu_->button(entry.button)) ClickWidget(button->native());
}

void StormDriver::CloseWindow(const StormEvent& event) {
  if (QWidget* window = Pick(ReachableWindows(), event.a)) window->close();
}

void StormDriver::TickTimer(const StormEvent& event) {
  WTimer* timer = Pick(RunningTimers(*menu_), event.a);
  for (int tick = 0; tick < event.b && timer; ++tick) {
    // One of its own ticks may stop the timer, or close the window that owns it.
    const std::vector<WTimer*> running = RunningTimers(*menu_);
    if (std::find(running.begin(), running.end(), timer) == running.end()) return;
    wtesting::Tick(*timer);
  }
}

void StormDriver::ChangeHandOff(const StormEvent& event) {
  const auto& contents = StormHandOffContents();
  const auto& content = contents[static_cast<std::size_t>(event.a) % contents.size()];
  std::error_code ignored;
  fs::remove(kHandOffFile, ignored);
  if (content) std::ofstream(kHandOffFile, std::ios::binary) << *content;
  hand_off_seen_ = content;
}

void StormDriver::PlayMove(const StormEvent& event) {
  if (QApplication::activeModalWidget() || !menu_->HasWindow()) return;
  const PlayerMove move = NextMove(*menu_, event.a, event.b);
  ClickWidget(move.click);
  if (move.entry) {
    QWidget* window = move.entry->window();
    Activate(window);
    move.entry->setFocus();
    SendText(window, QString::fromStdString(move.text) + "\n");
  }
}

void StormDriver::CountProgress() {
  const std::array<bool, 4> over = RoundsOver(*menu_);
  for (std::size_t family = 0; family < over.size(); ++family) {
    if (over[family] && !rounds_over_[family]) ++outcome_.rounds_finished[family];
  }
  rounds_over_ = over;
}

std::string StormDriver::CheckInvariants() {
  if (!menu_->HasWindow() && QApplication::activeModalWidget() == nullptr) {
    // Closing the menu closes everything; nothing of the game may stay on screen.
    for (QWidget* window : VisibleWindows()) {
      if (window->isWindow() && window->objectName().startsWith("Form")) {
        return "window " + SortKey(window) + " still shows after the menu closed";
      }
    }
  }
  if (std::string failure = CheckRules(); !failure.empty()) return failure;
  return CheckHandOff();
}

std::string StormDriver::CheckRules() const {
  return RulesInvariantFailure(*menu_);
}

std::string StormDriver::CheckWindows() {
  int boxes = 0;
  for (QWidget* window : VisibleWindows()) {
    const QPointer<QWidget> alive = window;
    const QPixmap picture = window->grab();
    if (!alive) return "a window went away while it was painted";
    if (picture.size() != window->size()) return "window " + SortKey(window) + " does not paint";
    if (qobject_cast<QMessageBox*>(window)) ++boxes;
  }
  if (boxes > 1) return "more than one message box is open";
  return {};
}

std::string StormDriver::CheckHandOff() {
  const auto content = ReadFile(kHandOffFile);
  if (content != hand_off_seen_) {
    if (!IsWholeVariant(content)) {
      return "the hand-off file holds " + (content ? "\"" + content->substr(0, 16) + "\" (" +
                                                         std::to_string(content->size()) + " bytes)"
                                                   : std::string("nothing: it went"));
    }
    hand_off_seen_ = content;
  }
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    if (entry.path().filename() != kHandOffFile) {
      return "a stray file " + entry.path().filename().string() + " in the working directory";
    }
  }
  return {};
}
