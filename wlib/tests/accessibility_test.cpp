// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of what screen readers are told of controls and windows, and of pressable controls:
// reached with Tab, pressed with Space, moved between with the arrow keys, framed when focused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "test_dialog.h"
#include "wcontrols.h"
#include "wform.h"
#include "wtesting.h"

namespace {

using wtesting::AccessibleName;
using wtesting::AccessibleRole;

// clang-format off
// A board of three columns and two rows of pictures (the middle of the top row a pixel lower,
// as drawn by hand), a button beside it and a plain label below.
inline constexpr WTemplateControl kBoardControls[] = {
    // id  name       kind                         x    y   w   h    text
    {101, "cb_start", WControlKind::CommandButton, {150, 10, 40, 14}, "Start"},
    {102, "pictb_6",  WControlKind::PictureBox,    {90,  50, 30, 30}},
    {103, "pictb_1",  WControlKind::PictureBox,    {10,  10, 30, 30}},
    {104, "pictb_5",  WControlKind::PictureBox,    {50,  50, 30, 30}},
    {105, "pictb_2",  WControlKind::PictureBox,    {50,  11, 30, 30}},
    {106, "pictb_4",  WControlKind::PictureBox,    {10,  50, 30, 30}},
    {107, "pictb_3",  WControlKind::PictureBox,    {90,  10, 30, 30}},
    {108, "label_1",  WControlKind::Label,         {10,  90, 60, 10}, "Hallo"},
};
inline constexpr WDialogTemplate kBoardDialog{"ID_Board", "Brett", 200, 110, "8.MS Sans Serif",
                                              kBoardControls};
// clang-format on

class AccessibilityTest : public testing::Test {
 protected:
  void TearDown() override {
    form.Destroy();
    wtesting::FlushDestroyedWindows();
  }

  // Opens `dialog` as the active window.
  void Open(const WDialogTemplate& dialog) {
    ASSERT_TRUE(form.Create(dialog, nullptr));
    form.SetVisible(true);
    form.native()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.native()));
  }

  // Attaches `picture` to `id` and makes it pressable.
  void AttachPressable(WPictureBox& picture, int id) {
    ASSERT_TRUE(picture.Attach(form, id));
    picture.SetPressable(true);
  }

  // Opens the test dialog with its button and its label "7", the cell, attached.
  void OpenWithButtonAndCell() {
    Open(kTestDialog);
    ASSERT_TRUE(button.Attach(form, 101));
    ASSERT_TRUE(cell.Attach(form, 102));
  }

  static void PressKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

  WModelessDialog form;
  WCommandButton button;
  WLabel cell;
};

// The board's pictures in their places on screen: board[row][column].
struct Board {
  WPictureBox pictures[6];
  WPictureBox* at(int row, int column) { return &pictures[row * 3 + column]; }
};
constexpr int kBoardIds[6] = {103, 105, 107, 106, 104, 102};

}  // namespace

TEST_F(AccessibilityTest, ButtonsAndLabelsAreReadByTheirVisibleTextAlsoWhenItChanges) {
  OpenWithButtonAndCell();
  WLabel& label = cell;
  button.SetName("cb_start");
  label.SetName("label_7");

  EXPECT_EQ(AccessibleName(button.native()), QString("Start"));
  EXPECT_EQ(AccessibleRole(button.native()), QAccessible::Button);
  EXPECT_EQ(AccessibleName(label.native()), QString("7"));
  EXPECT_EQ(AccessibleRole(label.native()), QAccessible::StaticText);

  button.SetText("Nochmal");
  label.SetText("G");
  EXPECT_EQ(AccessibleName(button.native()), QString("Nochmal"));
  EXPECT_EQ(AccessibleName(label.native()), QString("G"));
  // The member name stays the object name.
  EXPECT_EQ(label.native()->objectName(), QString("label_7"));
}

TEST_F(AccessibilityTest, APictureIsAGraphicReadByTheDescriptionItIsGiven) {
  Open(kTestDialog);
  WPictureBox picture;
  ASSERT_TRUE(picture.Attach(form, 104));
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  qobject_cast<QLabel*>(picture.native())->setPixmap(QPixmap::fromImage(image));

  EXPECT_EQ(AccessibleRole(picture.native()), QAccessible::Graphic);
  EXPECT_EQ(AccessibleName(picture.native()), QString());
  picture.SetAccessibleName("Ein roter Punkt");
  EXPECT_EQ(AccessibleName(picture.native()), QString("Ein roter Punkt"));
  EXPECT_EQ(wtesting::ShownControlsWithoutAccessibleName(form.native()), QStringList({"textb_1"}));
  picture.SetAccessibleName("");
  EXPECT_TRUE(wtesting::ShownControlsWithoutAccessibleName(form.native()).contains("pictb_1"));
}

