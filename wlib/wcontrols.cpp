// SPDX-License-Identifier: GPL-3.0-or-later
// Controls attached to the template controls of a form's window.
#include "wcontrols.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>

#include "pressable_controls.h"
#include "qt_bridge.h"
#include "template_widgets.h"
#include "wform.h"

namespace {

// Lives beside the widget (as its child) and passes its events to the control object, as
// long as there is one: the object may be deleted while the widget waits for removal.
class ControlEvents final : public QObject {
 public:
  ControlEvents(QWidget* widget, WControl* control, WForm* form)
      : QObject(widget), control_(control), form_(form), form_alive_(form->Watch()) {
    widget->installEventFilter(this);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      connect(button, &QAbstractButton::clicked, this, [this] {
        if (WControl* control = control_) control->ClickEvent.Fire();
      });
    }
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
      connect(line, &QLineEdit::returnPressed, this, [this] {
        if (auto* box = dynamic_cast<WTextBox*>(control_)) box->ReturnPressedEvent.Fire();
      });
    }
  }

  void Detach() { control_ = nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    WControl* control = control_;
    if (!control) return false;
    // Nothing below touches this object after firing: a handler may delete the control.
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        // The second press of a double click comes as a double click: it is a press too.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) control->LeftButtonDownEvent.Fire(At(mouse));
        break;
      }
      case QEvent::MouseMove:
        MouseMoved(*control, static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
        break;
      case QEvent::KeyPress:
        return KeyPressed(*control, static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
      default:
        break;
    }
    return false;
  }

 private:
  static WMouseEvent At(const QMouseEvent* mouse) {
    const QPoint at = mouse->position().toPoint();
    return WMouseEvent{at.x(), at.y()};
  }

  // Return presses a focused button, as Space does; Space presses a pressable control as the
  // left button does in its middle; the arrow keys move on from it. True if the key was used.
  static bool KeyPressed(WControl& control, QWidget* widget, const QKeyEvent* key) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return PressedByReturn(button, key);
    if (!IsPressable(widget) || key->modifiers() != Qt::NoModifier) return false;
    if (key->key() != Qt::Key_Space) return MoveFocusByArrow(widget, key->key());
    // A held key presses once, as a held mouse button does.
    if (!key->isAutoRepeat()) {
      const QPoint middle = widget->rect().center();
      control.LeftButtonDownEvent.Fire(WMouseEvent{middle.x(), middle.y()});
    }
    return true;
  }

  static bool PressedByReturn(QAbstractButton* button, const QKeyEvent* key) {
    const bool is_return = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!is_return || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // A held key presses once, as a held Space does.
    if (!key->isAutoRepeat()) button->click();
    return true;
  }

  // A move over a control that does not handle moves is one over its window's background.
  void MouseMoved(WControl& control, QWidget* widget, const QMouseEvent* mouse) {
    if (!control.MouseMoveEvent.IsEmpty()) {
      control.MouseMoveEvent.Fire(At(mouse));
    } else if (form_alive_.IsAlive()) {
      const QPoint at = widget->mapTo(widget->window(), mouse->position().toPoint());
      form_->MouseMoveEvent.Fire(WMouseEvent{at.x(), at.y()});
    }
  }

  WControl* control_;
  WForm* form_;
  WLifeWatch form_alive_;
};

// A window that is not active keeps the control it gives the focus to when it is active again.
// A hidden control must not be that one, or Space would press a button nobody sees.
void ForgetWindowFocusOn(QWidget* hidden) {
  QWidget* focus = hidden->window()->focusWidget();
  if (focus && (focus == hidden || hidden->isAncestorOf(focus))) focus->clearFocus();
}

void SetPaletteColor(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles,
                     WColor color) {
  QPalette palette = widget->palette();
  for (QPalette::ColorRole role : roles) palette.setColor(role, ToQColor(color));
  widget->setPalette(palette);
}

void SetTextColor(QWidget* widget, WColor color) {
  SetPaletteColor(widget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, color);
}

}  // namespace

struct WControl::Impl {
  WControlKind kind;
  QPointer<QWidget> widget;
  QPointer<ControlEvents> events;
  WString name;
  // The program has given the control a text colour of its own.
  bool has_fore_color = false;

  void Detach() {
    if (events) {
      events->Detach();
      events->deleteLater();
    }
    events = nullptr;
    widget = nullptr;
  }
};

WControl::WControl(WControlKind kind) : impl_(std::make_unique<Impl>()) {
  impl_->kind = kind;
}

WControl::~WControl() {
  impl_->Detach();
}

bool WControl::Attach(WForm& form, int id) {
  impl_->Detach();
  QWidget* widget = form.TemplateControl(id);
  if (!widget || TemplateControlKind(widget) != impl_->kind) return false;
  impl_->widget = widget;
  impl_->events = new ControlEvents(widget, this, &form);
  if (!impl_->name.IsEmpty()) SetName(impl_->name);
  return true;
}

