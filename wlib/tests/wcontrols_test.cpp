// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the controls: attaching by id, their properties, mouse events and the message box.
#include "wcontrols.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <vector>

#include "test_dialog.h"
#include "wfiledialog.h"
#include "wform.h"
#include "wmessagebox.h"
#include "wtesting.h"

namespace {

// Each test gets a shown modeless dialog built from kTestDialog, so the template's controls 101 to
// 107 exist for the test to attach to.
class WControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The ASSERT ends the test at once if the dialog cannot be created, since every attach in the
    // test body would fail anyway.
    ASSERT_TRUE(form.create(kTestDialog, nullptr));
    form.set_visible(true);
  }
  void TearDown() override {
    form.destroy();
    wtesting::flush_destroyed_windows();
  }
  WModelessDialog form;
};

}  // namespace

// attach succeeds only when the id is in the template and its kind matches the wrapper: 101 is a
// command_button, so a WLabel cannot take it, and 999 is in no row.
TEST_F(WControlsTest, AttachesOnlyToATemplateControlOfItsKind) {
  WCommandButton button;
  WLabel not_a_label;
  WLabel missing;
  EXPECT_TRUE(button.attach(form, 101));
  EXPECT_FALSE(not_a_label.attach(form, 101));
  EXPECT_FALSE(missing.attach(form, 999));
  // The button's text comes from the template row of 101.
  EXPECT_EQ(button.get_text(), WString("Start"));
  // A control that is not attached does nothing and reports nothing.
  not_a_label.set_text("x");
  EXPECT_EQ(not_a_label.get_text(), WString());
}

// set_name sets the widget's objectName but leaves its accessibleName empty, as the checks below
// expect.
TEST_F(WControlsTest, SetsTextVisibilityPlaceAndName) {
  WLabel cell;
  ASSERT_TRUE(cell.attach(form, 102));
  cell.set_name("label_7");
  cell.set_text("G");
  cell.set_left(12);
  cell.set_top(34);
  cell.hide();

  QWidget* widget = form.template_control(102);
  EXPECT_EQ(widget->objectName(), QString("label_7"));
  EXPECT_EQ(widget->accessibleName(), QString());
  EXPECT_EQ(qobject_cast<QLabel*>(widget)->text(), QString("G"));
  // get_left and get_top report the same values as the widget's position, so left and top use the
  // coordinates of the widget's parent.
  EXPECT_EQ(widget->pos(), QPoint(12, 34));
  EXPECT_EQ(cell.get_left(), 12);
  EXPECT_EQ(cell.get_top(), 34);
  EXPECT_FALSE(cell.is_visible());
  cell.show();
  EXPECT_TRUE(cell.is_visible());
}

TEST_F(WControlsTest, ReportsClicksAndLeftButtonPressesWhereTheyHappen) {
  WCommandButton button;
  WLabel cell;
  ASSERT_TRUE(button.attach(form, 101));
  ASSERT_TRUE(cell.attach(form, 102));
  int clicks = 0;
  // The -1 values show that no left-button handler has run yet.
  WMouseEvent pressed_at{-1, -1};
  button.ClickEvent.add([&] {
    ++clicks;
    // Returning false leaves the event unhandled, so any older handlers still run.
    return false;
  });
  cell.LeftButtonDownEvent.add([&](const WMouseEvent& at) {
    pressed_at = at;
    return false;
  });

  QTest::mouseClick(button.native(), Qt::LeftButton);
  // A right-button press must not fire LeftButtonDownEvent, so pressed_at keeps its -1.
  QTest::mousePress(cell.native(), Qt::RightButton, {}, QPoint(5, 6));
  EXPECT_EQ(pressed_at.x, -1);
  QTest::mousePress(cell.native(), Qt::LeftButton, {}, QPoint(5, 6));

  EXPECT_EQ(clicks, 1);
  // The reported point is in the control's own coordinates, the (5, 6) given to the press.
  EXPECT_EQ(pressed_at.x, 5);
  EXPECT_EQ(pressed_at.y, 6);
}

