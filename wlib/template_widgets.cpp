// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the Qt widgets of template controls.
#include "template_widgets.h"

#include <qdrawutil.h>

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <memory>

#include "chart_container.h"
#include "qt_bridge.h"
#include "table_view.h"
#include "zoom_layout.h"

namespace {

const char* const kKindProperty = "wlib_kind";

bool has(const WTemplateControl& control, unsigned style) {
  return (control.style & style) != 0;
}

void apply_frame(QFrame* frame, const WTemplateControl& control) {
  if (has(control, kStyleFramed)) {
    frame->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
  } else if (has(control, kStyleSunken)) {
    frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  } else if (has(control, kStyleBorder)) {
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  } else {
    frame->setFrameStyle(QFrame::NoFrame);
  }
}

// A button with a dialog frame: a raised double border around the button itself.
class FramedButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;

  static constexpr int kFrameWidth = 2;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), false);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = rect().adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
    painter.drawControl(QStyle::CE_PushButton, option);
  }
};

QWidget* build_button(const WTemplateControl& control, QWidget* window) {
  const QString text = to_qstring(control.text);
  QPushButton* button =
      has(control, kStyleFramed) ? new FramedButton(text, window) : new QPushButton(text, window);
  button->setAutoDefault(false);
  return button;
}

QWidget* build_label(const WTemplateControl& control, QWidget* window) {
  auto* label = new QLabel(to_qstring(control.text), window);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(has(control, kStyleCentred) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(has(control, kStyleWordWrap));
  apply_frame(label, control);
  return label;
}

QWidget* build_picture_box(const WTemplateControl& control, QWidget* window) {
  auto* picture = new QLabel(window);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  apply_frame(picture, control);
  return picture;
}

QWidget* build_rich_text_box(const WTemplateControl& control, QWidget* window) {
  auto* box = new QPlainTextEdit(to_qstring(control.text), window);
  box->setLineWrapMode(has(control, kStyleMultiLine) ? QPlainTextEdit::WidgetWidth
                                                     : QPlainTextEdit::NoWrap);
  box->setReadOnly(has(control, kStyleReadOnly));
  apply_frame(box, control);
  return box;
}

// A line edit that turns letters into lower case as they come in: typed, composed by an input
// method (dead keys included), pasted or dropped. Each arrives as the ordinary edit it is,
// only in lower case, so undo and the cursor behave as in any line edit.
class LowerCaseLineEdit final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Paste)) {
      paste_lower_case();
      return;
    }
    const QString lower = event->text().toLower();
    if (lower == event->text()) return QLineEdit::keyPressEvent(event);
    QKeyEvent lowered(event->type(), event->key(), event->modifiers(), lower, event->isAutoRepeat(),
                      static_cast<ushort>(event->count()));
    QLineEdit::keyPressEvent(&lowered);
    event->setAccepted(lowered.isAccepted());
  }

  void inputMethodEvent(QInputMethodEvent* event) override {
    QInputMethodEvent lowered(event->preeditString(), event->attributes());
    lowered.setCommitString(event->commitString().toLower(), event->replacementStart(),
                            event->replacementLength());
    QLineEdit::inputMethodEvent(&lowered);
  }

  void contextMenuEvent(QContextMenuEvent* event) override {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction* action : menu->actions()) {
      if (action->objectName() != QStringLiteral("edit-paste")) continue;
      action->disconnect();
      connect(action, &QAction::triggered, this, &LowerCaseLineEdit::paste_lower_case);
    }
    menu->exec(event->globalPos());
  }

  // On X11 the middle button pastes the primary selection, the text last selected anywhere.
  void mouseReleaseEvent(QMouseEvent* event) override {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() != Qt::MiddleButton || !clipboard->supportsSelection() || isReadOnly()) {
      return QLineEdit::mouseReleaseEvent(event);
    }
    deselect();
    insert(clipboard->text(QClipboard::Selection).toLower());
    event->accept();
  }

  void dropEvent(QDropEvent* event) override {
    if (!event->mimeData()->hasText() || isReadOnly()) return QLineEdit::dropEvent(event);
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    insert(event->mimeData()->text().toLower());
    event->acceptProposedAction();
  }

 private:
  void paste_lower_case() {
    if (!isReadOnly()) insert(QGuiApplication::clipboard()->text().toLower());
  }
};

QWidget* build_text_box(const WTemplateControl& control, QWidget* window) {
  const QString text = to_qstring(control.text);
  QLineEdit* box = has(control, kStyleLowerCase) ? new LowerCaseLineEdit(text, window)
                                                 : new QLineEdit(text, window);
  box->setFrame(has(control, kStyleBorder) || has(control, kStyleSunken));
  return box;
}

QWidget* build_combo_box(const WTemplateControl& control, QWidget* window) {
  auto* box = new QComboBox(window);
  box->setEditable(has(control, kStyleEditable));
  box->setInsertPolicy(QComboBox::NoInsert);
  if (box->isEditable()) {
    // What is typed stands as typed: a completion from the items would change the text read.
    box->setCompleter(nullptr);
    box->setEditText(to_qstring(control.text));
  }
  return box;
}

QWidget* build_table(const WTemplateControl& control, QWidget* window) {
  auto* table = new TableView(window);
  apply_frame(table, control);
  return table;
}

QWidget* build_widget(const WTemplateControl& control, QWidget* window) {
  switch (control.kind) {
    case WControlKind::command_button:
      return build_button(control, window);
    case WControlKind::label:
      return build_label(control, window);
    case WControlKind::picture_box:
      return build_picture_box(control, window);
    case WControlKind::rich_text_box:
      return build_rich_text_box(control, window);
    case WControlKind::text_box:
      return build_text_box(control, window);
    case WControlKind::combo_box:
      return build_combo_box(control, window);
    case WControlKind::table:
      return build_table(control, window);
    case WControlKind::chart:
      return new ChartContainer(window);
  }
  return nullptr;
}

}  // namespace

QWidget* build_control_widget(const WTemplateControl& control, QWidget* parent) {
  QWidget* widget = build_widget(control, parent);
  widget->setProperty(kKindProperty, static_cast<int>(control.kind));
  widget->setObjectName(to_qstring(control.name));
  // A control keeps its presses to itself, as a child window of a desktop dialog does;
  // its moves are reported without a button held, and passed on to the window by the
  // library when the control has no handler for them.
  widget->setMouseTracking(true);
  widget->setAttribute(Qt::WA_NoMousePropagation);
  if (!control.font.empty()) set_layout_font(widget, to_qfont(WFont(control.font)));
  widget->setVisible(!has(control, kStyleHidden));
  return widget;
}

QWidget* build_template_control(const WTemplateControl& control, QWidget* window) {
  QWidget* widget = build_control_widget(control, window);
  set_layout_geometry(widget, QRect(dialog_units_to_pixels_x(control.rect.x),
                                    dialog_units_to_pixels_y(control.rect.y),
                                    dialog_units_to_pixels_x(control.rect.width),
                                    dialog_units_to_pixels_y(control.rect.height)));
  return widget;
}

WControlKind template_control_kind(const QWidget* widget) {
  return static_cast<WControlKind>(widget->property(kKindProperty).toInt());
}

bool is_template_control(const QWidget* widget) {
  return widget->property(kKindProperty).isValid();
}

std::vector<QWidget*> template_controls_of(QWidget* window) {
  std::vector<QWidget*> controls;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (is_template_control(widget) && widget->window() == window) controls.push_back(widget);
  }
  return controls;
}
