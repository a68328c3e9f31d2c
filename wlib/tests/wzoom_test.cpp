// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the zoom: places, sizes, fonts and pictures of every window follow it, presses still
// hit, the keys step it, and the step that fits a layout on the screen.
#include "wzoom.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

#include "qt_bridge.h"
#include "test_dialog.h"
#include "wcontrols.h"
#include "wform.h"
#include "wtesting.h"

namespace {

// Each test gets a visible modeless dialog built from kTestDialog. The zoom is process-wide, set
// through WZoom's static calls, so TearDown resets it and flushes destroyed windows, letting the
// next test start unzoomed.
class WZoomTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(form.create(kTestDialog, nullptr));
    form.set_visible(true);
  }
  void TearDown() override {
    WZoom::reset();
    form.destroy();
    wtesting::flush_destroyed_windows();
  }

  // Whether `shown` is `layout` times `zoom`, each edge to the nearest pixel.
  static bool is_zoomed(const QRect& shown, const QRect& layout, double zoom) {
    // Zoomed edges are rounded, so one pixel either way is allowed: 15 times 1.5 is 22.5, and both
    // 22 and 23 pass.
    const auto near = [](int pixels, double exact) { return std::abs(pixels - exact) <= 1.0; };
    return near(shown.x(), layout.x() * zoom) && near(shown.y(), layout.y() * zoom) &&
           near(shown.width(), layout.width() * zoom) &&
           near(shown.height(), layout.height() * zoom);
  }

  void press(QKeyCombination keys) {
    // The window is made active, and that is awaited, before the click, so that the key reaches
    // it.
    form.native()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.native()));
    QTest::keyClick(form.native()->windowHandle(), keys.key(), keys.keyboardModifiers());
  }

  WModelessDialog form;
};

// cb_start of the test dialog: 10, 10, 40, 14 dialog units.
const QRect kButtonLayout(15, 16, 60, 23);

}  // namespace

TEST_F(WZoomTest, EveryStepPlacesAndSizesTheControlsAndTheWindowAtTheirLayoutTimesTheZoom) {
  for (int step : WZoom::kSteps) {
    SCOPED_TRACE(step);
    WZoom::set_percent(step);
    const double zoom = step / 100.0;
    EXPECT_EQ(WZoom::percent(), step);
    // Control 101's layout is kButtonLayout: 10 dialog units across times 1.5 is 15, 10 down times
    // 1.625 is 16.25, so 16, and 14 down is 22.75, so 23.
    EXPECT_TRUE(is_zoomed(form.template_control(101)->geometry(), kButtonLayout, zoom))
        << form.template_control(101)->geometry().x();
    // The window grows with the zoom up to the screen's free area (800 x 600 offscreen), its
    // frame included.
    const QSize window = form.native()->size();
    // The frame is what the outer geometry adds to the client size; taking it from the available
    // area leaves the room the client area can have.
    const QSize frame = form.native()->frameGeometry().size() - window;
    const QSize free = form.native()->screen()->availableGeometry().size() - frame;
    // Where the zoomed 300 by 244 fits, the client size is zoomed. Otherwise each side is cut to
    // the room, so at 300 % the wanted 900 by 732 is cut to the free width and height.
    if (300 * zoom <= free.width() && 244 * zoom <= free.height()) {
      EXPECT_TRUE(is_zoomed(QRect(QPoint(), window), QRect(0, 0, 300, 244), zoom));
    } else {
      EXPECT_EQ(window, QSize(300 * zoom, 244 * zoom).boundedTo(free));
    }
    // The 14-point font of label_7 is 19 pixels high at 100 %; it grows no more than its
    // control, so that its text still fits.
    const int font_pixels = form.template_control(102)->font().pixelSize();
    // The font may lag the exact size by less than a pixel but never exceed it: at 150 % the exact
    // 28.5 allows only 28.
    EXPECT_LE(font_pixels, 19 * zoom);
    EXPECT_GT(font_pixels, 19 * zoom - 1);
  }
}

