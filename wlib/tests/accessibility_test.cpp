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

using wtesting::accessible_name;
using wtesting::accessible_role;

// clang-format off
// A board of three columns and two rows of pictures (the middle of the top row a pixel lower,
// as drawn by hand), a button beside it and a plain label below.
inline constexpr WTemplateControl kBoardControls[] = {
    // id  name       kind                         x    y   w   h    text
    {101, "cb_start", WControlKind::command_button, {150, 10, 40, 14}, "Start"},
    {102, "pictb_6",  WControlKind::picture_box,    {90,  50, 30, 30}},
    {103, "pictb_1",  WControlKind::picture_box,    {10,  10, 30, 30}},
    {104, "pictb_5",  WControlKind::picture_box,    {50,  50, 30, 30}},
    {105, "pictb_2",  WControlKind::picture_box,    {50,  11, 30, 30}},
    {106, "pictb_4",  WControlKind::picture_box,    {10,  50, 30, 30}},
    {107, "pictb_3",  WControlKind::picture_box,    {90,  10, 30, 30}},
    {108, "label_1",  WControlKind::label,         {10,  90, 60, 10}, "Hallo"},
};
// Used only by the arrow-key and Tab-order tests. The picture ids are in no order of place, so
// only their positions can lead those tests to the expected results.
inline constexpr WDialogTemplate kBoardDialog{"ID_Board", "Brett", 200, 110, "8.MS Sans Serif",
                                              kBoardControls};
// clang-format on

class AccessibilityTest : public testing::Test {
 protected:
  void TearDown() override {
    // Destroying and flushing here keeps one test's window from reaching into the next test's
    // focus and accessibility checks.
    form.destroy();
    wtesting::flush_destroyed_windows();
  }

  // Opens `dialog` as the active window.
  void open(const WDialogTemplate& dialog) {
    ASSERT_TRUE(form.create(dialog, nullptr));
    form.set_visible(true);
    // Keys are sent to QApplication::focusWidget, which is only set once the window is active, so
    // the open waits for that.
    form.native()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.native()));
  }

  // Attaches `picture` to `id` and makes it pressable.
  void attach_pressable(WPictureBox& picture, int id) {
    ASSERT_TRUE(picture.attach(form, id));
    // Made pressable only after a successful attach, so the picture takes focus and arrow keys.
    picture.set_pressable(true);
  }

  // Opens the test dialog with its button and its label "7", the cell, attached.
  void open_with_button_and_cell() {
    open(kTestDialog);
    // Ids 101 and 102 of kTestDialog. The label is read later by its text "7".
    ASSERT_TRUE(button.attach(form, 101));
    ASSERT_TRUE(cell.attach(form, 102));
  }

  // Sends the key to whatever has focus at that moment, so a run of presses follows the focus as
  // it moves.
  static void press_key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

  WModelessDialog form;
  WCommandButton button;
  WLabel cell;
};

// The board's pictures in their places on screen: board[row][column].
struct Board {
  WPictureBox pictures[6];
  // Row-major: index row * 3 + column, so at(1, 2) is pictures[5].
  WPictureBox* at(int row, int column) { return &pictures[row * 3 + column]; }
};
// The template ids in that row-major order: 103 (pictb_1, top left) to 102 (pictb_6, bottom
// right). pictb_2 sits one unit lower than its row yet still counts as part of the top row.
constexpr int kBoardIds[6] = {103, 105, 107, 106, 104, 102};

}  // namespace

TEST_F(AccessibilityTest, ButtonsAndLabelsAreReadByTheirVisibleTextAlsoWhenItChanges) {
  open_with_button_and_cell();
  // A reference, so `label` and `cell` are one and the same control.
  WLabel& label = cell;
  button.set_name("cb_start");
  label.set_name("label_7");

  EXPECT_EQ(accessible_name(button.native()), QString("Start"));
  EXPECT_EQ(accessible_role(button.native()), QAccessible::Button);
  EXPECT_EQ(accessible_name(label.native()), QString("7"));
  // A label that is not pressable is read as static text.
  EXPECT_EQ(accessible_role(label.native()), QAccessible::StaticText);

  button.set_text("Nochmal");
  label.set_text("G");
  EXPECT_EQ(accessible_name(button.native()), QString("Nochmal"));
  EXPECT_EQ(accessible_name(label.native()), QString("G"));
  // The member name stays the object name.
  EXPECT_EQ(label.native()->objectName(), QString("label_7"));
}

