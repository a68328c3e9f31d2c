// SPDX-License-Identifier: GPL-3.0-or-later
// Labels and pictures pressed like buttons: focus frame, arrow-key moves and keyboard order.
#include "pressable_controls.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <optional>
#include <vector>

#include "screen_order.h"

namespace {

const char* const kPressableProperty = "wlib_pressable";

// Whether the player's last press was one of the mouse or of a key, seen across the program.
class InputWatch final : public QObject {
 public:
  // Watches from now on, once for the program; a press before counts as one of a key.
  static void start() { instance(); }
  static bool last_press_was_mouse() { return instance().last_press_was_mouse_; }

 private:
  static InputWatch& instance() {
    static QPointer<InputWatch> watch;
    if (!watch) watch = new InputWatch;
    return *watch;
  }

  InputWatch() : QObject(QCoreApplication::instance()) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        last_press_was_mouse_ = true;
        break;
      case QEvent::KeyPress:
        last_press_was_mouse_ = false;
        break;
      default:
        break;
    }
    return false;
  }

  bool last_press_was_mouse_ = false;
};

// The frame drawn inside a pressable control while it has the keyboard focus and the
// keyboard is in use: a control that the focus reaches after a press of the mouse, when the
// button pressed hides itself, is framed only once a key is pressed. The frame lies over the
// control and lets every mouse event through to it.
class FocusFrame final : public QWidget {
 public:
  explicit FocusFrame(QWidget* control) : QWidget(control) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    control->installEventFilter(this);
    InputWatch::start();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent()) return false;
    switch (event->type()) {
      case QEvent::FocusIn:
        if (!InputWatch::last_press_was_mouse()) show_over_control();
        break;
      case QEvent::KeyPress:
        if (parentWidget()->hasFocus()) show_over_control();
        break;
      case QEvent::FocusOut:
        hide();
        break;
      case QEvent::Resize:
        setGeometry(parentWidget()->rect());
        break;
      default:
        break;
    }
    return false;
  }

  void paintEvent(QPaintEvent*) override {
    // Black with a white line inside, so that it shows on light and dark pictures alike.
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, kOuterWidth));
    painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5));
  }

 private:
  void show_over_control() {
    setGeometry(parentWidget()->rect());
    raise();
    show();
  }

  static constexpr int kOuterWidth = 3;
};

FocusFrame* focus_frame_of(QWidget* control) {
  return control->findChild<FocusFrame*>(QString(), Qt::FindDirectChildrenOnly);
}

// The pressable controls of `window` that are not hidden.
std::vector<QWidget*> pressables_of(QWidget* window) {
  std::vector<QWidget*> pressables;
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (is_pressable(child) && !child->isHidden()) pressables.push_back(child);
  }
  return pressables;
}

// How far `to` lies from `from` in the direction of the arrow `key`, if it lies that way
// across `from`'s row (left and right) or column (up and down).
std::optional<int> distance_towards(const QRect& from, const QRect& to, int key) {
  const QPoint step = to.center() - from.center();
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const bool same_row = to.top() <= from.center().y() && from.center().y() <= to.bottom();
      const int ahead = key == Qt::Key_Right ? step.x() : -step.x();
      if (same_row && ahead > 0) return ahead;
      return std::nullopt;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const bool same_column = to.left() <= from.center().x() && from.center().x() <= to.right();
      const int ahead = key == Qt::Key_Down ? step.y() : -step.y();
      if (same_column && ahead > 0) return ahead;
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

void set_pressable(QWidget* control, bool pressable) {
  control->setProperty(kPressableProperty, pressable);
  // Only the keyboard focuses it: a press of the mouse leaves the focus and the frame alone.
  control->setFocusPolicy(pressable ? Qt::TabFocus : Qt::NoFocus);
  FocusFrame* frame = focus_frame_of(control);
  if (pressable && !frame) new FocusFrame(control);
  if (!pressable) delete frame;
}

bool is_pressable(const QWidget* control) {
  return control->property(kPressableProperty).toBool();
}

bool move_focus_by_arrow(QWidget* control, int key) {
  QWidget* nearest = nullptr;
  int nearest_distance = 0;
  for (QWidget* other : pressables_of(control->parentWidget())) {
    if (other == control) continue;
    const auto distance = distance_towards(control->geometry(), other->geometry(), key);
    if (distance && (!nearest || *distance < nearest_distance)) {
      nearest = other;
      nearest_distance = *distance;
    }
  }
  if (!nearest) return false;
  nearest->setFocus(Qt::OtherFocusReason);
  return true;
}

void order_pressables_by_place(QWidget* window) {
  std::vector<QWidget*> pressables = pressables_of(window);
  sort_in_screen_order(pressables);
  QWidget* previous = nullptr;
  for (QWidget* control : pressables) {
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
}