TEST_F(AccessibilityTest, AWindowsControlsAreReadRowByRowFromTheTopEachRowFromTheLeft) {
  Open(kTestDialog);
  EXPECT_EQ(
      wtesting::AccessibleReadingOrder(form.native()),
      QStringList({"rtb_zs", "cb_start", "label_7", "cb_2", "pictb_1", "textb_1", "combo_1"}));
}

TEST_F(AccessibilityTest, AWindowWithACaptionKeepsItAndIsReadByTheTitleItIsGiven) {
  Open(kTestDialog);
  EXPECT_EQ(AccessibleName(form.native()), QString("Test"));
  EXPECT_EQ(AccessibleRole(form.native()), QAccessible::Window);
  form.SetTitle("Memory 1");
  EXPECT_EQ(AccessibleName(form.native()), QString("Memory 1"));
  EXPECT_EQ(form.native()->windowTitle(), QString("Test"));
}

TEST_F(AccessibilityTest, AWindowWithoutACaptionShowsTheTitleItIsGiven) {
  constexpr WDialogTemplate kUntitledDialog{"ID_Untitled",     "",           200, 150,
                                            "8.MS Sans Serif", kTestControls};
  Open(kUntitledDialog);
  form.SetTitle("Rechenübung 1");
  EXPECT_EQ(AccessibleName(form.native()), QString("Rechenübung 1"));
  EXPECT_EQ(form.native()->windowTitle(), QString("Rechenübung 1"));
}

TEST_F(AccessibilityTest, APressableLabelIsAButtonReachedWithTabAndPressedWithSpaceInItsMiddle) {
  OpenWithButtonAndCell();
  EXPECT_EQ(cell.native()->focusPolicy(), Qt::NoFocus);
  cell.SetPressable(true);
  std::vector<WMouseEvent> presses;
  cell.LeftButtonDownEvent.Add([&](const WMouseEvent& at) {
    presses.push_back(at);
    return false;
  });

  EXPECT_EQ(AccessibleRole(cell.native()), QAccessible::Button);
  EXPECT_EQ(AccessibleName(cell.native()), QString("7"));
  button.SetFocus();
  PressKey(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), cell.native());
  PressKey(Qt::Key_Space);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(QPoint(presses[0].x, presses[0].y), cell.native()->rect().center());
  // A held key presses once; other keys press nothing.
  QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
  QApplication::sendEvent(cell.native(), &repeated);
  QTest::keyClick(cell.native(), Qt::Key_Return);
  EXPECT_EQ(presses.size(), 1u);
  // A screen reader's press is the press of Space.
  QAccessible::queryAccessibleInterface(cell.native())
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(presses.size(), 2u);
}

TEST_F(AccessibilityTest, TheMouseNeitherFocusesAPressableLabelNorLosesItsPress) {
  OpenWithButtonAndCell();
  cell.SetPressable(true);
  int presses = 0;
  cell.LeftButtonDownEvent.Add([&](const WMouseEvent&) { return ++presses, false; });

  button.SetFocus();
  QTest::mouseClick(cell.native(), Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(QApplication::focusWidget(), button.native());
  // Its focus frame lets the press through.
  cell.SetFocus();
  QTest::mouseClick(cell.native(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(presses, 2);
}

TEST_F(AccessibilityTest, AFocusedPressableControlShowsAFrameAlongItsEdgesWhileFocused) {
  OpenWithButtonAndCell();
  cell.SetPressable(true);
  cell.SetBackColor(WColor{255, 255, 128});
  // The pixels of the four outermost rings, where the frame goes.
  const auto edges = [&] {
    const QImage image = cell.native()->grab().toImage();
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const int from_edge = std::min({x, y, image.width() - 1 - x, image.height() - 1 - y});
        if (from_edge < 4) pixels.push_back(image.pixel(x, y));
      }
    }
    return pixels;
  };
  const std::vector<QRgb> unfocused = edges();

  button.SetFocus();
  PressKey(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), cell.native());
  const QImage focused = cell.native()->grab().toImage();
  EXPECT_EQ(focused.pixelColor(1, 1), QColor(Qt::black));
  EXPECT_EQ(focused.pixelColor(focused.width() / 2, focused.height() - 2), QColor(Qt::black));
  EXPECT_EQ(focused.pixelColor(3, focused.height() / 2), QColor(Qt::white));
  EXPECT_NE(edges(), unfocused);

  button.SetFocus();
  EXPECT_EQ(edges(), unfocused);
}