TEST_F(WZoomTest, AWindowMadeAfterAChangeOpensAtTheZoom) {
  WZoom::set_percent(150);
  WModelessDialog later;
  ASSERT_TRUE(later.create(kTestDialog, nullptr));
  EXPECT_TRUE(is_zoomed(later.template_control(101)->geometry(), kButtonLayout, 1.5));
  later.destroy();
}

TEST_F(WZoomTest, APressInTheMiddleOfAControlHitsItAndIsReportedInLayoutPixels) {
  WLabel label;
  ASSERT_TRUE(label.attach(form, 102));
  std::vector<WMouseEvent> presses;
  label.LeftButtonDownEvent.add([&](const WMouseEvent& at) {
    presses.push_back(at);
    return false;
  });
  WZoom::set_percent(150);
  // The click falls on the widget's middle in zoomed pixels. At 150 % the widget is about 81 by
  // 58, so the press lands near (40, 29) and, divided by 1.5, is reported as (27, 19).
  QTest::mouseClick(label.native(), Qt::LeftButton, {}, label.native()->rect().center());

  ASSERT_EQ(presses.size(), 1u);
  // label_7 is 54 by 39 layout pixels: its middle is about (27, 19) whatever the zoom.
  EXPECT_NEAR(presses[0].x, 27, 1);
  EXPECT_NEAR(presses[0].y, 19, 1);
}

TEST_F(WZoomTest, PlacesAreGivenAndTakenInLayoutPixels) {
  WLabel label;
  ASSERT_TRUE(label.attach(form, 102));
  // Positions are given and read in layout pixels. At 200 % the widget sits at twice them, and
  // after reset it is back on them, so the layout place is kept apart from the zoom.
  WZoom::set_percent(200);
  label.set_left(20);
  label.set_top(30);
  EXPECT_EQ(label.native()->pos(), QPoint(40, 60));
  EXPECT_EQ(label.get_left(), 20);
  EXPECT_EQ(label.get_top(), 30);
  WZoom::reset();
  EXPECT_EQ(label.native()->pos(), QPoint(20, 30));
}

TEST_F(WZoomTest, AbovePerCentAPictureIsDrawnFromItsDoubleSizeArt) {
  WPictureBox picture;
  ASSERT_TRUE(picture.attach(form, 104));
  picture.set_bitmap(WBitmap(101));  // 95 x 83
  WZoom::set_percent(150);

  const QImage shown = qobject_cast<QLabel*>(picture.native())->pixmap().toImage();
  const QSize size(143, 125);  // 95 x 83 times 1.5, to the pixel
  ASSERT_EQ(shown.size(), size);
  const auto scaled_from = [&](const char* file) {
    return QPixmap(file).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
  };
  EXPECT_EQ(shown, scaled_from(":/bitmaps/101@2x.png"));
  EXPECT_NE(shown, scaled_from(":/bitmaps/101.png"));
}

TEST_F(WZoomTest, APictureIsDecodedOnceForItsBitmapAndTheBoxShowingIt) {
  WPictureBox picture;
  ASSERT_TRUE(picture.attach(form, 104));
  const WBitmap bitmap(101);
  picture.set_bitmap(bitmap);

  const QPixmap shown = qobject_cast<QLabel*>(picture.native())->pixmap();
  // Equal cache keys mean the label shows the very pixmap the bitmap holds, not a second decoding
  // of the same file.
  EXPECT_EQ(shown.cacheKey(), bitmap.data()->pixmap.cacheKey());
}

