// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and loading the game's modules with Qt's library loader.
#include "game_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

std::vector<std::filesystem::path> game_module_folders() {
  const QDir program(QCoreApplication::applicationDirPath());
  std::vector<std::filesystem::path> folders;
  for (const QString& up : {QStringLiteral(".."), QStringLiteral("../..")}) {
    folders.emplace_back(
        QDir::cleanPath(program.filePath(up + QStringLiteral("/lib/games/denkfalke")))
            .toStdString());
  }
  return folders;
}

void* game_module_entry(const std::vector<std::filesystem::path>& folders, const char* name,
                        const char* entry) {
  for (const std::filesystem::path& folder : folders) {
    // A library loaded stays loaded when its QLibrary goes.
    QLibrary module(
        QDir(QString::fromStdString(folder.string())).filePath(QString::fromLatin1(name)));
    if (QFunctionPointer found = module.resolve(entry)) return reinterpret_cast<void*>(found);
  }
  return nullptr;
}
