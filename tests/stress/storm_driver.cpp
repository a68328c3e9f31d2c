// SPDX-License-Identifier: GPL-3.0-or-later
// The storm's player: each event is resolved against the windows open at the time and sent
// through Qt's window-system entry points, so that modality, focus and popups apply as they
// do for a real player; then every invariant is checked.
#include "storm_driver.h"

#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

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

// What the signal handlers read, and all they may touch: the event being played, and the
// descriptor a crash notes it in.
std::atomic<std::size_t> event_playing{0};
std::atomic<int> crash_note{-1};
static_assert(std::atomic<std::size_t>::is_always_lock_free);

constexpr std::array kCrashSignals{SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
std::array<struct sigaction, kCrashSignals.size()> earlier_actions{};

void note_event_playing() {
  const int descriptor = crash_note.load();
  if (descriptor < 0) return;
  char line[24];
  char* end = std::to_chars(line, line + sizeof line - 1, event_playing.load()).ptr;
  *end++ = '\n';
  (void)!::write(descriptor, line, static_cast<std::size_t>(end - line));
}

void report_hang(int) {
  note_event_playing();
  static const char message[] = "storm: an event did not return (hang)\n";
  (void)!::write(2, message, sizeof message - 1);
  std::_Exit(3);
}

// Notes the event, then gives the signal back to the handler there before (the default, or a
// sanitizer's report): abort() raises again, and a fault comes again as its instruction reruns.
void note_crash(int signal) {
  note_event_playing();
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    if (kCrashSignals[i] == signal) ::sigaction(signal, &earlier_actions[i], nullptr);
  }
}

void catch_crashes() {
  struct sigaction action {};
  action.sa_handler = note_crash;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    ::sigaction(kCrashSignals[i], &action, &earlier_actions[i]);
  }
}

void release_crashes() {
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    ::sigaction(kCrashSignals[i], &earlier_actions[i], nullptr);
  }
}

std::string sort_key(const QWidget* widget) {
  return std::string(widget->metaObject()->className()) + '/' + widget->objectName().toStdString() +
         '/' + widget->windowTitle().toStdString();
}

// The visible top-level windows in an order that does not depend on addresses.
std::vector<QWidget*> visible_windows() {
  std::vector<QWidget*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->windowHandle()) windows.push_back(widget);
  }
  std::stable_sort(windows.begin(), windows.end(),
                   [](QWidget* x, QWidget* y) { return sort_key(x) < sort_key(y); });
  return windows;
}

// The windows a player can reach with keys and close boxes: only the modal one while it shows.
std::vector<QWidget*> reachable_windows() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal->isVisible() && modal->windowHandle()) return {modal};
  return visible_windows();
}

template <typename T>
T* pick(const std::vector<T*>& list, int index) {
  if (list.empty()) return nullptr;
  return list[static_cast<std::size_t>(index) % list.size()];
}

QPoint point_in(const QWidget* window, int x_per_mille, int y_per_mille) {
  return {window->width() * x_per_mille / 1000, window->height() * y_per_mille / 1000};
}

// The window-system window of `window` while it still shows; none once it was closed or deleted.
// Asked right before each single event, since the event before may have closed the window.
QWindow* live_handle(const QPointer<QWidget>& window) {
  if (!window || !window->isVisible()) return nullptr;
  return window->windowHandle();
}

// One event of the left button (or a move of the pointer) at `point` of `window`, at the storm
// mouse's present moment; false, and nothing sent, where the window has gone.
bool send_mouse(const QPointer<QWidget>& window, QEvent::Type type, QPoint point) {
  QWindow* handle = live_handle(window);
  if (!handle) return false;
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::MouseButtons();
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  qt_handleMouseEvent(handle, point, handle->mapToGlobal(point), held, button, type, Qt::NoModifier,
                      QTest::lastMouseTimestamp);
  return true;
}

// `times` clicks of the left button at `point` of `window`, all at one moment so that a second
// one reads as a double click; the next gesture comes later than a double click's interval.
// Stops where an event has closed the window.
void click_at(const QPointer<QWidget>& window, QPoint point, int times) {
  QTest::lastMouseTimestamp += 1;
  for (int click = 0; click < times; ++click) {
    if (!send_mouse(window, QEvent::MouseButtonPress, point)) break;
    if (!send_mouse(window, QEvent::MouseButtonRelease, point)) break;
  }
  QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
  QCoreApplication::processEvents();
}

