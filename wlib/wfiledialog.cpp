// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialog, Qt's own: it looks the same on every desktop and speaks German with Qt.
#include "wfiledialog.h"

#include <QFileDialog>

#include "qt_bridge.h"
#include "wform.h"

// Shows the save dialog over the owner's window, or with no parent when there is no owner, and
// returns the first chosen path.
std::optional<std::filesystem::path> ask_file_to_save(const WString& caption,
                                                      const std::filesystem::path& suggested,
                                                      const WString& kind, WForm* owner) {
  QFileDialog dialog(owner ? owner->native() : nullptr, to_qstring(caption),
                     QString::fromStdString(suggested.string()), to_qstring(kind));
  dialog.setObjectName(QStringLiteral("WFileDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // AnyFile lets the player name a file that does not exist yet, which a save needs.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setWindowModality(Qt::ApplicationModal);
  // A cancelled dialog and an accepted one with no file both give none.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}