TEST_F(WControlsTest, EveryPressOfADoubleClickIsALeftButtonDown) {
  WLabel cell;
  ASSERT_TRUE(cell.attach(form, 102));
  int presses = 0;
  cell.LeftButtonDownEvent.add([&](const WMouseEvent&) {
    ++presses;
    return false;
  });

  // A double click as the window system delivers it: its second press comes as a double click.
  const QPoint at(5, 6);
  const QPointF global = cell.native()->mapToGlobal(QPointF(at));
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    // The press and the double click carry the left button as held; the two releases carry no
    // button.
    const bool down = type != QEvent::MouseButtonRelease;
    QMouseEvent event(type, QPointF(at), global, Qt::LeftButton,
                      down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(cell.native(), &event);
  }
  // Two, not one: the double-click event of the second press counts as a left-button down too.
  EXPECT_EQ(presses, 2);
}

// A control with a MouseMoveEvent handler gets its own moves; a move over one without a handler
// goes to the form's MouseMoveEvent instead.
TEST_F(WControlsTest, AMoveOverAControlWithoutMoveHandlerIsAMoveOverTheWindow) {
  WLabel with_handler;
  WPictureBox without_handler;
  ASSERT_TRUE(with_handler.attach(form, 102));
  ASSERT_TRUE(without_handler.attach(form, 104));
  int control_moves = 0;
  with_handler.MouseMoveEvent.add([&](const WMouseEvent&) {
    ++control_moves;
    return false;
  });
  std::vector<QPoint> window_moves;
  form.MouseMoveEvent.add([&](const WMouseEvent& at) {
    window_moves.emplace_back(at.x, at.y);
    return false;
  });

  QTest::mouseMove(with_handler.native(), QPoint(7, 8));
  QTest::mouseMove(without_handler.native(), QPoint(3, 4));

  EXPECT_EQ(control_moves, 1);
  // Reported where it happened in the window's client area.
  const QPoint in_window = without_handler.native()->pos() + QPoint(3, 4);
  EXPECT_EQ(window_moves, std::vector<QPoint>{in_window});
}

TEST_F(WControlsTest, AFramedButtonHasARaisedBorderAroundTheButton) {
  QWidget* plain = form.template_control(101);
  QWidget* framed = form.template_control(107);
  const QImage plain_look = plain->grab().toImage();
  const QImage framed_look = framed->grab().toImage();
  // The middle row crosses the frame: column 0 is its outer left edge, the last column its right
  // edge.
  const int middle = framed_look.height() / 2;
  const QPalette& palette = framed->palette();
  // Light outside on the left and darker than the button on the right: a raised frame.
  EXPECT_EQ(framed_look.pixelColor(0, middle), palette.color(QPalette::Light));
  EXPECT_LT(framed_look.pixelColor(framed_look.width() - 1, middle).lightness(),
            palette.color(QPalette::Button).lightness());
  // The plain button's left edge is not the Light colour, so the frame check above tells the
  // kStyleFramed button apart.
  EXPECT_NE(plain_look.pixelColor(0, middle), palette.color(QPalette::Light));
}

// The click handler destroys the form and the DestroyEvent handler then deletes the button, so the
// library must not use the button after its ClickEvent handler returns.
TEST_F(WControlsTest, AHandlerMayDestroyTheWindowOfItsOwnControl) {
  auto button = std::make_unique<WCommandButton>();
  ASSERT_TRUE(button->attach(form, 101));
  form.DestroyEvent.add([&] {
    button.reset();
    return false;
  });
  button->ClickEvent.add([&] {
    form.destroy();
    return false;
  });

  QTest::mouseClick(form.template_control(101), Qt::LeftButton);
  EXPECT_FALSE(form.has_window());
  EXPECT_EQ(button, nullptr);
}