bool WControl::IsAttached() const {
  return !impl_->widget.isNull();
}
QWidget* WControl::native() const {
  return impl_->widget;
}

void WControl::SetText(const WString& text) {
  QWidget* widget = impl_->widget;
  const QString qtext = ToQString(text);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(qtext);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(qtext);
  } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
    box->setPlainText(qtext);
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    line->setText(qtext);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    combo->setEditText(qtext);
  }
}

WString WControl::GetText() const {
  QWidget* widget = impl_->widget;
  if (auto* label = qobject_cast<QLabel*>(widget)) return FromQString(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return FromQString(button->text());
  if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) return FromQString(box->toPlainText());
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return FromQString(line->text());
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return FromQString(combo->currentText());
  return WString();
}

void WControl::SetVisible(bool visible) {
  QWidget* widget = impl_->widget;
  if (!widget) return;
  widget->setVisible(visible);
  if (!visible) ForgetWindowFocusOn(widget);
}

bool WControl::IsVisible() const {
  return impl_->widget && !impl_->widget->isHidden();
}

void WControl::SetFont(const WFont& font) {
  if (impl_->widget) impl_->widget->setFont(ToQFont(font));
}

void WControl::SetForeColor(WColor color) {
  if (!impl_->widget) return;
  SetTextColor(impl_->widget, color);
  impl_->has_fore_color = true;
}

void WControl::SetBackColor(WColor color) {
  if (!impl_->widget) return;
  SetPaletteColor(impl_->widget, {QPalette::Window, QPalette::Base, QPalette::Button}, color);
  impl_->widget->setAutoFillBackground(true);
  // The desktop's text colour is made for the desktop's backgrounds: on a background of the
  // program's, the text is black unless the program says otherwise.
  if (!impl_->has_fore_color) SetTextColor(impl_->widget, kDefaultTextColor);
}

int WControl::GetLeft() const {
  return impl_->widget ? impl_->widget->x() : 0;
}
int WControl::GetTop() const {
  return impl_->widget ? impl_->widget->y() : 0;
}

void WControl::SetLeft(int left) {
  if (impl_->widget) impl_->widget->move(left, impl_->widget->y());
}

void WControl::SetTop(int top) {
  if (impl_->widget) impl_->widget->move(impl_->widget->x(), top);
}

void WControl::SetFocus() {
  if (impl_->widget) impl_->widget->setFocus(Qt::OtherFocusReason);
}

void WControl::SetTabStop(bool tab_stop) {
  if (!impl_->widget) return;
  impl_->widget->setFocusPolicy(tab_stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void WControl::SetName(const WString& name) {
  impl_->name = name;
  if (!impl_->widget) return;
  impl_->widget->setObjectName(ToQString(name));
}

const WString& WControl::GetName() const {
  return impl_->name;
}

void WControl::SetAccessibleName(const WString& name) {
  if (impl_->widget) impl_->widget->setAccessibleName(ToQString(name));
}

void WControl::SetPressable(bool pressable) {
  // Buttons, boxes and lists are pressed or used by the keyboard already.
  if (impl_->kind != WControlKind::Label && impl_->kind != WControlKind::PictureBox) return;
  if (impl_->widget) ::SetPressable(impl_->widget, pressable);
}

void WCommandButton::SetPushed(bool pushed) {
  if (auto* button = qobject_cast<QAbstractButton*>(native())) button->setDown(pushed);
}

void WPictureBox::SetBitmap(const WBitmap& bitmap) {
  auto* picture = qobject_cast<QLabel*>(native());
  if (picture && bitmap.data()) picture->setPixmap(bitmap.data()->pixmap);
}

WString WRichTextBox::GetLine(int index) const {
  auto* box = qobject_cast<QPlainTextEdit*>(native());
  if (!box || index < 0 || index >= box->document()->blockCount()) return WString();
  return FromQString(box->document()->findBlockByNumber(index).text());
}

int WRichTextBox::GetLineCount() const {
  auto* box = qobject_cast<QPlainTextEdit*>(native());
  return box ? box->document()->blockCount() : 0;
}

void WComboBox::AddItem(const WString& item) {
  auto* combo = qobject_cast<QComboBox*>(native());
  if (!combo) return;
  // The edit field keeps its text: a new item is only offered, not chosen.
  const QString text = combo->currentText();
  combo->addItem(ToQString(item));
  if (combo->isEditable()) combo->setEditText(text);
}

void WComboBox::SetDropDownHeight(int pixels) {
  auto* combo = qobject_cast<QComboBox*>(native());
  if (!combo) return;
  // The list shows as many items as fit below the box in that height.
  const int item_height = std::max(1, combo->fontMetrics().height() + 2);
  combo->setMaxVisibleItems(std::max(1, (pixels - combo->height()) / item_height));
}
