// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers are told of the library's windows and of their labels and pictures.
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <vector>

#include "layout_window.h"
#include "pressable_controls.h"
#include "screen_order.h"
#include "template_widgets.h"

namespace {

// What a screen reader is told about a label or picture of a template: its text, or the
// description the form gave it; a pressable one is a button that can be pressed.
class ControlAccessible final : public QAccessibleWidget {
 public:
  explicit ControlAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QAccessible::Role role() const override {
    if (is_pressable(widget())) return QAccessible::Button;
    return label()->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
    const QString given = widget()->accessibleName();
    return given.isEmpty() ? label()->text() : given;
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (is_pressable(widget())) names.prepend(pressAction());
    return names;
  }

  void doAction(const QString& action) override {
    if (action != pressAction() || !is_pressable(widget())) {
      QAccessibleWidget::doAction(action);
      return;
    }
    // A press for the screen reader is the press of Space on the focused control.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(widget(), &space);
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    if (action == pressAction()) return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(action);
  }

 private:
  QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

// A form's window, whose controls a screen reader reads in the order they stand on screen, also
// those a layout put in a scrolled area. Qt would give them in the order of their stacking, which
// is the template's, turned round.
class FormWindowAccessible final : public QAccessibleWidget {
 public:
  explicit FormWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  int childCount() const override { return static_cast<int>(controls_in_screen_order().size()); }

  QAccessibleInterface* child(int index) const override {
    const std::vector<QWidget*> controls = controls_in_screen_order();
    if (index < 0 || index >= static_cast<int>(controls.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(controls[static_cast<std::size_t>(index)]);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QWidget*> controls = controls_in_screen_order();
    const auto found = std::ranges::find(controls, child ? child->object() : nullptr);
    return found == controls.end() ? -1 : static_cast<int>(found - controls.begin());
  }

 private:
  // A layout window's rows first, wherever they are scrolled to, then its button row.
  std::vector<QWidget*> controls_in_screen_order() const {
    std::vector<QWidget*> controls = template_controls_of(widget());
    const QWidget* rows = rows_of(widget());
    const auto buttons = std::ranges::stable_partition(
        controls, [rows](const QWidget* control) { return rows && rows->isAncestorOf(control); });
    std::vector<QWidget*> button_row(buttons.begin(), buttons.end());
    controls.erase(buttons.begin(), buttons.end());
    sort_in_screen_order(controls);
    sort_in_screen_order(button_row);
    controls.insert(controls.end(), button_row.begin(), button_row.end());
    return controls;
  }
};

const char* const kFormWindowProperty = "wlib_form_window";

QAccessibleInterface* control_accessible_factory(const QString& class_name, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  // Qt takes a bare top-level widget, as our windows are, for a client area.
  if (class_name == QStringLiteral("QWidget") && widget->isWindow()) {
    return new FormWindowAccessible(widget);
  }
  // Qt asks as soon as the label is made: only its parent is known by then, the window or the
  // rows of a layout window.
  auto* label = qobject_cast<QLabel*>(widget);
  QWidget* window = widget->parentWidget();
  if (class_name == QStringLiteral("QLabel") && label && window &&
      window->property(kFormWindowProperty).toBool()) {
    return new ControlAccessible(label);
  }
  return nullptr;
}

}  // namespace

void describe_controls_of(QWidget* window) {
  static const bool installed = [] {
    QAccessible::installFactory(control_accessible_factory);
    return true;
  }();
  (void)installed;
  window->setProperty(kFormWindowProperty, true);
}
