// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between the library's value types and Qt's, and the pictures of the resources.
#include "qt_bridge.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmapCache>
#include <QVariant>
#include <cmath>

namespace {

// The face the program was designed with has no free version; Liberation Sans keeps
// texts inside their controls at the dialog-unit sizes.
QString substitute_face(const WString& face) {
  if (face.view() == "MS Sans Serif") return QStringLiteral("Liberation Sans");
  return to_qstring(face);
}

// Reads a picture of the resources, all PNG, as PNG: asking the image format plugins which of
// them can read it would load every one of them, and slow the start. Each picture is decoded
// once and shared while the cache keeps it: a bitmap and the control showing it read the same
// file.
QPixmap read_png(const QString& file) {
  const QString key = QStringLiteral("wlib-file:") + file;
  QPixmap picture;
  if (QPixmapCache::find(key, &picture)) return picture;
  QImageReader reader(file, "png");
  reader.setAutoDetectImageFormat(false);
  picture = QPixmap::fromImage(reader.read());
  if (!picture.isNull()) QPixmapCache::insert(key, picture);
  return picture;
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

QPixmap zoomed_resource_picture(const QString& folder, int id, double zoom) {
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  const double scale = zoom * ratio;
  const QString key = QStringLiteral("wlib:%1/%2@%3").arg(folder).arg(id).arg(scale);
  QPixmap zoomed_picture;
  if (QPixmapCache::find(key, &zoomed_picture)) return zoomed_picture;
  const QString base = QStringLiteral(":/%1/%2").arg(folder).arg(id);
  const QPixmap own_size = read_png(base + QStringLiteral(".png"));
  if (own_size.isNull()) return own_size;
  const QString sharp = base + QStringLiteral("@2x.png");
  const QPixmap source = scale > 1.0 && QFile::exists(sharp) ? read_png(sharp) : own_size;
  const QSize size(static_cast<int>(std::lround(own_size.width() * scale)),
                   static_cast<int>(std::lround(own_size.height() * scale)));
  zoomed_picture = source.size() == size
                       ? source
                       : source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  zoomed_picture.setDevicePixelRatio(ratio);
  QPixmapCache::insert(key, zoomed_picture);
  return zoomed_picture;
}

QPoint resource_pointer_hot_spot(int id) {
  // The generator records the hot spot in the picture's "hotspot" text as "x,y".
  QImageReader reader(QStringLiteral(":/cursors/%1.png").arg(id), "png");
  const QStringList spot = reader.read().text(QStringLiteral("hotspot")).split(',');
  return spot.size() == 2 ? QPoint(spot[0].toInt(), spot[1].toInt()) : QPoint();
}

QIcon load_resource_icon(int id) {
  // Made once for the application and shared by its windows: each size a window is given is
  // sent to the window system with it, so only those the desktop shows are given.
  const QByteArray key = "wlib-icon-" + QByteArray::number(id);
  const QVariant made = qApp ? qApp->property(key.constData()) : QVariant();
  if (made.canConvert<QIcon>()) return made.value<QIcon>();
  QIcon icon;
  for (int size : {16, 32, 48}) {
    const QPixmap pixmap = read_png(QStringLiteral(":/icons/%1_%2.png").arg(id).arg(size));
    if (!pixmap.isNull()) icon.addPixmap(pixmap);
  }
  if (qApp) qApp->setProperty(key.constData(), QVariant::fromValue(icon));
  return icon;
}
