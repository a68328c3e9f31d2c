// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between the library's value types and Qt's, and the pictures of the resources.
#include "qt_bridge.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

namespace {

// The face the program was designed with has no free version; Liberation Sans keeps
// texts inside their controls at the dialog-unit sizes.
QString SubstituteFace(const WString& face) {
  if (face.view() == "MS Sans Serif") return QStringLiteral("Liberation Sans");
  return ToQString(face);
}

// Reads a picture of the resources, all PNG, as PNG: asking the image format plugins which of
// them can read it would load every one of them, and slow the start.
QPixmap ReadPng(const QString& file) {
  QImageReader reader(file, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

bool IsDense() {
  return qApp && qApp->devicePixelRatio() > 1.0;
}

}  // namespace

QFont ToQFont(const WFont& font) {
  QFont qfont(SubstituteFace(font.Face()));
  qfont.setPixelSize(font.PixelSize());
  qfont.setBold(font.IsBold());
  qfont.setItalic(font.IsItalic());
  qfont.setUnderline(font.IsUnderlined());
  return qfont;
}

QPixmap LoadResourcePicture(const QString& folder, int id) {
  const QString base = QStringLiteral(":/%1/%2").arg(folder).arg(id);
  const QString sharp = base + QStringLiteral("@2x.png");
  if (IsDense() && QFile::exists(sharp)) {
    QPixmap pixmap = ReadPng(sharp);
    pixmap.setDevicePixelRatio(2.0);
    return pixmap;
  }
  return ReadPng(base + QStringLiteral(".png"));
}

QIcon LoadResourceIcon(int id) {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const QPixmap pixmap = ReadPng(QStringLiteral(":/icons/%1_%2.png").arg(id).arg(size));
    if (!pixmap.isNull()) icon.addPixmap(pixmap);
  }
  return icon;
}