// After the form is destroyed and its windows flushed, the control is detached, and set_text and
// get_text act as on a control never attached.
TEST_F(WControlsTest, ControlsLetGoWhenTheWindowIsDestroyed) {
  WLabel cell;
  ASSERT_TRUE(cell.attach(form, 102));
  form.destroy();
  wtesting::flush_destroyed_windows();
  EXPECT_FALSE(cell.is_attached());
  cell.set_text("safe");  // no window left: nothing happens
  EXPECT_EQ(cell.get_text(), WString());
}

// Return and keypad Enter each click once; a held Return's auto-repeated press, marked by the last
// constructor argument, does not, so the count is 2.
TEST_F(WControlsTest, ReturnOrEnterPressesTheFocusedButtonOnce) {
  WCommandButton button;
  ASSERT_TRUE(button.attach(form, 101));
  int clicks = 0;
  button.ClickEvent.add([&] {
    ++clicks;
    return false;
  });
  form.native()->activateWindow();
  // The test activates the window and waits for it before giving the button focus and pressing
  // keys.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.native()));
  button.set_focus();
  QTest::keyClick(button.native(), Qt::Key_Return);
  QTest::keyClick(button.native(), Qt::Key_Enter, Qt::KeypadModifier);
  QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
  QApplication::sendEvent(button.native(), &repeated);  // a held key repeats
  EXPECT_EQ(clicks, 2);
}

// Once a control has a back colour of its own, its text is black, not the form's white; a control
// given both colours keeps its own fore colour (0, 255, 0).
TEST_F(WControlsTest, AControlGivenOnlyABackgroundHasBlackTextWhateverTheWindowsTextColour) {
  form.set_back_color({0, 0, 128});
  form.set_fore_color({255, 255, 255});
  WLabel background_only;
  WPictureBox both;
  ASSERT_TRUE(background_only.attach(form, 102));
  ASSERT_TRUE(both.attach(form, 104));
  background_only.set_back_color({255, 255, 128});
  both.set_fore_color({0, 255, 0});
  both.set_back_color({255, 255, 128});

  const QPalette palette = background_only.native()->palette();
  EXPECT_EQ(palette.color(QPalette::Window), QColor(255, 255, 128));
  EXPECT_EQ(palette.color(QPalette::WindowText), QColor(0, 0, 0));
  EXPECT_EQ(both.native()->palette().color(QPalette::WindowText), QColor(0, 255, 0));
}

TEST_F(WControlsTest, RichTextBoxReadsTheLinesOfItsPlainText) {
  WRichTextBox box;
  ASSERT_TRUE(box.attach(form, 103));
  box.set_text("auto\nhaus\nbaum");
  // The three lines of "auto\nhaus\nbaum".
  EXPECT_EQ(box.get_line_count(), 3);
  // Lines are counted from zero: 1 is the second line; 3 is past the last of three and gives an
  // empty string.
  EXPECT_EQ(box.get_line(1), WString("haus"));
  EXPECT_EQ(box.get_line(3), WString());
}

// Control 105 has kStyleLowerCase: typed capitals, the umlaut Ä included, arrive lower case and
// the space is kept.
TEST_F(WControlsTest, LowerCaseTextBoxTurnsTypedLettersIntoLowerCase) {
  WTextBox entry;
  ASSERT_TRUE(entry.attach(form, 105));
  QTest::keyClicks(entry.native(), "Auto ÄPFEL");
  EXPECT_EQ(entry.get_text(), WString("auto äpfel"));
}

// Typed letters do not count; Return and Enter each fire ReturnPressedEvent once.
TEST_F(WControlsTest, TextBoxReportsTheEnterKey) {
  WTextBox entry;
  ASSERT_TRUE(entry.attach(form, 105));
  int presses = 0;
  entry.ReturnPressedEvent.add([&] {
    ++presses;
    return false;
  });
  QTest::keyClicks(entry.native(), "haus");
  EXPECT_EQ(presses, 0);
  QTest::keyClick(entry.native(), Qt::Key_Return);
  QTest::keyClick(entry.native(), Qt::Key_Enter);
  EXPECT_EQ(presses, 2);
}