TEST_F(AccessibilityTest, APictureIsAGraphicReadByTheDescriptionItIsGiven) {
  open(kTestDialog);
  WPictureBox picture;
  ASSERT_TRUE(picture.attach(form, 104));
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  // Giving it a pixmap makes the picture show something, so it is checked for a name.
  qobject_cast<QLabel*>(picture.native())->setPixmap(QPixmap::fromImage(image));

  EXPECT_EQ(accessible_role(picture.native()), QAccessible::Graphic);
  // With no description given, a picture has no name.
  EXPECT_EQ(accessible_name(picture.native()), QString());
  picture.set_accessible_name("Ein roter Punkt");
  EXPECT_EQ(accessible_name(picture.native()), QString("Ein roter Punkt"));
  // Once the picture is described, only textb_1 of the shown controls in kTestDialog stays
  // nameless.
  EXPECT_EQ(wtesting::shown_controls_without_accessible_name(form.native()),
            QStringList({"textb_1"}));
  picture.set_accessible_name("");
  // An empty description makes the picture, attached at 104 as pictb_1, nameless again.
  EXPECT_TRUE(wtesting::shown_controls_without_accessible_name(form.native()).contains("pictb_1"));
}

TEST_F(AccessibilityTest, AWindowsControlsAreReadRowByRowFromTheTopEachRowFromTheLeft) {
  open(kTestDialog);
  EXPECT_EQ(
      wtesting::accessible_reading_order(form.native()),
      QStringList({"rtb_zs", "cb_start", "label_7", "cb_2", "pictb_1", "textb_1", "combo_1"}));
}

TEST_F(AccessibilityTest, AWindowWithACaptionKeepsItAndIsReadByTheTitleItIsGiven) {
  open(kTestDialog);
  EXPECT_EQ(accessible_name(form.native()), QString("Test"));
  EXPECT_EQ(accessible_role(form.native()), QAccessible::Window);
  form.set_title("Memory 1");
  EXPECT_EQ(accessible_name(form.native()), QString("Memory 1"));
  // set_title changes only what a screen reader hears. The template caption stays on the title
  // bar.
  EXPECT_EQ(form.native()->windowTitle(), QString("Test"));
}

TEST_F(AccessibilityTest, AWindowWithoutACaptionShowsTheTitleItIsGiven) {
  constexpr WDialogTemplate kUntitledDialog{"ID_Untitled",     "",           200, 150,
                                            "8.MS Sans Serif", kTestControls};
  open(kUntitledDialog);
  form.set_title("Rechenübung 1");
  EXPECT_EQ(accessible_name(form.native()), QString("Rechenübung 1"));
  // With an empty caption, the given title goes onto the title bar as well.
  EXPECT_EQ(form.native()->windowTitle(), QString("Rechenübung 1"));
}

TEST_F(AccessibilityTest, APressableLabelIsAButtonReachedWithTabAndPressedWithSpaceInItsMiddle) {
  open_with_button_and_cell();
  // Before set_pressable the label takes no focus at all.
  EXPECT_EQ(cell.native()->focusPolicy(), Qt::NoFocus);
  cell.set_pressable(true);
  std::vector<WMouseEvent> presses;
  cell.LeftButtonDownEvent.add([&](const WMouseEvent& at) {
    presses.push_back(at);
    return false;
  });

  EXPECT_EQ(accessible_role(cell.native()), QAccessible::Button);
  EXPECT_EQ(accessible_name(cell.native()), QString("7"));
  button.set_focus();
  press_key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), cell.native());
  press_key(Qt::Key_Space);
  ASSERT_EQ(presses.size(), 1u);
  // A key press is reported as a left press at the label's middle, rect().center(), not at a mouse
  // position.
  EXPECT_EQ(QPoint(presses[0].x, presses[0].y), cell.native()->rect().center());
  // A held key presses once; other keys press nothing.
  QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
  // The event's autorepeat flag is true, as a held key sends.
  QApplication::sendEvent(cell.native(), &repeated);
  QTest::keyClick(cell.native(), Qt::Key_Return);
  EXPECT_EQ(presses.size(), 1u);
  // A screen reader's press is the press of Space.
  QAccessible::queryAccessibleInterface(cell.native())
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  // The screen reader's press action adds one press, as Space does.
  EXPECT_EQ(presses.size(), 2u);
}

