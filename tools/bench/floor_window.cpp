// SPDX-License-Identifier: GPL-3.0-or-later
// floor_window: the floor of the start-up benchmark. A bare Qt Widgets window with as many
// controls as the game's menu and no artwork, shown maximised: no program of ours can show
// its first window faster than this.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace {
// The menu's controls: fifteen buttons, six texts, two pictures and the hidden text box.
constexpr int kButtons = 15;
constexpr int kLabels = 8;
}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Floor"));
  for (int i = 0; i < kButtons; ++i) {
    auto* button = new QPushButton(QStringLiteral("Button %1").arg(i + 1), &window);
    button->setGeometry(10 + (i % 5) * 120, 10 + (i / 5) * 40, 110, 30);
  }
  for (int i = 0; i < kLabels; ++i) {
    auto* label = new QLabel(QStringLiteral("Text %1").arg(i + 1), &window);
    label->setGeometry(10 + (i % 4) * 150, 140 + (i / 4) * 40, 140, 30);
  }
  (new QPlainTextEdit(&window))->hide();
  window.showMaximized();
  return QApplication::exec();
}