TEST_F(AccessibilityTest, TheFocusLeftToAControlByAMouseClickIsFramedOnlyOnceAKeyIsPressed) {
  OpenWithButtonAndCell();
  cell.SetPressable(true);
  cell.SetBackColor(WColor{255, 255, 128});
  int presses = 0;
  cell.LeftButtonDownEvent.Add([&](const WMouseEvent&) { return ++presses, false; });
  button.ClickEvent.Add([&] { return button.Hide(), false; });
  const auto framed = [&] { return cell.native()->grab().toImage().pixelColor(1, 1) == Qt::black; };

  // The button, clicked with the mouse, hides itself and leaves the focus to the cell, unframed.
  button.SetFocus();
  QTest::mouseClick(button.native(), Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), cell.native());
  EXPECT_FALSE(framed());
  // Space presses the cell, and from then on the frame shows where the keyboard is.
  PressKey(Qt::Key_Space);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(framed());

  // Reached with the keyboard, it is framed at once.
  button.Show();
  button.SetFocus();
  PressKey(Qt::Key_Space);
  ASSERT_EQ(QApplication::focusWidget(), cell.native());
  EXPECT_TRUE(framed());
}

TEST_F(AccessibilityTest, AHiddenOrNoLongerPressableControlIsNoTabStop) {
  OpenWithButtonAndCell();
  const auto after_tab_from_button = [&] {
    button.SetFocus();
    PressKey(Qt::Key_Tab);
    return QApplication::focusWidget();
  };
  QWidget* next_but_the_cell = after_tab_from_button();
  ASSERT_NE(next_but_the_cell, cell.native());

  cell.SetPressable(true);
  EXPECT_EQ(after_tab_from_button(), cell.native());
  cell.Hide();
  EXPECT_EQ(after_tab_from_button(), next_but_the_cell);
  cell.Show();
  cell.SetPressable(false);
  EXPECT_EQ(after_tab_from_button(), next_but_the_cell);
  EXPECT_EQ(AccessibleRole(cell.native()), QAccessible::StaticText);
}

TEST_F(AccessibilityTest, ArrowKeysMoveTheFocusOverTheBoardByPlaceOnScreen) {
  Open(kBoardDialog);
  Board board;
  for (int k = 0; k < 6; ++k) AttachPressable(board.pictures[k], kBoardIds[k]);

  struct Step {
    Qt::Key key;
    int row, column;  // where the focus is afterwards
  };
  // clang-format off
  const Step steps[] = {
      {Qt::Key_Right, 0, 1}, {Qt::Key_Right, 0, 2}, {Qt::Key_Right, 0, 2},  // stays at the edge
      {Qt::Key_Down,  1, 2}, {Qt::Key_Down,  1, 2}, {Qt::Key_Left,  1, 1},
      {Qt::Key_Up,    0, 1}, {Qt::Key_Left,  0, 0}, {Qt::Key_Up,    0, 0},
  };
  // clang-format on
  board.at(0, 0)->SetFocus();
  for (const Step& step : steps) {
    PressKey(step.key);
    EXPECT_EQ(QApplication::focusWidget(), board.at(step.row, step.column)->native())
        << "after key " << step.key << " expected row " << step.row << " column " << step.column;
  }
}

TEST_F(AccessibilityTest, ArrowKeysSkipHiddenControlsAndFollowMovedOnes) {
  Open(kBoardDialog);
  Board board;
  for (int k = 0; k < 6; ++k) AttachPressable(board.pictures[k], kBoardIds[k]);

  board.at(0, 1)->Hide();
  board.at(0, 0)->SetFocus();
  PressKey(Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), board.at(0, 2)->native());

  // The two corners on the left swap places: Down from the top right corner's row now
  // leads, going left, to the picture that moved up.
  WPictureBox* top_left = board.at(0, 0);
  WPictureBox* bottom_left = board.at(1, 0);
  const int top = top_left->GetTop();
  top_left->SetTop(bottom_left->GetTop());
  bottom_left->SetTop(top);
  PressKey(Qt::Key_Left);
  EXPECT_EQ(QApplication::focusWidget(), bottom_left->native());
}

TEST_F(AccessibilityTest, PressablesTakeTheKeyboardOrderOfTheirPlacesOnScreen) {
  Open(kBoardDialog);
  Board board;
  for (int k = 0; k < 6; ++k) AttachPressable(board.pictures[k], kBoardIds[k]);
  WCommandButton start;
  ASSERT_TRUE(start.Attach(form, 101));

  form.OrderPressableControlsByPlace();
  board.at(0, 0)->SetFocus();
  for (int k = 1; k < 6; ++k) {
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), board.at(k / 3, k % 3)->native()) << "place " << k;
  }
}
