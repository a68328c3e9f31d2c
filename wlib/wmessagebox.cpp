// SPDX-License-Identifier: GPL-3.0-or-later
// The message boxes: a message to confirm, a question to answer yes or no, a secret to type.
#include "wmessagebox.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

#include "qt_bridge.h"
#include "wform.h"

namespace {

// The window that is active now. Right after a window is shown the window manager may not
// have activated it yet: then the visible window of the program that was made last.
QWidget* window_to_come_back_to() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  const QWindowList windows = QGuiApplication::topLevelWindows();
  for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
    if (!(*window)->isVisible()) continue;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->windowHandle() == *window) return widget;
    }
  }
  return nullptr;
}

// What every box of the program has: its name for the tests, text shown as written, and the
// whole program waiting for it.
void set_up(QMessageBox& box) {
  box.setObjectName(QStringLiteral("WMessageBox"));
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
}

void set_up(QInputDialog& dialog) {
  dialog.setObjectName(QStringLiteral("WSecretBox"));
  dialog.setWindowModality(Qt::ApplicationModal);
}

QWidget* window_of(WForm* owner) {
  return owner ? owner->native() : nullptr;
}

}  // namespace

void show_message_box(const WString& caption, const WString& text, WForm* owner) {
  const QPointer<QWidget> window = window_to_come_back_to();
  const QPointer<QWidget> focus = window ? window->focusWidget() : nullptr;
  QMessageBox box(QMessageBox::Information, to_qstring(caption), to_qstring(text), QMessageBox::Ok,
                  window_of(owner));
  set_up(box);
  box.show();
  box.raise();
  box.activateWindow();
  box.exec();
  box.hide();
  if (!window) return;
  window->raise();
  window->activateWindow();
  if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
}

bool ask_yes_no(const WString& caption, const WString& question, WForm* owner) {
  QMessageBox box(QMessageBox::Question, to_qstring(caption), to_qstring(question),
                  QMessageBox::Yes | QMessageBox::No, window_of(owner));
  set_up(box);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

std::optional<WString> ask_secret(const WString& caption, const WString& prompt, WForm* owner) {
  QInputDialog dialog(window_of(owner));
  set_up(dialog);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setTextEchoMode(QLineEdit::Password);
  dialog.setWindowTitle(to_qstring(caption));
  dialog.setLabelText(to_qstring(prompt));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return from_qstring(dialog.textValue());
}
