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

#include "chart_container.h"
#include "pressable_controls.h"
#include "qt_bridge.h"
#include "table_view.h"
#include "template_widgets.h"
#include "wform.h"
#include "zoom_layout.h"

namespace {

// Lives beside the widget (as its child) and passes its events to the control object, as
// long as there is one: the object may be deleted while the widget waits for removal.
class ControlEvents final : public QObject {
 public:
  ControlEvents(QWidget* widget, WControl* control, WForm* form)
      : QObject(widget), control_(control), form_(form), form_alive_(form->watch()) {
    widget->installEventFilter(this);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      connect(button, &QAbstractButton::clicked, this, [this] {
        if (WControl* control = control_) control->ClickEvent.fire();
      });
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      connect(combo, &QComboBox::activated, this, [this] {
        if (auto* box = dynamic_cast<WComboBox*>(control_)) box->ItemPickedEvent.fire();
      });
    }
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
      connect(line, &QLineEdit::returnPressed, this, [this] {
        if (auto* box = dynamic_cast<WTextBox*>(control_)) box->ReturnPressedEvent.fire();
      });
    }
    if (auto* table = dynamic_cast<TableView*>(widget)) {
      connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
              [this, table](const QModelIndex& current) {
                auto* rows = dynamic_cast<WTable*>(control_);
                if (rows && !table->is_choosing() && current.isValid())
                  rows->RowChosenEvent.fire(current.row());
              });
      // Asked inside the view's own layout: the form's handler only asks its source.
      table->rows()->set_wants_more([this] {
        if (auto* rows = dynamic_cast<WTable*>(control_)) rows->MoreRowsWantedEvent.fire();
      });
    }
  }

  void detach() { control_ = nullptr; }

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
        if (mouse->button() == Qt::LeftButton) control->LeftButtonDownEvent.fire(at(mouse));
        break;
      }
      case QEvent::MouseMove:
        mouse_moved(*control, static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
        break;
      case QEvent::KeyPress:
        return key_pressed(*control, static_cast<QWidget*>(watched),
                           static_cast<QKeyEvent*>(event));
      default:
        break;
    }
    return false;
  }

 private:
  static WMouseEvent at(const QMouseEvent* mouse) {
    const QPoint at = to_layout(mouse->position().toPoint());
    return WMouseEvent{at.x(), at.y()};
  }

  // Return presses a focused button, as Space does; Space presses a pressable control as the
  // left button does in its middle; the arrow keys move on from it. True if the key was used.
  static bool key_pressed(WControl& control, QWidget* widget, const QKeyEvent* key) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      return pressed_by_return(button, key);
    if (!is_pressable(widget) || key->modifiers() != Qt::NoModifier) return false;
    if (key->key() != Qt::Key_Space) return move_focus_by_arrow(widget, key->key());
    // A held key presses once, as a held mouse button does.
    if (!key->isAutoRepeat()) {
      const QPoint middle = to_layout(widget->rect().center());
      control.LeftButtonDownEvent.fire(WMouseEvent{middle.x(), middle.y()});
    }
    return true;
  }

  static bool pressed_by_return(QAbstractButton* button, const QKeyEvent* key) {
    const bool is_return = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!is_return || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // A held key presses once, as a held Space does.
    if (!key->isAutoRepeat()) button->click();
    return true;
  }

  // A move over a control that does not handle moves is one over its window's background.
  void mouse_moved(WControl& control, QWidget* widget, const QMouseEvent* mouse) {
    if (!control.MouseMoveEvent.is_empty()) {
      control.MouseMoveEvent.fire(at(mouse));
    } else if (form_alive_.is_alive()) {
      const QPoint at = to_layout(widget->mapTo(widget->window(), mouse->position().toPoint()));
      form_->MouseMoveEvent.fire(WMouseEvent{at.x(), at.y()});
    }
  }

  WControl* control_;
  WForm* form_;
  WLifeWatch form_alive_;
};

// A window that is not active keeps the control it gives the focus to when it is active again.
// A hidden control must not be that one, or Space would press a button nobody sees.
void forget_window_focus_on(QWidget* hidden) {
  QWidget* focus = hidden->window()->focusWidget();
  if (focus && (focus == hidden || hidden->isAncestorOf(focus))) focus->clearFocus();
}

void set_palette_color(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles,
                       WColor color) {
  QPalette palette = widget->palette();
  for (QPalette::ColorRole role : roles) palette.setColor(role, to_qcolor(color));
  widget->setPalette(palette);
}