// The pointer moved to `point` of `window`, where the window still shows.
void move_to(const QPointer<QWidget>& window, QPoint point) {
  QTest::lastMouseTimestamp += 1;
  if (send_mouse(window, QEvent::MouseMove, point)) QCoreApplication::processEvents();
}

// A click on the middle of `widget`, through its window, as the player's mouse does it.
void click_widget(QWidget* widget) {
  if (!widget || !widget->isVisible()) return;
  QWidget* window = widget->window();
  click_at(window, widget->mapTo(window, widget->rect().center()), 1);
}

// The modifier keys in the order a hand presses them; they come up in the reverse order.
// clang-format off
constexpr std::array<std::pair<Qt::KeyboardModifier, Qt::Key>, 4> kModifierKeys{{
    {Qt::ShiftModifier,   Qt::Key_Shift},
    {Qt::ControlModifier, Qt::Key_Control},
    {Qt::AltModifier,     Qt::Key_Alt},
    {Qt::MetaModifier,    Qt::Key_Meta},
}};
// clang-format on

// One key event into `window`; false, and nothing sent, where the window has gone.
bool send_key(const QPointer<QWidget>& window, QEvent::Type type, int key,
              Qt::KeyboardModifiers modifiers, const QString& text = {}) {
  QWindow* handle = live_handle(window);
  if (!handle) return false;
  qt_handleKeyEvent(handle, type, key, modifiers, text);
  QCoreApplication::processEvents();
  return true;
}

// `key` pressed and released in `window` with its modifier keys held around it; stops where an
// event (a Return on a focused button, Alt+F4) has closed the window.
bool strike_key(const QPointer<QWidget>& window, int key, const QString& text,
                Qt::KeyboardModifiers modifiers) {
  Qt::KeyboardModifiers held;
  for (const auto& [modifier, modifier_key] : kModifierKeys) {
    if (!modifiers.testFlag(modifier)) continue;
    if (!send_key(window, QEvent::KeyPress, modifier_key, held)) return false;
    held |= modifier;
  }
  if (!send_key(window, QEvent::KeyPress, key, modifiers, text)) return false;
  if (!send_key(window, QEvent::KeyRelease, key, modifiers, text)) return false;
  for (auto it = kModifierKeys.rbegin(); it != kModifierKeys.rend(); ++it) {
    if (!modifiers.testFlag(it->first)) continue;
    if (!send_key(window, QEvent::KeyRelease, it->second, held)) return false;
    held &= ~Qt::KeyboardModifiers(it->first);
  }
  return true;
}

// `text` typed key by key into `window`, a line end as Return.
void send_text(QWidget* window, const QString& text) {
  const QPointer<QWidget> target = window;
  for (char32_t code : text.toUcs4()) {
    const QString one = QString::fromUcs4(&code, 1);
    const bool line_end = code == U'\n';
    const int key = line_end ? int{Qt::Key_Return}
                             : static_cast<int>(one.toUpper().toUcs4().value(0, Qt::Key_unknown));
    if (!strike_key(target, key, line_end ? "\r" : one, Qt::NoModifier)) return;
  }
}

void activate(QWidget* window) {
  if (QApplication::activeWindow() != window) window->activateWindow();
}

std::optional<std::string> read_file(const char* name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool is_whole_variant(const std::optional<std::string>& content) {
  return content && content->size() == 1 && (*content)[0] >= '1' && (*content)[0] <= '6';
}

}  // namespace

StormDriver::StormDriver() = default;
StormDriver::~StormDriver() = default;

StormOutcome StormDriver::run(const StormEvents& events) {
  events_ = &events;
  next_ = 0;
  outcome_ = {};
  directory_ = std::make_unique<wtesting::TemporaryWorkingDirectory>();
  hand_off_seen_.reset();
  rounds_over_ = {};
  last_box_ = nullptr;
  menu_ = std::make_unique<Form1>();
  pump_ = std::make_unique<QTimer>();
  QObject::connect(pump_.get(), &QTimer::timeout, [this] { pump_inside_modal_dialog(); });
  pump_->start(0);
  std::signal(SIGALRM, report_hang);
  event_playing = 0;
  crash_note = crash_note_;
  if (crash_note_ >= 0) catch_crashes();

  ::alarm(kHangSeconds);
  open_menu();
  while (next_ < events.size() && outcome_.failure.empty()) run_next();
  if (outcome_.failure.empty()) wait_for_reads();

  event_playing = events.size();
  ::alarm(0);
  pump_.reset();
  menu_->destroy();
  wtesting::flush_destroyed_windows();
  menu_.reset();
  directory_.reset();
  if (crash_note_ >= 0) release_crashes();
  crash_note = -1;
  return outcome_;
}

