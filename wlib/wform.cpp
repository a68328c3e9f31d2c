// SPDX-License-Identifier: GPL-3.0-or-later
// Windows built from dialog templates, on Qt widgets.
#include "wform.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "accessibility.h"
#include "layout_window.h"
#include "pressable_controls.h"
#include "qt_bridge.h"
#include "template_widgets.h"
#include "wapplication.h"
#include "window_manager.h"
#include "window_placement.h"
#include "wzoom.h"
#include "zoom_layout.h"

// Lets the window widget reach the form's close handling.
struct WFormAccess {
  static void request_close(WForm& form) {
    // The close handler may delete the form itself, the menu's when it ends the program.
    const WLifeWatch alive = form.watch();
    if (!form.CloseEvent.fire() && alive.is_alive()) form.destroy();
  }
  static bool has_owner(const WForm& form);
};

namespace {

// The top-level widget of a form. It only forwards; the form object decides.
class FormWindow final : public QWidget {
 public:
  // A window with an owner is a dialog of it, which the window manager keeps in front of the
  // owner, hides while the owner is minimised and closes with it; it keeps the owner's
  // buttons, and sizing border, of a main window.
  FormWindow(WForm* form, QWidget* owner) : QWidget(owner), form_(form) {
    setWindowFlags((owner ? Qt::Dialog : Qt::Window) | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setMouseTracking(true);
    add_shortcut(QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close_owned_window(); });
    add_shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), [] { close_main_window(); });
    // Ctrl with plus (or "=", plus's key on many keyboards) or minus, on the main keys or the
    // keypad.
    const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
    for (const QKeyCombination keys : {QKeyCombination(Qt::ControlModifier, Qt::Key_Plus),
                                       QKeyCombination(Qt::ControlModifier, Qt::Key_Equal),
                                       QKeyCombination(keypad, Qt::Key_Plus)}) {
      add_shortcut(QKeySequence(keys), [] { WZoom::zoom_in(); });
    }
    for (const QKeyCombination keys : {QKeyCombination(Qt::ControlModifier, Qt::Key_Minus),
                                       QKeyCombination(keypad, Qt::Key_Minus)}) {
      add_shortcut(QKeySequence(keys), [] { WZoom::zoom_out(); });
    }
    add_shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [] { WZoom::reset(); });
    add_shortcut(QKeySequence(Qt::Key_F1), [] {
      if (WExeApplication* application = WExeApplication::instance()) application->HelpEvent.fire();
    });
  }

  // The form lets go of its window: from now on events reach nobody.
  void detach() { form_ = nullptr; }

  bool has_drawn() const { return first_frame_drawn_; }
  // Ends `loop` once the window has drawn its first frame.
  void end_at_first_frame(QEventLoop* loop) { first_frame_loop_ = loop; }

  // Escape closes the window as its close box does: a window of reading, where no round can be
  // lost by it.
  void close_on_escape() {
    add_shortcut(QKeySequence(Qt::Key_Escape), [this] {
      if (form_) WFormAccess::request_close(*form_);
    });
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    if (std::exchange(first_frame_drawn_, true)) return;
    if (first_frame_loop_) first_frame_loop_->quit();
    // Once the frame is on the screen, not inside its drawing.
    QTimer::singleShot(0, this, [this] {
      if (form_) form_->FirstFrameEvent.fire();
    });
  }

  void closeEvent(QCloseEvent* event) override {
    // The form's close handler decides; by default it destroys the window.
    event->ignore();
    if (form_) WFormAccess::request_close(*form_);
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!form_) return;
    // Nothing touches this widget after firing: a handler may delete the form.
    const QPoint at = to_layout(event->position().toPoint());
    form_->MouseMoveEvent.fire(WMouseEvent{at.x(), at.y()});
  }

 private:
  void add_shortcut(const QKeySequence& keys, std::function<void()> action) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, std::move(action));
  }

  // Ctrl+W closes a window as its close box does; the main window, whose closing ends the
  // program, is left to Ctrl+Q.
  void close_owned_window() {
    if (form_ && WFormAccess::has_owner(*form_)) WFormAccess::request_close(*form_);
  }

  // Ctrl+Q ends the program from any of its windows, as closing the main window does.
  static void close_main_window() {
    WExeApplication* application = WExeApplication::instance();
    if (application && application->main_form())
      WFormAccess::request_close(*application->main_form());
  }

  WForm* form_;
  bool first_frame_drawn_ = false;
  QPointer<QEventLoop> first_frame_loop_;
};

}  // namespace

struct WForm::Impl {
  QPointer<FormWindow> window;
  WForm* owner = nullptr;
  std::vector<WForm*> owned;
  std::map<int, QPointer<QWidget>> controls;
  WString name;
  WString caption;       // the template's
  WString title;         // set by set_title; empty: none
  WString title_ending;  // set by set_title_ending
  WString last_error;
  std::optional<WString> creation_failure;
  bool has_fore_color = false;  // the program has given the window a text colour
  WLifetime lifetime;