TEST_F(AccessibilityTest, TheMouseNeitherFocusesAPressableLabelNorLosesItsPress) {
  open_with_button_and_cell();
  cell.set_pressable(true);
  int presses = 0;
  // The comma expression counts the press and then returns false.
  cell.LeftButtonDownEvent.add([&](const WMouseEvent&) { return ++presses, false; });

  button.set_focus();
  // The click lands at (3, 4), inside the outer four rings where the frame would be drawn.
  QTest::mouseClick(cell.native(), Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_EQ(presses, 1);
  // The mouse press leaves focus with the button.
  EXPECT_EQ(QApplication::focusWidget(), button.native());
  // Its focus frame lets the press through.
  cell.set_focus();
  QTest::mouseClick(cell.native(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(presses, 2);
}

TEST_F(AccessibilityTest, AFocusedPressableControlShowsAFrameAlongItsEdgesWhileFocused) {
  open_with_button_and_cell();
  cell.set_pressable(true);
  cell.set_back_color(WColor{255, 255, 128});
  // The pixels of the four outermost rings, where the frame goes.
  const auto edges = [&] {
    const QImage image = cell.native()->grab().toImage();
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        // Distance to the nearest border. Below 4 keeps the four outermost rings: for a 30 by 30
        // grab that is 900 − 22 × 22 = 416 pixels.
        const int from_edge = std::min({x, y, image.width() - 1 - x, image.height() - 1 - y});
        if (from_edge < 4) pixels.push_back(image.pixel(x, y));
      }
    }
    return pixels;
  };
  const std::vector<QRgb> unfocused = edges();

  button.set_focus();
  press_key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), cell.native());
  const QImage focused = cell.native()->grab().toImage();
  // Black one pixel in at the top left and two pixels up from the bottom middle, white three
  // pixels in on the left: a frame with a black outer part and a white inner part.
  EXPECT_EQ(focused.pixelColor(1, 1), QColor(Qt::black));
  EXPECT_EQ(focused.pixelColor(focused.width() / 2, focused.height() - 2), QColor(Qt::black));
  EXPECT_EQ(focused.pixelColor(3, focused.height() / 2), QColor(Qt::white));
  EXPECT_NE(edges(), unfocused);

  button.set_focus();
  // Once focus leaves, the edge pixels match the unfocused grab exactly, so the frame is fully
  // gone.
  EXPECT_EQ(edges(), unfocused);
}

TEST_F(AccessibilityTest, TheFocusLeftToAControlByAMouseClickIsFramedOnlyOnceAKeyIsPressed) {
  open_with_button_and_cell();
  cell.set_pressable(true);
  cell.set_back_color(WColor{255, 255, 128});
  int presses = 0;
  cell.LeftButtonDownEvent.add([&](const WMouseEvent&) { return ++presses, false; });
  // Hiding the focused button on its click hands focus on to the cell.
  button.ClickEvent.add([&] { return button.hide(), false; });
  // Framed means the pixel at (1, 1), in the frame's black outer part, is black.
  const auto framed = [&] { return cell.native()->grab().toImage().pixelColor(1, 1) == Qt::black; };

  // The button, clicked with the mouse, hides itself and leaves the focus to the cell, unframed.
  button.set_focus();
  QTest::mouseClick(button.native(), Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), cell.native());
  EXPECT_FALSE(framed());
  // Space presses the cell, and from then on the frame shows where the keyboard is.
  press_key(Qt::Key_Space);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(framed());

  // Reached with the keyboard, it is framed at once.
  button.show();
  button.set_focus();
  // Space clicks the shown button, which hides itself again, so this time the cell gets focus
  // through the keyboard.
  press_key(Qt::Key_Space);
  ASSERT_EQ(QApplication::focusWidget(), cell.native());
  EXPECT_TRUE(framed());
}

TEST_F(AccessibilityTest, AHiddenOrNoLongerPressableControlIsNoTabStop) {
  open_with_button_and_cell();
  const auto after_tab_from_button = [&] {
    // Starts from the button each time, so each call checks the same single Tab step.
    button.set_focus();
    press_key(Qt::Key_Tab);
    return QApplication::focusWidget();
  };
  // What Tab reaches while the cell is not pressable. The hidden and non-pressable cases must
  // reach this same widget.
  QWidget* next_but_the_cell = after_tab_from_button();
  ASSERT_NE(next_but_the_cell, cell.native());

  cell.set_pressable(true);
  EXPECT_EQ(after_tab_from_button(), cell.native());
  cell.hide();
  EXPECT_EQ(after_tab_from_button(), next_but_the_cell);
  cell.show();
  cell.set_pressable(false);
  EXPECT_EQ(after_tab_from_button(), next_but_the_cell);
  // Taking pressability away also turns the cell back from a button into static text for screen
  // readers.
  EXPECT_EQ(accessible_role(cell.native()), QAccessible::StaticText);
}

