// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between the library's value types and Qt's; private to the library.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <string_view>

#include "wgraphics.h"
#include "wstring.h"

struct WBitmapData {
  QPixmap pixmap;  // device-pixel ratio set, so its logical size is the layout size
};

struct WCursorData {
  QCursor cursor;
  QPoint hotspot;
};

inline QString to_qstring(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline QString to_qstring(const WString& text) {
  return to_qstring(text.view());
}
inline WString from_qstring(const QString& text) {
  return WString(text.toStdString());
}
inline QColor to_qcolor(WColor color) {
  return QColor(color.red, color.green, color.blue);
}

// The Qt font for a font description; "MS Sans Serif" becomes a metric-friendly sans font.
QFont to_qfont(const WFont& font);

// The picture `<folder>/<id>.png` of the resources, its "@2x" copy on dense screens.
QPixmap load_resource_picture(const QString& folder, int id);

// The picture `<folder>/<id>.png` of the resources at `zoom` times its own size, drawn from its
// "@2x" copy wherever that is sharper (above 100 %, or on a dense screen); its device-pixel
// ratio is the screen's, so that it covers its own size times the zoom.
QPixmap zoomed_resource_picture(const QString& folder, int id, double zoom);

// The pixel of mouse pointer `<id>` that marks where it points, at 100 %.
QPoint resource_pointer_hot_spot(int id);

// The window icon: `icons/<id>_<size>.png` of the resources at 16, 32 and 48 pixels, the same
// icon each time for the application.
QIcon load_resource_icon(int id);
