// SPDX-License-Identifier: GPL-3.0-or-later
// Centring a window by the frame it will have.
#include "window_placement.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>
#include <algorithm>

QMargins frame_margins_of(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  // Each margin is the gap between a frame edge and the matching client edge. Before the window is
  // shown both rectangles coincide, so all four margins are 0.
  return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                  frame.right() - client.right(), frame.bottom() - client.bottom());
}

namespace {

bool has_known_frame(const QWidget* window) {
  // A shown window with no frame counts as unknown too, so it cannot lend zero margins.
  return window && window->isWindow() && window->isVisible() &&
         window->frameGeometry() != window->geometry();
}

}  // namespace

QPoint centered_frame_top_left(const QRect& over, const QSize& frame_size, const QRect& work_area) {
  QRect frame(QPoint(0, 0), frame_size);
  frame.moveCenter(over.center());
  // Right and bottom are clamped before left and top. A frame larger than the work area therefore
  // ends with its top left at 0, not at the work area's corner, and overhangs on the right or
  // bottom.
  frame.moveRight(std::min(frame.right(), work_area.right()));
  frame.moveBottom(std::min(frame.bottom(), work_area.bottom()));
  frame.moveLeft(std::max(frame.left(), 0));
  frame.moveTop(std::max(frame.top(), 0));
  return frame.topLeft();
}

QMargins expected_frame_margins(const QWidget* window) {
  if (has_known_frame(window)) return frame_margins_of(window);
  // Takes the first other shown window with a frame, in Qt's order.
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other != window && has_known_frame(other)) return frame_margins_of(other);
  }
  const QStyle* style = window ? window->style() : QApplication::style();
  // Last resort: only a caption bar, with no side or bottom border.
  return QMargins(0, style->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
}
