// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture, pointer and icon the program uses, loaded by number through the GUI class
// layer, at the sizes the windows are laid out for.
#include <gtest/gtest.h>

#include <QIcon>
#include <QWidget>

#include "test_dialog.h"
#include "wform.h"
#include "wgraphics.h"
#include "wtesting.h"

namespace {

struct PictureSize {
  int first, last;  // resource numbers
  int width, height;
};

// Menu banner and picture, card back, and the four face sets.
constexpr PictureSize kBitmaps[] = {
    {100, 100, 570, 83}, {101, 101, 95, 83}, {102, 102, 87, 79},
    {103, 109, 88, 79},  {110, 112, 87, 79}, {113, 122, 87, 79},
    {123, 132, 87, 79},  {133, 140, 87, 79}, {141, 142, 87, 82},
};

struct HotSpot {
  int id, x, y;
};

constexpr HotSpot kCursors[] = {{100, 12, 1}, {101, 16, 15}, {102, 0, 0}};

}  // namespace

TEST(ResourcesTest, EveryBitmapLoadsAtItsLayoutSize) {
  for (const PictureSize& size : kBitmaps) {
    for (int id = size.first; id <= size.last; ++id) {
      SCOPED_TRACE(id);
      const WBitmap bitmap(id);
      ASSERT_TRUE(bitmap.is_loaded());
      EXPECT_EQ(bitmap.width(), size.width);
      EXPECT_EQ(bitmap.height(), size.height);
    }
  }
  EXPECT_FALSE(WBitmap(143).is_loaded());
}

TEST(ResourcesTest, EveryPointerLoadsWithItsHotSpot) {
  for (const HotSpot& spot : kCursors) {
    SCOPED_TRACE(spot.id);
    const WCursor cursor(spot.id);
    ASSERT_TRUE(cursor.is_loaded());
    EXPECT_EQ(cursor.hot_spot_x(), spot.x);
    EXPECT_EQ(cursor.hot_spot_y(), spot.y);
  }
  EXPECT_FALSE(WCursor(103).is_loaded());
}

// Every size a window is given is sent to the window system with it: the three a desktop shows.
TEST(ResourcesTest, TheProgramIconComesInTheSizesADesktopShowsMadeOnceForAllWindows) {
  WModelessDialog first;
  WModelessDialog second;
  ASSERT_TRUE(first.create(kTestDialog, nullptr));
  ASSERT_TRUE(second.create(kTestDialog, nullptr));
  first.set_icon(100);
  second.set_icon(100);
  const QIcon icon = first.native()->windowIcon();
  EXPECT_EQ(icon.availableSizes(), QList<QSize>({{16, 16}, {32, 32}, {48, 48}}));
  EXPECT_EQ(second.native()->windowIcon().cacheKey(), icon.cacheKey());
  first.destroy();
  second.destroy();
  wtesting::flush_destroyed_windows();
}