void set_text_color(QWidget* widget, WColor color) {
  set_palette_color(widget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, color);
}

// Changes the items of `combo` by `change`; an editable box's field keeps its text, as an item
// is only offered or marked, never typed for the player.
template <typename Change>
void keeping_edit_text(QComboBox* combo, Change change) {
  const QString text = combo->currentText();
  change();
  if (combo->isEditable()) combo->setEditText(text);
}

}  // namespace

struct WControl::Impl {
  WControlKind kind;
  QPointer<QWidget> widget;
  QPointer<ControlEvents> events;
  WString name;
  // The program has given the control a text colour of its own.
  bool has_fore_color = false;

  void detach() {
    if (events) {
      events->detach();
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
  impl_->detach();
}

bool WControl::attach(WForm& form, int id) {
  impl_->detach();
  QWidget* widget = form.template_control(id);
  if (!widget || template_control_kind(widget) != impl_->kind) return false;
  impl_->widget = widget;
  impl_->events = new ControlEvents(widget, this, &form);
  if (!impl_->name.is_empty()) set_name(impl_->name);
  return true;
}

bool WControl::is_attached() const {
  return !impl_->widget.isNull();
}
QWidget* WControl::native() const {
  return impl_->widget;
}

void WControl::set_text(const WString& text) {
  QWidget* widget = impl_->widget;
  const QString qtext = to_qstring(text);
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

WString WControl::get_text() const {
  QWidget* widget = impl_->widget;
  if (auto* label = qobject_cast<QLabel*>(widget)) return from_qstring(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return from_qstring(button->text());
  if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) return from_qstring(box->toPlainText());
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return from_qstring(line->text());
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return from_qstring(combo->currentText());
  return WString();
}

void WControl::set_visible(bool visible) {
  QWidget* widget = impl_->widget;
  if (!widget) return;
  widget->setVisible(visible);
  if (!visible) forget_window_focus_on(widget);
}

bool WControl::is_visible() const {
  return impl_->widget && !impl_->widget->isHidden();
}

void WControl::set_font(const WFont& font) {
  if (impl_->widget) set_layout_font(impl_->widget, to_qfont(font));
}

void WControl::set_fore_color(WColor color) {
  if (!impl_->widget) return;
  set_text_color(impl_->widget, color);
  impl_->has_fore_color = true;
}

void WControl::set_back_color(WColor color) {
  if (!impl_->widget) return;
  set_palette_color(impl_->widget, {QPalette::Window, QPalette::Base, QPalette::Button}, color);
  impl_->widget->setAutoFillBackground(true);
  // The desktop's text colour is made for the desktop's backgrounds: on a background of the
  // program's, the text is black unless the program says otherwise.
  if (!impl_->has_fore_color) set_text_color(impl_->widget, kDefaultTextColor);
}

int WControl::get_left() const {
  return impl_->widget ? layout_geometry(impl_->widget).x() : 0;
}
int WControl::get_top() const {
  return impl_->widget ? layout_geometry(impl_->widget).y() : 0;
}

void WControl::set_left(int left) {
  if (!impl_->widget) return;
  QRect layout = layout_geometry(impl_->widget);
  layout.moveLeft(left);
  set_layout_geometry(impl_->widget, layout);
}

void WControl::set_top(int top) {
  if (!impl_->widget) return;
  QRect layout = layout_geometry(impl_->widget);
  layout.moveTop(top);
  set_layout_geometry(impl_->widget, layout);
}

void WControl::set_focus() {
  if (impl_->widget) impl_->widget->setFocus(Qt::OtherFocusReason);
}

void WControl::set_tab_stop(bool tab_stop) {
  if (!impl_->widget) return;
  impl_->widget->setFocusPolicy(tab_stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void WControl::set_name(const WString& name) {
  impl_->name = name;
  if (!impl_->widget) return;
  impl_->widget->setObjectName(to_qstring(name));
}

const WString& WControl::get_name() const {
  return impl_->name;
}

void WControl::set_accessible_name(const WString& name) {
  if (impl_->widget) impl_->widget->setAccessibleName(to_qstring(name));
}

void WControl::set_pressable(bool pressable) {
  // Buttons, boxes and lists are pressed or used by the keyboard already.
  if (impl_->kind != WControlKind::label && impl_->kind != WControlKind::picture_box) return;
  if (impl_->widget) ::set_pressable(impl_->widget, pressable);
}

void WCommandButton::set_pushed(bool pushed) {
  if (auto* button = qobject_cast<QAbstractButton*>(native())) button->setDown(pushed);
}

void WLabel::set_label_for(WControl& control) {
  if (auto* label = qobject_cast<QLabel*>(native())) label->setBuddy(control.native());
}

void WPictureBox::set_bitmap(const WBitmap& bitmap) {
  auto* picture = qobject_cast<QLabel*>(native());
  if (picture && bitmap.is_loaded()) set_layout_picture(picture, bitmap.id());
}

WString WRichTextBox::get_line(int index) const {
  auto* box = qobject_cast<QPlainTextEdit*>(native());
  if (!box || index < 0 || index >= box->document()->blockCount()) return WString();
  return from_qstring(box->document()->findBlockByNumber(index).text());
}

int WRichTextBox::get_line_count() const {
  auto* box = qobject_cast<QPlainTextEdit*>(native());
  return box ? box->document()->blockCount() : 0;
}

void WComboBox::add_item(const WString& item) {
  auto* combo = qobject_cast<QComboBox*>(native());
  if (!combo) return;
  keeping_edit_text(combo, [&] { combo->addItem(to_qstring(item)); });
}

void WComboBox::clear_items() {
  auto* combo = qobject_cast<QComboBox*>(native());
  if (!combo) return;
  keeping_edit_text(combo, [&] { combo->clear(); });
}

bool WComboBox::mark_item(const WString& item) {
  auto* combo = qobject_cast<QComboBox*>(native());
  const int index = combo ? combo->findText(to_qstring(item)) : -1;
  if (index < 0) return false;
  keeping_edit_text(combo, [&] { combo->setCurrentIndex(index); });
  return true;
}

int WComboBox::current_index() const {
  auto* combo = qobject_cast<QComboBox*>(native());
  return combo ? combo->currentIndex() : -1;
}

void WComboBox::set_drop_down_height(int pixels) {
  if (native()) set_layout_drop_down_height(native(), pixels);
}

void WTable::set_rows(const std::vector<WString>& headings, int count,
                      std::function<WString(int row, int column)> cell, bool more) {
  auto* table = dynamic_cast<TableView*>(native());
  if (!table) return;
  QStringList titles;
  for (const WString& heading : headings) titles << to_qstring(heading);
  table->rows()->set_rows(
      titles, count,
      [cell = std::move(cell)](int row, int column) { return to_qstring(cell(row, column)); },
      more);
}

void WTable::set_cell_colors(std::function<std::optional<WColor>(int row, int column)> color) {
  auto* table = dynamic_cast<TableView*>(native());
  if (!table) return;
  table->rows()->set_cell_colors([color = std::move(color)](int row, int column) {
    const std::optional<WColor> given = color(row, column);
    return given ? to_qcolor(*given) : QColor();
  });
}

std::optional<WColor> WTable::cell_color(int row, int column) const {
  auto* table = dynamic_cast<TableView*>(native());
  if (!table) return std::nullopt;
  const QVariant background = table->rows()->index(row, column).data(Qt::BackgroundRole);
  if (!background.isValid()) return std::nullopt;
  const QColor color = background.value<QColor>();
  return WColor{static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                static_cast<std::uint8_t>(color.blue())};
}

void WTable::add_rows(int count, bool more) {
  if (auto* table = dynamic_cast<TableView*>(native())) table->rows()->add_rows(count, more);
}

int WTable::row_count() const {
  auto* table = dynamic_cast<TableView*>(native());
  return table ? table->rows()->rowCount(QModelIndex()) : 0;
}

WString WTable::cell_text(int row, int column) const {
  auto* table = dynamic_cast<TableView*>(native());
  if (!table) return WString();
  return from_qstring(table->rows()->index(row, column).data().toString());
}

void WTable::choose_row(int row) {
  if (auto* table = dynamic_cast<TableView*>(native())) table->choose_row(row);
}

int WTable::chosen_row() const {
  auto* table = dynamic_cast<TableView*>(native());
  return table && table->currentIndex().isValid() ? table->currentIndex().row() : -1;
}

bool WChart::show_data(const WChartData& data, const WString& unavailable_text) {
  auto* chart = dynamic_cast<ChartContainer*>(native());
  return chart && chart->show_data(data, to_qstring(unavailable_text));
}

void WChart::load_module_ahead() {
  load_chart_module_ahead();
}
