// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers are told of the library's windows and of their labels and pictures.
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

#include "pressable_controls.h"

namespace {

// What a screen reader is told about a label or picture of a template: its text, or the
// description the form gave it; a pressable one is a button that can be pressed.
class ControlAccessible final : public QAccessibleWidget {
 public:
  explicit ControlAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QAccessible::Role role() const override {
    if (IsPressable(widget())) return QAccessible::Button;
    return label()->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
    const QString given = widget()->accessibleName();
    return given.isEmpty() ? label()->text() : given;
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (IsPressable(widget())) names.prepend(pressAction());
    return names;
  }

  void doAction(const QString& action) override {
    if (action != pressAction() || !IsPressable(widget())) {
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

const char* const kFormWindowProperty = "wlib_form_window";

QAccessibleInterface* ControlAccessibleFactory(const QString& class_name, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  // Qt takes a bare top-level widget, as our windows are, for a client area.
  if (class_name == QStringLiteral("QWidget") && widget->isWindow()) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  // Qt asks as soon as the label is made: only its window is known by then.
  auto* label = qobject_cast<QLabel*>(widget);
  QWidget* window = widget->parentWidget();
  if (class_name == QStringLiteral("QLabel") && label && window &&
      window->property(kFormWindowProperty).toBool()) {
    return new ControlAccessible(label);
  }
  return nullptr;
}

}  // namespace

void DescribeControlsOf(QWidget* window) {
  static const bool installed = [] {
    QAccessible::installFactory(ControlAccessibleFactory);
    return true;
  }();
  (void)installed;
  window->setProperty(kFormWindowProperty, true);
}