TEST_F(WControlsTest, LowerCaseTextBoxKeepsCursorUndoPasteAndComposedLetters) {
  WTextBox entry;
  ASSERT_TRUE(entry.attach(form, 105));
  auto* line = qobject_cast<QLineEdit*>(entry.native());
  ASSERT_NE(line, nullptr);

  QTest::keyClicks(line, "hs");
  line->setCursorPosition(1);
  // The capital typed at position 1 of "hs" becomes "a", giving "has" with the cursor after it at
  // 2.
  QTest::keyClicks(line, "A");
  EXPECT_EQ(line->text(), QString("has"));
  EXPECT_EQ(line->cursorPosition(), 2);  // right after the letter just typed

  // Pasted with the keyboard, at the cursor.
  QGuiApplication::clipboard()->setText("U");
  // The pasted "U" goes in lower case at the cursor: "ha" + "u" + "s".
  QTest::keySequence(line, QKeySequence::Paste);
  EXPECT_EQ(line->text(), QString("haus"));

  // A letter composed by an input method (a dead key, for instance) arrives as a commit.
  line->end(false);
  QInputMethodEvent composed;
  composed.setCommitString("Ö");
  QApplication::sendEvent(line, &composed);
  // A committed letter is lowered too: "Ö" becomes "ö".
  EXPECT_EQ(line->text(), QString("hausö"));

  // Undo steps back through the edits as in any line edit (the letters typed and pasted at
  // one place make one step).
  line->undo();
  EXPECT_EQ(line->text(), QString("haus"));
  // The second undo takes back the typed "a" and the pasted "u" together, leaving "hs".
  line->undo();
  EXPECT_EQ(line->text(), QString("hs"));
}

TEST_F(WControlsTest, ComboBoxShowsItsTemplateTextOverItsItems) {
  WComboBox tempo;
  ASSERT_TRUE(tempo.attach(form, 106));
  for (const char* item : {"500", "1000", "2000"}) tempo.add_item(item);
  // After items are added, the text is still the template's "Tempo".
  EXPECT_EQ(tempo.get_text(), WString("Tempo"));
  tempo.set_text("1000");
  EXPECT_EQ(tempo.get_text(), WString("1000"));
}

// Found by the event storm: in the memory window Space pressed the hidden Start mid-round.
TEST_F(WControlsTest, AButtonHiddenWhileItsWindowIsInactiveIsNotPressedBySpace) {
  WCommandButton start;
  ASSERT_TRUE(start.attach(form, 101));
  int clicks = 0;
  start.ClickEvent.add([&] {
    ++clicks;
    return false;
  });
  // Start is focused while the form is the active window; activating the other dialog keeps it as
  // the form's focus widget.
  start.set_focus();
  WModelessDialog other;
  ASSERT_TRUE(other.create(kTestDialog, nullptr));
  other.set_visible(true);
  other.native()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(other.native()));
  ASSERT_EQ(form.native()->focusWidget(), start.native());  // kept for when it is active

  // A key may reach the window before its activation does, as a quick child's does.
  start.hide();
  // Space is sent to the form's window handle while the form is still inactive; the hidden Start
  // must not be clicked.
  QTest::keyClick(form.native()->windowHandle(), Qt::Key_Space);
  EXPECT_EQ(clicks, 0);
  // The second dialog is local to this test, so the test destroys it itself.
  other.destroy();
}

TEST_F(WControlsTest, TheMessageBoxGivesActivationAndFocusBack) {
  WTextBox entry;
  ASSERT_TRUE(entry.attach(form, 105));
  QWidget* window = form.native();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  entry.set_focus();
  ASSERT_EQ(QApplication::focusWidget(), entry.native());

  // confirm_next_message lets the next show_message_box return without anyone pressing a button.
  wtesting::confirm_next_message(nullptr);
  show_message_box("Ergebnis", "Note 1");

  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  // Once the box is gone, the form is active again and the entry has focus again.
  EXPECT_EQ(QApplication::focusWidget(), entry.native());
}