  void forget_owner(WForm* self) {
    if (!owner) return;
    std::erase(owner->impl_->owned, self);
    owner = nullptr;
  }
};

bool WFormAccess::has_owner(const WForm& form) {
  return form.impl_->owner != nullptr;
}

namespace {

// Hides a window that its form no longer has and removes it once the current event is
// handled: the form may let go of it inside one of the window's own events. Its timers
// stop at once, so no tick of a gone window can arrive.
void let_go_of(FormWindow* window) {
  window->detach();
  for (QTimer* timer : window->findChildren<QTimer*>()) timer->stop();
  window->hide();
  window->deleteLater();
}

}  // namespace

WForm::WForm() : impl_(std::make_unique<Impl>()) {}

WForm::~WForm() {
  impl_->forget_owner(this);
  // Owned windows are children of this window and go with it.
  for (WForm* owned : impl_->owned) owned->impl_->owner = nullptr;
  if (impl_->window) let_go_of(impl_->window);
}

WLifeWatch WForm::watch() const {
  return impl_->lifetime.watch();
}

bool WForm::create(const WDialogTemplate& dialog, WForm* owner) {
  QWidget* window = begin_window(dialog.caption, dialog.font, dialog.width, dialog.height, owner);
  if (!window) return false;
  for (const WTemplateControl& control : dialog.controls) {
    impl_->controls[control.id] = build_template_control(control, window);
  }
  return finish_creation(owner);
}

bool WForm::create(const WLayoutTemplate& layout, WForm* owner) {
  QWidget* window = begin_window(layout.caption, layout.font, layout.width, layout.height, owner);
  if (!window) return false;
  build_layout_window(layout, window, impl_->controls);
  static_cast<FormWindow*>(window)->close_on_escape();
  if (layout.blocks_owner) window->setWindowModality(Qt::WindowModal);
  return finish_creation(owner);
}

QWidget* WForm::begin_window(std::string_view caption, std::string_view font, int width, int height,
                             WForm* owner) {
  if (has_window()) {
    impl_->last_error = "The window has already been created.";
    return nullptr;
  }
  auto* window = new FormWindow(this, owner ? owner->native() : nullptr);
  describe_controls_of(window);
  impl_->caption = WString(caption);
  impl_->title = WString();
  impl_->has_fore_color = false;
  window->setObjectName(to_qstring(impl_->name));
  set_layout_font(window, to_qfont(WFont(font)));
  set_layout_window(window,
                    QSize(dialog_units_to_pixels_x(width), dialog_units_to_pixels_y(height)));
  impl_->controls.clear();
  impl_->window = window;
  show_title();
  return window;
}

bool WForm::finish_creation(WForm* owner) {
  impl_->owner = owner;
  if (owner) owner->impl_->owned.push_back(this);
  impl_->last_error = WString();
  impl_->creation_failure.reset();
  // A creation handler may delete this form, for example while it shows a message box.
  const WLifeWatch alive = watch();
  CreateEvent.fire();
  if (!alive.is_alive() || !impl_->creation_failure) return true;
  const WString reason = *impl_->creation_failure;
  destroy();
  impl_->last_error = reason;
  return false;
}

void WForm::fail_creation(const WString& reason) {
  impl_->creation_failure = reason;
  qCritical("%s", reason.c_str());
}

bool WForm::destroy() {
  if (!impl_->window) return false;
  // A handler of this destruction may delete this form object.
  const WLifeWatch alive = watch();
  // Owned windows go first, each with its own tear-down, which may delete other forms.
  std::vector<std::pair<WForm*, WLifeWatch>> owned;
  for (WForm* form : impl_->owned) owned.emplace_back(form, form->watch());
  for (auto& [form, form_alive] : owned) {
    if (form_alive.is_alive()) form->destroy();
    if (!alive.is_alive()) return true;
  }
  DestroyEvent.fire();
  // A deleted form has let go of its window already.
  if (!alive.is_alive()) return true;
  FormWindow* window = impl_->window;
  WForm* owner = impl_->owner;
  impl_->window = nullptr;
  impl_->controls.clear();
  impl_->forget_owner(this);
  if (window) let_go_of(window);
  // A window manager hands the keyboard focus on to the owner; without one, the owner takes it.
  if (owner && owner->has_window() && !window_manager_runs()) owner->native()->activateWindow();
  return true;
}

bool WForm::close_window() {
  WExeApplication* application = WExeApplication::instance();
  if (destroy() && application && application->main_form() == this) application->post_quit(0);
  return true;
}

bool WForm::has_window() const {
  return !impl_->window.isNull();
}
const WString& WForm::last_error() const {
  return impl_->last_error;
}

