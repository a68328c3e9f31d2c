// SPDX-License-Identifier: GPL-3.0-or-later
// artgen: redraws the game's pictures into the resources folder named on the command line.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "artgen.h"

namespace artgen {

// Makes an image `scale` times the 1x size, so 87 x 79 at scale 2 gives 174 x 158. It fills the
// image with transparency, so unpainted parts stay see-through. It scales the painter before
// `draw` runs, so the drawing keeps working in 1x coordinates.
QImage render(QSize size, int scale, const Drawing& draw) {
  QImage image(size * scale, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                         QPainter::TextAntialiasing);
  painter.scale(scale, scale);
  draw(painter);
  painter.end();
  return image;
}

namespace {

// Returns false at the first pixel whose alpha is below 255; an image with no pixels counts as
// opaque.
bool is_opaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 255) return false;
    }
  }
  return true;
}

// An opaque picture is kept without its alpha channel: the game decodes and draws it faster.
void save(const QImage& image, const QString& path) {
  const QImage kept = is_opaque(image) ? image.convertToFormat(QImage::Format_RGB32) : image;
  // A failed write ends the whole run with status 1, so a half-written resource folder cannot pass
  // unnoticed.
  if (!kept.save(path, "PNG")) {
    std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
}

}  // namespace

void write_picture(const QString& dir, const QString& name, QSize size, const Drawing& draw) {
  QDir().mkpath(dir);
  // Both sizes are painted afresh by `draw`, rather than the 2x copy being an enlargement of the
  // 1x image.
  save(render(size, 1, draw), dir + "/" + name + ".png");
  save(render(size, 2, draw), dir + "/" + name + "@2x.png");
}

void write_cursor(const QString& dir, const QString& name, QSize size, QPoint hotspot,
                  const Drawing& draw) {
  QDir().mkpath(dir);
  // The hot spot stays in 1x pixels for both files, so (12, 1) is written as "12,1" in the 2x copy
  // too.
  const QString spot = QString("%1,%2").arg(hotspot.x()).arg(hotspot.y());
  for (int scale : {1, 2}) {
    QImage image = render(size, scale, draw);
    image.setText("hotspot", spot);
    save(image, dir + "/" + name + (scale == 2 ? "@2x.png" : ".png"));
  }
}

}  // namespace artgen

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // The argument count is checked after QGuiApplication has taken its own options out of argc and
  // argv.
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen RESOURCES_DIR\n");
    return 2;
  }
  const QString resources = QString::fromLocal8Bit(argv[1]);
  // Menu art is generated first, then memory art; both write into the same resources folder.
  artgen::generate_menu_art(resources);
  artgen::generate_memory_art(resources);
  return 0;
}
