// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of centring a window by its frame: over its owner, and kept inside the work area.
#include "window_placement.h"

#include <gtest/gtest.h>

TEST(WindowPlacementTest, CentresTheFrameSoThatTheClientAreaSitsInTheMiddle) {
  const QRect work_area(0, 0, 1280, 1024);
  const QSize client(400, 300);
  const QMargins frame(4, 30, 4, 4);  // a caption bar of 26 pixels above a 4-pixel border
  const QPoint frame_at =
      centered_frame_top_left(QRect(100, 100, 800, 600), client.grownBy(frame), work_area);
  // The whole frame is centred: its middle is the middle of what it is centred over.
  EXPECT_EQ(QRect(frame_at, client.grownBy(frame)).center(), QPoint(499, 399));
  EXPECT_EQ(frame_at, QPoint(296, 233));
}

TEST(WindowPlacementTest, KeepsTheFrameInsideTheWorkArea) {
  const QRect work_area(0, 0, 1280, 1024);
  const struct {
    const char* where;
    QRect over;
    QSize frame;
    QPoint expected;
  } cases[] = {
      {"fits", QRect(0, 0, 1280, 1024), QSize(400, 300), QPoint(440, 362)},
      {"over the right edge", QRect(1200, 100, 100, 100), QSize(400, 300), QPoint(880, 0)},
      {"over the bottom edge", QRect(100, 1000, 100, 100), QSize(400, 300), QPoint(0, 724)},
      {"left of the screen", QRect(-500, 100, 100, 100), QSize(400, 300), QPoint(0, 0)},
      {"larger than the screen", QRect(0, 0, 1280, 1024), QSize(1500, 1200), QPoint(0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(centered_frame_top_left(c.over, c.frame, work_area), c.expected);
  }
}