TEST_F(WZoomTest, CtrlPlusMinusAndZeroStepTheZoomWithinItsSteps) {
  struct Case {
    QKeyCombination keys;
    int percent;
  };
  const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
  // The cases run in turn, each from the step the last one left, starting unzoomed: 110, 125, 150,
  // down to 125 and 110, then Ctrl+0 back to 100. Ctrl+= steps up as Ctrl++ does.
  const Case cases[] = {
      {QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), 110},
      {QKeyCombination(Qt::ControlModifier, Qt::Key_Equal), 125},
      {QKeyCombination(keypad, Qt::Key_Plus), 150},
      {QKeyCombination(Qt::ControlModifier, Qt::Key_Minus), 125},
      {QKeyCombination(keypad, Qt::Key_Minus), 110},
      {QKeyCombination(Qt::ControlModifier, Qt::Key_0), 100},
  };
  for (const Case& c : cases) {
    press(c.keys);
    EXPECT_EQ(WZoom::percent(), c.percent);
  }
  WZoom::set_percent(300);
  press(QKeyCombination(Qt::ControlModifier, Qt::Key_Plus));
  EXPECT_EQ(WZoom::percent(), 300);
  WZoom::set_percent(50);
  press(QKeyCombination(Qt::ControlModifier, Qt::Key_Minus));
  EXPECT_EQ(WZoom::percent(), 50);
}

TEST_F(WZoomTest, AChangeIsToldAndGoesToTheNearestStep) {
  std::vector<int> told;
  // 137 lies 12 from 125 and 13 from 150, so it goes to 125; 1000 goes to the top step, 300. The
  // handler is removed at the end, since the event outlives this test's vector.
  const auto id = WZoom::ChangedEvent().add([&](int percent) {
    told.push_back(percent);
    return false;
  });
  WZoom::set_percent(137);
  WZoom::set_percent(125);  // no change: nothing told
  WZoom::set_percent(1000);
  WZoom::ChangedEvent().remove(id);
  EXPECT_EQ(told, std::vector<int>({125, 300}));
}

TEST_F(WZoomTest, AFittedZoomStaysFittedUntilTheZoomIsSetOtherwise) {
  int told = 0;
  const auto id = WZoom::ChangedEvent().add([&](int) {
    ++told;
    return false;
  });
  WZoom::set_percent(WZoom::fitting_percent(kTestDialog));
  const int before = told;
  WZoom::fit(kTestDialog);  // the same step, fitted now: told all the same
  EXPECT_TRUE(WZoom::is_fitted());
  EXPECT_EQ(told, before + 1);
  WZoom::zoom_out();
  EXPECT_FALSE(WZoom::is_fitted());
  WZoom::ChangedEvent().remove(id);
}

TEST_F(WZoomTest, FitIsTheLargestStepAtWhichTheMaximisedLayoutIsSeenWhole) {
  const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
  const int fitting = WZoom::fitting_percent(kTestDialog);
  // The test dialog's window, 300 by 244 layout pixels, holds all its controls.
  const auto fits = [&](int step) {
    return 300 * step <= room.width() * 100 && 244 * step <= room.height() * 100;
  };
  EXPECT_TRUE(fits(fitting));
  const auto next = std::find(WZoom::kSteps.begin(), WZoom::kSteps.end(), fitting) + 1;
  if (next != WZoom::kSteps.end()) {
    EXPECT_FALSE(fits(*next));
  }

  // A control 4000 units square fits at no step, so the answer is the smallest step, 50. A 20 by
  // 10 unit control, 30 by 16 pixels, fits at every step, so its answer is the largest, 300.
  constexpr WTemplateControl kHuge[] = {{1, "big", WControlKind::label, {0, 0, 4000, 4000}}};
  EXPECT_EQ(
      WZoom::fitting_percent(WDialogTemplate{"ID_Huge", "", 10, 10, "8.MS Sans Serif", kHuge}), 50);
  constexpr WTemplateControl kTiny[] = {{1, "small", WControlKind::label, {0, 0, 20, 10}}};
  EXPECT_EQ(
      WZoom::fitting_percent(WDialogTemplate{"ID_Tiny", "", 20, 10, "8.MS Sans Serif", kTiny}),
      300);
}
