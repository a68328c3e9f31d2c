// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between the library's value types and Qt's, and the pictures of the resources.
#include "qt_bridge.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

namespace {

// The face the program was designed with has no free version; Liberation Sans keeps
// texts inside their controls at the dialog-unit sizes.
QString substitute_face(const WString& face) {
  if (face.view() == "MS Sans Serif") return QStringLiteral("Liberation Sans");
  return to_qstring(face);
}

// Reads a picture of the resources, all PNG, as PNG: asking the image format plugins which of
// them can read it would load every one of them, and slow the start.
QPixmap read_png(const QString& file) {
  QImageReader reader(file, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

bool is_dense() {
  return qApp && qApp->devicePixelRatio() > 1.0;
}

}  // namespace

QFont to_qfont(const WFont& font) {
  QFont qfont(substitute_face(font.face()));
  qfont.setPixelSize(font.pixel_size());
  qfont.setBold(font.is_bold());
  qfont.setItalic(font.is_italic());
  qfont.setUnderline(font.is_underlined());
  return qfont;
}

QPixmap load_resource_picture(const QString& folder, int id) {
  const QString base = QStringLiteral(":/%1/%2").arg(folder).arg(id);
  const QString sharp = base + QStringLiteral("@2x.png");
  if (is_dense() && QFile::exists(sharp)) {
    QPixmap pixmap = read_png(sharp);
    pixmap.setDevicePixelRatio(2.0);
    return pixmap;
  }
  return read_png(base + QStringLiteral(".png"));
}

QIcon load_resource_icon(int id) {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const QPixmap pixmap = read_png(QStringLiteral(":/icons/%1_%2.png").arg(id).arg(size));
    if (!pixmap.isNull()) icon.addPixmap(pixmap);
  }
  return icon;
}