TEST(WMessageBoxTest, AWindowShownJustBeforeIsActiveWhenTheBoxCloses) {
  // The window manager has not activated the window yet when the box opens.
  WModelessDialog menu;
  ASSERT_TRUE(menu.create(kTestDialog, nullptr));
  menu.set_visible(true);
  // The dialog is shown but not yet active when the box opens.
  ASSERT_EQ(QApplication::activeWindow(), nullptr);

  wtesting::confirm_next_message(nullptr);
  show_message_box("WARNUNG!!!", "Text");

  EXPECT_TRUE(QTest::qWaitForWindowActive(menu.native()));
  menu.destroy();
  wtesting::flush_destroyed_windows();
}

TEST(WMessageBoxTest, ABoxOfAnOwnerIsADialogOfItsWindowInTheDesktopsColours) {
  WModelessDialog owner;
  ASSERT_TRUE(owner.create(kTestDialog, nullptr));
  owner.set_back_color({0, 0, 128});
  owner.set_visible(true);
  QWidget* box = nullptr;
  // The callback runs while the box is open, so it can check the active modal widget: its window
  // is transient for the owner's, and it keeps the application palette, not the owner's dark blue
  // background.
  wtesting::confirm_next_message([&](const WString&, const WString&) {
    box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowHandle()->transientParent(), owner.native()->windowHandle());
    EXPECT_EQ(box->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Window));
  });
  show_message_box("Ergebnis", "Note 1", &owner);
  EXPECT_NE(box, nullptr);
  owner.destroy();
  wtesting::flush_destroyed_windows();
}

TEST(WMessageBoxTest, AQuestionIsAnsweredYesOrNo) {
  for (bool yes : {true, false}) {
    // The next ask_yes_no returns the answer given here, once for yes and once for no.
    wtesting::answer_next_question(yes);
    EXPECT_EQ(ask_yes_no("Spieler entfernen", "Anna entfernen?"), yes);
  }
}

TEST(WMessageBoxTest, ASecretIsTypedInAMaskedFieldOrCancelled) {
  bool masked = false;
  // "4711" is typed into the next secret prompt, and masked reports whether the field hides what
  // is typed; std::nullopt stands for a cancelled prompt.
  wtesting::answer_next_secret("4711", &masked);
  EXPECT_EQ(ask_secret("Eltern-PIN", "Eltern-PIN:"), WString("4711"));
  EXPECT_TRUE(masked);
  wtesting::answer_next_secret(std::nullopt);
  EXPECT_EQ(ask_secret("Eltern-PIN", "Eltern-PIN:"), std::nullopt);
}

TEST(WFileDialogTest, GivesTheFileNamedOrNoneWhenCancelled) {
  wtesting::TemporaryWorkingDirectory directory;
  const auto named = directory.path() / "runden.csv";
  // The name given here comes back instead of the suggested "fortschritt.csv"; std::nullopt means
  // the dialog was cancelled.
  wtesting::answer_next_file_dialog(named);
  EXPECT_EQ(ask_file_to_save("Exportieren", directory.path() / "fortschritt.csv",
                             "CSV-Dateien (*.csv)", nullptr),
            named);
  wtesting::answer_next_file_dialog(std::nullopt);
  EXPECT_EQ(ask_file_to_save("Exportieren", named, "CSV-Dateien (*.csv)", nullptr), std::nullopt);
}

TEST(WMessageBoxTest, ShowsCaptionAndTextAndReturnsWhenConfirmed) {
  WString caption, text;
  // The callback receives the caption and the text unchanged, including the line break.
  wtesting::confirm_next_message([&](const WString& c, const WString& t) {
    caption = c;
    text = t;
  });
  show_message_box("Ergebnis", "Zeile 1\nZeile 2");
  EXPECT_EQ(caption, WString("Ergebnis"));
  EXPECT_EQ(text, WString("Zeile 1\nZeile 2"));
}