// The progress window and its players' dialog read the record off the GUI thread: an answer
// still due when the list ends (the round count the removal question waits for) arrives before
// the storm ends, as it would for a player who waits a moment; what it opens is answered as
// above.
void StormDriver::wait_for_reads() {
  const auto reading = [this] {
    return menu_->progress_form_ && menu_->progress_form_->is_reading();
  };
  if (!QTest::qWaitFor([&] { return !reading(); }, kHangSeconds * 1000)) {
    outcome_.failure = "the record's reads never ended";
    outcome_.failed_at = events_->size();
  }
}

void StormDriver::note_crashes_in(int descriptor) {
  crash_note_ = descriptor;
}

void StormDriver::run_next() {
  const std::size_t index = next_++;
  event_playing = index;
  ::alarm(kHangSeconds);
  run_event((*events_)[index]);
  wtesting::flush_destroyed_windows();
  if (!outcome_.failure.empty()) return;
  ++outcome_.events_run;
  count_progress();
  std::string failure = check_invariants();
  if (failure.empty() && index % kRenderEvery == 0) failure = check_windows();
  if (failure.empty()) return;
  outcome_.failure = std::move(failure);
  outcome_.failed_at = index;
}

// A message box runs its own loop until it is answered; the storm goes on inside it, one
// event per turn, and once the list is done (or has failed) answers what is still open: OK, or
// where there is none (a question) the way Escape does. Any other modal dialog (the progress
// window's save dialog) is cancelled at once: it shows the file system, not the game, and the
// storm must write no file where such a dialog points.
void StormDriver::pump_inside_modal_dialog() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible() || inside_pump_) return;
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (!box) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      ++outcome_.dialogs_cancelled;
      dialog->reject();
    }
    return;
  }
  if (box != last_box_) ++outcome_.message_boxes;
  last_box_ = box;
  inside_pump_ = true;
  if (events_ && next_ < events_->size() && outcome_.failure.empty()) {
    run_next();
  } else if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
    ok->click();
  } else {
    box->reject();
  }
  inside_pump_ = false;
}

void StormDriver::run_event(const StormEvent& event) {
  switch (event.kind) {
    case StormKind::click:
      return click(event, false);
    case StormKind::double_click:
      return click(event, true);
    case StormKind::mouse_move:
      return mouse_move(event);
    case StormKind::key:
      return press_key(event);
    case StormKind::type_text:
      return type_text(event);
    case StormKind::paste:
      return paste(event);
    case StormKind::menu_button:
      return press_menu_button(event);
    case StormKind::close_box:
      return close_window(event);
    case StormKind::tick:
      return tick_timer(event);
    case StormKind::hand_off:
      return change_hand_off(event);
    case StormKind::confirm_message:
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        click_widget(box->button(QMessageBox::Ok));
      }
      return;
    case StormKind::open_menu:
      if (!QApplication::activeModalWidget() && !menu_->has_window()) open_menu();
      return;
    case StormKind::play_move:
      return play_move(event);
  }
}

void StormDriver::open_menu() {
  if (!menu_->create()) outcome_.failure = "the menu could not be opened";
}

void StormDriver::click(const StormEvent& event, bool twice) {
  // Any visible window, blocked or not: the window system keeps clicks from blocked ones.
  if (QWidget* window = pick(visible_windows(), event.a)) {
    // A double click comes after a click of its own on the same spot.
    const QPoint point = point_in(window, event.b, event.c);
    const QPointer<QWidget> target = window;
    click_at(target, point, 1);
    if (twice) click_at(target, point, 2);
  }
}

void StormDriver::mouse_move(const StormEvent& event) {
  if (QWidget* window = pick(visible_windows(), event.a)) {
    move_to(window, point_in(window, event.b, event.c));
  }
}