void WForm::center_window() {
  QWidget* window = impl_->window;
  if (!window || window->isMaximized() || window->isMinimized()) return;
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect work_area = screen->availableGeometry();
  QRect over = work_area;
  if (impl_->owner && impl_->owner->native()) {
    QWidget* owner = impl_->owner->native();
    over = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
  }
  const QSize frame_size = window->size().grownBy(expected_frame_margins(window));
  // A window's position is that of its frame.
  window->move(centered_frame_top_left(over, frame_size, work_area));
}

void WForm::fit_to_rows() {
  QWidget* window = impl_->window;
  if (!window || !window->layout()) return;
  // Measured as drawn: the style gives each control its look before the window is first shown.
  window->ensurePolished();
  ask_rows_for_room(window);
  set_layout_window(window, layout_window_size(window));
  center_window();
}

void WForm::show_maximized() {
  QWidget* window = impl_->window;
  if (!window) return;
  // Without a window manager nobody maximises it: it takes the available area itself.
  if (!window_manager_runs()) {
    if (const QScreen* screen = window->screen()) window->setGeometry(screen->availableGeometry());
  }
  window->showMaximized();
}

void WForm::wait_for_first_frame() {
  // A window the window manager never shows is not waited for longer than this.
  constexpr int kLongestWaitMs = 500;
  FormWindow* window = impl_->window;
  if (!window || !window->isVisible() || window->has_drawn()) return;
  QEventLoop loop;
  window->end_at_first_frame(&loop);
  // A timer of the wait's own, gone with it: a single shot would stay behind for its time.
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(kLongestWaitMs);
  // The window lets go of the loop when it ends: it is a guarded pointer there.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void WForm::bring_to_front() {
  QWidget* window = impl_->window;
  if (!window) return;
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}

void WForm::set_visible(bool visible) {
  if (!impl_->window) return;
  // A maximised window stays maximised when it is shown.
  if (visible && impl_->window->isMaximized()) {
    impl_->window->showMaximized();
  } else {
    impl_->window->setVisible(visible);
  }
  // A window manager gives a window that appears the keyboard focus; without one, it takes it.
  if (visible && !window_manager_runs()) impl_->window->activateWindow();
}

void WForm::set_font(const WFont& font) {
  if (impl_->window) set_layout_font(impl_->window, to_qfont(font));
}

void WForm::set_back_color(WColor color) {
  if (!impl_->window) return;
  QPalette palette = impl_->window->palette();
  palette.setColor(QPalette::Window, to_qcolor(color));
  // The desktop's text colour is made for the desktop's backgrounds, not for this one.
  if (!impl_->has_fore_color) palette.setColor(QPalette::WindowText, to_qcolor(kDefaultTextColor));
  impl_->window->setPalette(palette);
  impl_->window->setAutoFillBackground(true);
}

void WForm::set_fore_color(WColor color) {
  if (!impl_->window) return;
  QPalette palette = impl_->window->palette();
  palette.setColor(QPalette::WindowText, to_qcolor(color));
  impl_->window->setPalette(palette);
  impl_->has_fore_color = true;
}

void WForm::set_icon(int resource_id) {
  if (!impl_->window) return;
  impl_->window->setWindowIcon(load_resource_icon(resource_id));
}

void WForm::set_pointer(const WCursor& cursor) {
  if (!impl_->window || !cursor.data()) return;
  set_layout_pointer(impl_->window, cursor.id());
}

void WForm::set_name(const WString& name) {
  impl_->name = name;
  if (impl_->window) impl_->window->setObjectName(to_qstring(name));
}

const WString& WForm::get_name() const {
  return impl_->name;
}

void WForm::set_title(const WString& title) {
  if (!impl_->window) return;
  impl_->title = title;
  show_title();
}

void WForm::set_title_ending(const WString& ending) {
  impl_->title_ending = ending;
  show_title();
}

void WForm::show_title() {
  QWidget* window = impl_->window;
  if (!window) return;
  const QString ending = to_qstring(impl_->title_ending);
  // A template's caption stays the window's title; screen readers hear the title set.
  const WString& shown = impl_->caption.is_empty() ? impl_->title : impl_->caption;
  window->setWindowTitle(to_qstring(shown) + ending);
  window->setAccessibleName(impl_->title.is_empty() ? QString()
                                                    : to_qstring(impl_->title) + ending);
}

void WForm::order_pressable_controls_by_place() {
  if (impl_->window) order_pressables_by_place(impl_->window);
}

void WForm::set_control_order(std::span<const int> ids) {
  QWidget* previous = nullptr;
  for (int id : ids) {
    QWidget* control = template_control(id);
    if (!control) continue;
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
  // Raising from the last to the first leaves the first on top.
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    if (QWidget* control = template_control(*id)) control->raise();
  }
}

QWidget* WForm::native() const {
  return impl_->window;
}

QWidget* WForm::template_control(int id) const {
  const auto found = impl_->controls.find(id);
  return found == impl_->controls.end() ? nullptr : found->second.data();
}
