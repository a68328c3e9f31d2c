// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file, read and written through Qt's ini format.
#include "wsettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>
#include <map>
#include <system_error>

#include "qt_bridge.h"

namespace {

struct Store {
  std::optional<std::filesystem::path> file;
  std::map<std::string, std::string, std::less<>> in_memory;
};

Store& store() {
  static Store settings;
  return settings;
}

QSettings open(const std::filesystem::path& file) {
  return QSettings(QString::fromStdString(file.string()), QSettings::IniFormat);
}

// Qt reads what it can of any file. A file of ours holds UTF-8 lines of groups ("[words]"),
// keys with values ("tempo=2000"), comments or nothing; anything else means it was damaged.
bool is_damaged(const std::filesystem::path& file) {
  QFile settings(QString::fromStdString(file.string()));
  if (!settings.open(QIODevice::ReadOnly)) return false;  // missing or unreadable: no settings
  const QByteArray bytes = settings.readAll();
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(bytes);
  if (utf8.hasError()) return true;
  static const QRegularExpression line(
      QStringLiteral(R"(^\s*(\[[^\]]*\]|[^=\[;#][^=]*=.*|[;#].*)?\s*$)"));
  for (const QString& each : text.split('\n')) {
    if (!line.match(each).hasMatch()) return true;
  }
  return false;
}

}  // namespace

void WSettings::use_file(std::optional<std::filesystem::path> file) {
  store().file = std::move(file);
  store().in_memory.clear();
}

const std::optional<std::filesystem::path>& WSettings::file() {
  return store().file;
}

std::optional<std::string> WSettings::text(std::string_view key) {
  if (!store().file) {
    const auto found = store().in_memory.find(key);
    if (found == store().in_memory.end()) return std::nullopt;
    return found->second;
  }
  // A damaged file may still give some keys: none of them is to be trusted.
  if (is_damaged(*store().file)) return std::nullopt;
  const QSettings settings = open(*store().file);
  const QVariant value = settings.value(to_qstring(key));
  if (settings.status() != QSettings::NoError || !value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

void WSettings::set_text(std::string_view key, std::string_view value) {
  if (!store().file) {
    store().in_memory[std::string(key)] = std::string(value);
    return;
  }
  // Qt would write what it could read of a damaged file back: it is set aside, a new one begun.
  if (is_damaged(*store().file)) {
    std::error_code ignored;
    std::filesystem::path aside = *store().file;
    std::filesystem::rename(*store().file, aside += ".damaged", ignored);
  }
  QSettings settings = open(*store().file);
  settings.setValue(to_qstring(key), to_qstring(value));
  settings.sync();
}