void StormDriver::press_key(const StormEvent& event) {
  QWidget* window = pick(reachable_windows(), event.a);
  if (!window) return;
  const StormKey& key = storm_keys()[static_cast<std::size_t>(event.b) % storm_keys().size()];
  activate(window);
  strike_key(window, key.key, QString::fromUtf8(key.text), Qt::KeyboardModifiers(key.modifiers));
}

void StormDriver::type_text(const StormEvent& event) {
  QWidget* window = pick(reachable_windows(), event.a);
  if (!window) return;
  const std::string& text = storm_texts()[static_cast<std::size_t>(event.b) % storm_texts().size()];
  activate(window);
  send_text(window, QString::fromStdString(text).left(kTypedLength));
}

void StormDriver::paste(const StormEvent& event) {
  QWidget* window = pick(reachable_windows(), event.a);
  if (!window) return;
  const std::string& text = storm_texts()[static_cast<std::size_t>(event.b) % storm_texts().size()];
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  activate(window);
  strike_key(window, Qt::Key_V, "\x16", Qt::ControlModifier);
}

void StormDriver::press_menu_button(const StormEvent& event) {
  if (!menu_->has_window()) return;
  const auto entries = ExerciseCatalogue::all_entries();
  const ExerciseEntry& entry = entries[static_cast<std::size_t>(event.a) % entries.size()];
  if (WCommandButton* button = menu_->button(entry.button)) click_widget(button->native());
}

void StormDriver::close_window(const StormEvent& event) {
  if (QWidget* window = pick(reachable_windows(), event.a)) window->close();
}

void StormDriver::tick_timer(const StormEvent& event) {
  WTimer* timer = pick(running_timers(*menu_), event.a);
  for (int tick = 0; tick < event.b && timer; ++tick) {
    // One of its own ticks may stop the timer, or close the window that owns it.
    const std::vector<WTimer*> running = running_timers(*menu_);
    if (std::find(running.begin(), running.end(), timer) == running.end()) return;
    wtesting::tick(*timer);
  }
}

void StormDriver::change_hand_off(const StormEvent& event) {
  const auto& contents = storm_hand_off_contents();
  const auto& content = contents[static_cast<std::size_t>(event.a) % contents.size()];
  std::error_code ignored;
  fs::remove(kHandOffFile, ignored);
  if (content) std::ofstream(kHandOffFile, std::ios::binary) << *content;
  hand_off_seen_ = content;
}

void StormDriver::play_move(const StormEvent& event) {
  if (QApplication::activeModalWidget() || !menu_->has_window()) return;
  const PlayerMove move = next_move(*menu_, event.a, event.b);
  click_widget(move.click);
  if (move.entry) {
    QWidget* window = move.entry->window();
    activate(window);
    move.entry->setFocus();
    send_text(window, QString::fromStdString(move.text) + "\n");
  }
}

void StormDriver::count_progress() {
  const std::array<bool, 4> over = rounds_over(*menu_);
  for (std::size_t family = 0; family < over.size(); ++family) {
    if (over[family] && !rounds_over_[family]) ++outcome_.rounds_finished[family];
  }
  rounds_over_ = over;
}

std::string StormDriver::check_invariants() {
  if (!menu_->has_window() && QApplication::activeModalWidget() == nullptr) {
    // Closing the menu closes everything; nothing of the game may stay on screen.
    for (QWidget* window : visible_windows()) {
      if (window->isWindow() && window->objectName().startsWith("Form")) {
        return "window " + sort_key(window) + " still shows after the menu closed";
      }
    }
  }
  if (std::string failure = check_rules(); !failure.empty()) return failure;
  return check_hand_off();
}

std::string StormDriver::check_rules() const {
  return rules_invariant_failure(*menu_);
}

std::string StormDriver::check_windows() {
  int boxes = 0;
  for (QWidget* window : visible_windows()) {
    const QPointer<QWidget> alive = window;
    const QPixmap picture = window->grab();
    if (!alive) return "a window went away while it was painted";
    if (picture.size() != window->size()) return "window " + sort_key(window) + " does not paint";
    if (qobject_cast<QMessageBox*>(window)) ++boxes;
  }
  if (boxes > 1) return "more than one message box is open";
  return {};
}

std::string StormDriver::check_hand_off() {
  const auto content = read_file(kHandOffFile);
  if (content != hand_off_seen_) {
    if (!is_whole_variant(content)) {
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