TEST_F(AccessibilityTest, ArrowKeysMoveTheFocusOverTheBoardByPlaceOnScreen) {
  open(kBoardDialog);
  Board board;
  // Attached in row-major order, so board.at(row, column) is the picture at that place.
  for (int k = 0; k < 6; ++k) attach_pressable(board.pictures[k], kBoardIds[k]);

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
  board.at(0, 0)->set_focus();
  // Right at column 2 and Down at row 1 leave focus in place: the board has no wrap-around.
  for (const Step& step : steps) {
    press_key(step.key);
    EXPECT_EQ(QApplication::focusWidget(), board.at(step.row, step.column)->native())
        << "after key " << step.key << " expected row " << step.row << " column " << step.column;
  }
}

TEST_F(AccessibilityTest, ArrowKeysSkipHiddenControlsAndFollowMovedOnes) {
  open(kBoardDialog);
  Board board;
  for (int k = 0; k < 6; ++k) attach_pressable(board.pictures[k], kBoardIds[k]);

  // With the top middle hidden, Right from the top left skips over it to the top right.
  board.at(0, 1)->hide();
  board.at(0, 0)->set_focus();
  press_key(Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), board.at(0, 2)->native());

  // The two corners on the left swap places: Down from the top right corner's row now
  // leads, going left, to the picture that moved up.
  WPictureBox* top_left = board.at(0, 0);
  WPictureBox* bottom_left = board.at(1, 0);
  const int top = top_left->get_top();
  top_left->set_top(bottom_left->get_top());
  // After the swap the picture attached for row 1, column 0 sits at y 10. Left from the top right
  // skips the hidden middle and reaches it.
  bottom_left->set_top(top);
  press_key(Qt::Key_Left);
  EXPECT_EQ(QApplication::focusWidget(), bottom_left->native());
}

TEST_F(AccessibilityTest, PressablesTakeTheKeyboardOrderOfTheirPlacesOnScreen) {
  open(kBoardDialog);
  Board board;
  for (int k = 0; k < 6; ++k) attach_pressable(board.pictures[k], kBoardIds[k]);
  WCommandButton start;
  // The Start button lies on the top row to the right of the board, yet the expected Tab sequence
  // goes from the top right picture straight to the bottom left.
  ASSERT_TRUE(start.attach(form, 101));

  form.order_pressable_controls_by_place();
  board.at(0, 0)->set_focus();
  for (int k = 1; k < 6; ++k) {
    press_key(Qt::Key_Tab);
    // k / 3 and k % 3 turn place k into row and column: k = 4 is row 1, column 1.
    EXPECT_EQ(QApplication::focusWidget(), board.at(k / 3, k % 3)->native()) << "place " << k;
  }
}

TEST_F(AccessibilityTest, ATitleEndsWithTheEndingGivenAfterCaptionOrTitleAlsoAtTheNextOpening) {
  constexpr WDialogTemplate kUntitledDialog{"ID_Untitled",     "",           200, 150,
                                            "8.MS Sans Serif", kTestControls};
  struct Case {
    const WDialogTemplate& dialog;
    const char* window_title;
  };
  // On the title bar the ending follows the caption "Test" where there is one, and the given title
  // where the caption is empty. A screen reader hears title and ending in both cases.
  const Case cases[] = {{kTestDialog, "Test – Lena"}, {kUntitledDialog, "Rechenübung 1 – Lena"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window_title);
    open(c.dialog);
    form.set_title("Rechenübung 1");
    form.set_title_ending(" – Lena");
    EXPECT_EQ(form.native()->windowTitle(), QString(c.window_title));
    EXPECT_EQ(accessible_name(form.native()), QString("Rechenübung 1 – Lena"));
    form.destroy();
    open(c.dialog);
    form.set_title("Rechenübung 1");
    // After destroy and reopen, the ending set before still applies without calling
    // set_title_ending again.
    EXPECT_EQ(form.native()->windowTitle(), QString(c.window_title));
    // An empty WString removes the ending.
    form.set_title_ending(WString());
    EXPECT_EQ(accessible_name(form.native()), QString("Rechenübung 1"));
    form.destroy();
  }
}
