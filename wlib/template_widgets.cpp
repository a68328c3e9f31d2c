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

#include "qt_bridge.h"

namespace {

const char* const kKindProperty = "wlib_kind";

bool Has(const WTemplateControl& control, unsigned style) {
  return (control.style & style) != 0;
}

void ApplyFrame(QFrame* frame, const WTemplateControl& control) {
  if (Has(control, kStyleFramed)) {
    frame->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
  } else if (Has(control, kStyleSunken)) {
    frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  } else if (Has(control, kStyleBorder)) {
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

QWidget* BuildButton(const WTemplateControl& control, QWidget* window) {
  const QString text = ToQString(control.text);
  QPushButton* button =
      Has(control, kStyleFramed) ? new FramedButton(text, window) : new QPushButton(text, window);
  button->setAutoDefault(false);
  return button;
}

QWidget* BuildLabel(const WTemplateControl& control, QWidget* window) {
  auto* label = new QLabel(ToQString(control.text), window);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Has(control, kStyleCentred) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(Has(control, kStyleWordWrap));
  ApplyFrame(label, control);
  return label;
}

QWidget* BuildPictureBox(const WTemplateControl& control, QWidget* window) {
  auto* picture = new QLabel(window);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ApplyFrame(picture, control);
  return picture;
}

QWidget* BuildRichTextBox(const WTemplateControl& control, QWidget* window) {
  auto* box = new QPlainTextEdit(ToQString(control.text), window);
  box->setLineWrapMode(Has(control, kStyleMultiLine) ? QPlainTextEdit::WidgetWidth
                                                     : QPlainTextEdit::NoWrap);
  box->setReadOnly(Has(control, kStyleReadOnly));
  ApplyFrame(box, control);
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
      PasteLowerCase();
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
      connect(action, &QAction::triggered, this, &LowerCaseLineEdit::PasteLowerCase);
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
  void PasteLowerCase() {
    if (!isReadOnly()) insert(QGuiApplication::clipboard()->text().toLower());
  }
};

QWidget* BuildTextBox(const WTemplateControl& control, QWidget* window) {
  const QString text = ToQString(control.text);
  QLineEdit* box = Has(control, kStyleLowerCase) ? new LowerCaseLineEdit(text, window)
                                                 : new QLineEdit(text, window);
  box->setFrame(Has(control, kStyleBorder) || Has(control, kStyleSunken));
  return box;
}

QWidget* BuildComboBox(const WTemplateControl& control, QWidget* window) {
  auto* box = new QComboBox(window);
  box->setEditable(Has(control, kStyleEditable));
  box->setInsertPolicy(QComboBox::NoInsert);
  if (box->isEditable()) {
    // What is typed stands as typed: a completion from the items would change the text read.
    box->setCompleter(nullptr);
    box->setEditText(ToQString(control.text));
  }
  return box;
}

QWidget* BuildWidget(const WTemplateControl& control, QWidget* window) {
  switch (control.kind) {
    case WControlKind::CommandButton:
      return BuildButton(control, window);
    case WControlKind::Label:
      return BuildLabel(control, window);
    case WControlKind::PictureBox:
      return BuildPictureBox(control, window);
    case WControlKind::RichTextBox:
      return BuildRichTextBox(control, window);
    case WControlKind::TextBox:
      return BuildTextBox(control, window);
    case WControlKind::ComboBox:
      return BuildComboBox(control, window);
  }
  return nullptr;
}

}  // namespace

QWidget* BuildTemplateControl(const WTemplateControl& control, QWidget* window) {
  QWidget* widget = BuildWidget(control, window);
  widget->setProperty(kKindProperty, static_cast<int>(control.kind));
  widget->setObjectName(ToQString(control.name));
  // A control keeps its presses to itself, as a child window of a desktop dialog does;
  // its moves are reported without a button held, and passed on to the window by the
  // library when the control has no handler for them.
  widget->setMouseTracking(true);
  widget->setAttribute(Qt::WA_NoMousePropagation);
  if (!control.font.empty()) widget->setFont(ToQFont(WFont(control.font)));
  const int height = DialogUnitsToPixelsY(control.rect.height);
  // A drop-down list's template height includes its opened list; the box is one line.
  const int shown_height =
      control.kind == WControlKind::ComboBox ? widget->sizeHint().height() : height;
  widget->setGeometry(DialogUnitsToPixelsX(control.rect.x), DialogUnitsToPixelsY(control.rect.y),
                      DialogUnitsToPixelsX(control.rect.width), shown_height);
  widget->setVisible(!Has(control, kStyleHidden));
  return widget;
}

WControlKind TemplateControlKind(const QWidget* widget) {
  return static_cast<WControlKind>(widget->property(kKindProperty).toInt());
}
