// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the main menu form in an offscreen window: welcome message, descriptions,
// controls of the template and the hand-off written by every exercise button.
#include "form1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wsettings.h"
#include "wtesting.h"

namespace fs = std::filesystem;

namespace {

// Notes, in the order they come, the paintings of the menu's window and the showings of message
// boxes.
class ShowAndPaintOrder final : public QObject {
 public:
  // Installed on the application rather than on one widget, the filter sees the events of every
  // object, so it catches both the menu's window and the message box; the destructor removes it,
  // so it watches only while the test's local object lives.
  ShowAndPaintOrder() { qApp->installEventFilter(this); }
  ~ShowAndPaintOrder() override { qApp->removeEventFilter(this); }

  std::vector<std::string> seen;

 protected:
  // The menu's window and the message box are told apart by their object names, "Form1" and
  // "WMessageBox"; returning false lets every event go on to its target, so the filter only
  // observes and never changes what is painted or shown.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->objectName() == "Form1") {
      seen.emplace_back("menu painted");
    } else if (event->type() == QEvent::Show && watched->objectName() == "WMessageBox") {
      seen.emplace_back("message shown");
    }
    return false;
  }
};

// The directory is declared before the menu, so the menu is made inside the test's own working
// directory and destroyed before that directory goes; hand_off_file() reads "z.txt" relative to
// it.
class Form1Test : public testing::Test {
 protected:
  // Destroys the menu's window while the fixture still exists, then flushes the destroyed windows,
  // so no window of one test is still around when the next test begins.
  void TearDown() override {
    form.destroy();
    wtesting::flush_destroyed_windows();
  }

  // Creates the menu and confirms the welcome message, recording what the labels showed
  // while it was open.
  void open_menu() {
    // The callback runs while the welcome message is open, before it is confirmed: what it records
    // is the state of the menu behind the message, which the tests later compare with the state
    // after it.
    wtesting::confirm_next_message([this](const WString& caption, const WString& text) {
      welcome_caption = caption;
      welcome_text = text;
      window_visible_during_welcome = form.native() && form.native()->isVisible();
      for (WLabel* label : labels()) labels_during_welcome += label->get_text().str();
    });
    // create() returns false on failure, and the reason is then read from last_error(); the ASSERT
    // stops the test there.
    ASSERT_TRUE(form.create()) << form.last_error().str();
    // Every control of the template that no member took up is reported as a separate failure,
    // while the test still goes on.
    for (std::string_view unbound : form.unbound_controls())
      ADD_FAILURE() << "unbound: " << unbound;
  }

  // The six description labels; get() gives nullptr while the menu has no window, so this is
  // called only after create().
  std::array<WLabel*, 6> labels() const {
    return {form.label_1.get(), form.label_2.get(), form.label_3.get(),
            form.label_4.get(), form.label_5.get(), form.label_6.get()};
  }

  // Reads the whole file as bytes; when it does not exist the stream reads nothing and the result
  // is empty, which no expected digit matches.
  static std::string hand_off_file() {
    std::ifstream in("z.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Each test has a directory of its own, where the menu writes its hand-off file.
  wtesting::TemporaryWorkingDirectory directory;
  // Built with the default hand-off and recorder, so the rounds finished in these tests are kept
  // by the recorder's default and not in a file of the test.
  Form1 form;
  WString welcome_caption, welcome_text;
  bool window_visible_during_welcome = false;
  std::string labels_during_welcome;
};

}  // namespace

// The filter object is made before open_menu(), so it sees the first paint of the menu's window.
TEST_F(Form1Test, TheMenuIsDrawnBeforeTheWelcomeMessageIsShownOverIt) {
  const ShowAndPaintOrder order;
  open_menu();

  // The size check guards the index below: at least the paint and the showing of the message must
  // both have been noted.
  ASSERT_GE(order.seen.size(), 2u);
  // The first note must be a paint of the menu: the message box cannot have been shown before the
  // menu was drawn once.
  EXPECT_EQ(order.seen[0], "menu painted");
  EXPECT_NE(std::ranges::find(order.seen, "message shown"), order.seen.end());
}

TEST_F(Form1Test, WelcomesThePlayerBeforeTheDescriptionsAppear) {
  open_menu();

  EXPECT_EQ(welcome_caption, WString("WARNUNG!!!"));
  // rfind(text, 0) == 0 is a prefix test: it finds the text only at position 0.
  EXPECT_EQ(welcome_text.str().rfind(
                "Dieses Programm ist Privateigentum der Geheim-Dedektivschule\nWolkenbrunn und "
                "darf nur an Geheimdedektivstudenten weitergegeben werden.\n",
                0),
            0u);
  EXPECT_NE(welcome_text.str().find("folgendes Unternehmen beauftragt:\nDas Projektteam"),
            std::string::npos);
  // Both values were taken inside the message's callback: the window already stands on the screen,
  // and the descriptions are still empty while the message is open.
  EXPECT_TRUE(window_visible_during_welcome);
  EXPECT_EQ(labels_during_welcome, "");

  EXPECT_EQ(form.label_1->get_text().str().rfind("Bei der Konzentrationsübung Zahlenstraße\n", 0),
            0u);
  EXPECT_NE(form.label_1->get_text().str().find("Zahlenstraße 1: Bis Zahl 15. \n"),
            std::string::npos);
  EXPECT_EQ(form.label_6->get_text(),
            WString("Merkfähigkeitsübung.\nEine gute Merkfähigkeit ist die Basisaustattung des "
                    "Agenten.\nOhne Merkfähikeit geht nichts.\nHier drei Übungen um diese "
                    "Fähigkeit zu trainieren."));
  // After the message is confirmed, each of the six labels has a text; the label's name says which
  // one is empty.
  for (WLabel* label : labels())
    EXPECT_FALSE(label->get_text().is_empty()) << label->get_name().str();
}

TEST_F(Form1Test, BuildsTheMaximisedMenuFromItsTemplate) {
  open_menu();
  QWidget* window = form.native();

  EXPECT_EQ(window->windowTitle(), QString("Denkfalke 07"));
  EXPECT_EQ(window->objectName(), QString("Form1"));
  EXPECT_TRUE(window->isMaximized());
  EXPECT_EQ(window->palette().color(QPalette::Window), QColor(255, 128, 128));
  EXPECT_FALSE(window->windowIcon().isNull());
  // Positions and sizes come from the dialog template as laid out, e.g. pictb_1 at x 105, y 8, 570
  // wide and 83 high.
  EXPECT_EQ(form.pictb_1->native()->geometry(), QRect(105, 8, 570, 83));
  EXPECT_EQ(form.cb_12->native()->geometry(), QRect(240, 98, 105, 33));
  EXPECT_EQ(form.label_1->native()->palette().color(QPalette::WindowText), QColor(255, 255, 0));
  // The hidden text box is still made from the template and found by its name, though it is not
  // shown.
  EXPECT_FALSE(form.rtb_zs->is_visible());
  EXPECT_EQ(form.rtb_zs->get_name(), WString("rtb_zs"));
}

// The digit counts the variant within its family of windows, not the button: the six path buttons
// write 1 to 6, the arithmetic 1 and 2, the memory 1 to 4 and the word retention 1 to 3, so cb_12,
// "Zahlenstraße 3", writes "5".
TEST_F(Form1Test, EveryExerciseButtonWritesItsDigitToTheHandOffFile) {
  const struct {
    const char* button;
    const char* caption;
    const char* digit;
  } cases[] = {
      {"cb_1", "Zahlenstraße 1", "1"},
      {"cb_2", "Buchstabenstraße 1", "2"},
      {"cb_3", "Zahlenstraße 2", "3"},
      {"cb_4", "Buchstabenstraße 2", "4"},
      {"cb_12", "Zahlenstraße 3", "5"},
      {"cb_13", "Buchstabenstraße 3", "6"},
      {"cb_9", "Rechenübung 1", "1"},
      {"cb_10", "Rechenübung 2", "2"},
      {"cb_5", "Memory 1", "1"},
      {"cb_6", "Memory 2", "2"},
      {"cb_7", "Memory 3", "3"},
      {"cb_8", "Memory 4", "4"},
      {"cb_11", "Merkfähigkeitsübung 1", "1"},
      {"cb_14", "Merkfähigkeitsübung 2", "2"},
      {"cb_15", "Merkfähigkeitsübung 3", "3"},
  };
  open_menu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Removing the file before each click keeps the previous case's file from passing: a button
    // that writes nothing leaves hand_off_file() empty.
    fs::remove("z.txt");
    // Buttons are looked up by their object names within the menu's window, the names the template
    // gives them.
    auto* button = form.native()->findChild<QPushButton*>(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), c.caption);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(hand_off_file(), c.digit);
  }
}

TEST_F(Form1Test, APathButtonOpensThePathWindowInFrontOfTheMenuWithItsVariant) {
  open_menu();
  QTest::mouseClick(form.cb_12->native(), Qt::LeftButton);

  // A path button opens form2_'s window as a child of the menu, titled by the button's caption.
  ASSERT_TRUE(form.form2_->has_window());
  QWidget* path_window = form.form2_->native();
  EXPECT_EQ(path_window->parentWidget(), form.native());
  EXPECT_TRUE(path_window->isVisible());
  EXPECT_EQ(form.form2_->label_titel->get_text(), WString("Zahlenstraße 3"));

  // A second choice while it is open rewrites the file and changes nothing on screen.
  QTest::mouseClick(form.cb_2->native(), Qt::LeftButton);
  // The file follows the latest choice, while the open window keeps the variant it read when it
  // opened, here "Zahlenstraße 3".
  EXPECT_EQ(hand_off_file(), "2");
  EXPECT_EQ(form.form2_->native(), path_window);
  EXPECT_EQ(form.form2_->label_titel->get_text(), WString("Zahlenstraße 3"));

  // Closed and chosen again, it opens with the new choice.
  path_window->close();
  // Closing the exercise's window leaves its form in place but without a window; the next choice
  // opens a new window, which reads the new variant.
  EXPECT_FALSE(form.form2_->has_window());
  QTest::mouseClick(form.cb_2->native(), Qt::LeftButton);
  EXPECT_EQ(form.form2_->label_titel->get_text(), WString("Buchstabenstraße 1"));
}

// One button from each of the four families: each family has its own form, so the four windows are
// open at once.
TEST_F(Form1Test, WindowsOfDifferentFamiliesAreOpenTogetherInFrontOfTheMenu) {
  open_menu();
  QTest::mouseClick(form.cb_1->native(), Qt::LeftButton);
  QTest::mouseClick(form.cb_9->native(), Qt::LeftButton);
  QTest::mouseClick(form.cb_15->native(), Qt::LeftButton);
  QTest::mouseClick(form.cb_8->native(), Qt::LeftButton);

  for (WForm* exercise : std::initializer_list<WForm*>{form.form2_.get(), form.form3_.get(),
                                                       form.form4_.get(), form.form5_.get()}) {
    ASSERT_TRUE(exercise->has_window());
    EXPECT_EQ(exercise->native()->parentWidget(), form.native());
    EXPECT_TRUE(exercise->native()->isVisible());
    // A dialog of the menu: the window manager keeps it in front of the menu and hides it with it.
    EXPECT_EQ(exercise->native()->windowType(), Qt::Dialog);
    // The transient parent is what ties the dialog to the menu's window at the window-manager
    // level.
    EXPECT_EQ(exercise->native()->windowHandle()->transientParent(), form.native()->windowHandle());
  }
  EXPECT_EQ(form.form3_->label_1->get_text(), WString("Rechenübung 1"));
  EXPECT_EQ(form.form5_->label_2->get_text(), WString("Merkfähigkeitsübung 3"));
  EXPECT_EQ(form.form4_->label_1->get_text(), WString("Memory 4"));
}

// Choosing another memory variant while the memory window is open leaves that window on its first
// variant, "Memory 1"; only after it is closed does a new choice, here cb_7, take effect.
TEST_F(Form1Test, AMemoryButtonWhileTheMemoryWindowIsOpenLeavesItsVariant) {
  open_menu();
  QTest::mouseClick(form.cb_5->native(), Qt::LeftButton);
  ASSERT_TRUE(form.form4_->has_window());
  QTest::mouseClick(form.cb_6->native(), Qt::LeftButton);
  EXPECT_EQ(form.form4_->label_1->get_text(), WString("Memory 1"));

  form.form4_->native()->close();
  QTest::mouseClick(form.cb_7->native(), Qt::LeftButton);
  EXPECT_EQ(form.form4_->label_1->get_text(), WString("Memory 3"));
}

// The menu's window closes with four exercise windows open: the forms are released, and the
// controls are left empty.
TEST_F(Form1Test, ClosingTheMenuClosesTheExerciseWindowsAndTearsDownItsControls) {
  open_menu();
  QTest::mouseClick(form.cb_1->native(), Qt::LeftButton);
  QTest::mouseClick(form.cb_10->native(), Qt::LeftButton);
  QTest::mouseClick(form.cb_11->native(), Qt::LeftButton);
  QTest::mouseClick(form.cb_5->native(), Qt::LeftButton);
  ASSERT_TRUE(form.form4_->has_window());
  ASSERT_TRUE(form.form2_->has_window());
  ASSERT_TRUE(form.form3_->has_window());
  ASSERT_TRUE(form.form5_->has_window());

  form.native()->close();
  EXPECT_FALSE(form.has_window());
  EXPECT_EQ(form.form2_, nullptr);
  EXPECT_EQ(form.form3_, nullptr);
  EXPECT_EQ(form.form4_, nullptr);
  EXPECT_EQ(form.form5_, nullptr);
  EXPECT_EQ(form.cb_1.get(), nullptr);
  EXPECT_EQ(form.label_6.get(), nullptr);
}

// Who plays starts as "Spieler 1"; set_player changes it between the rounds, so each round is
// recorded for the player at the time it ended, in the order the rounds ended.
TEST_F(Form1Test, RoundsFinishedInTheExerciseWindowsGoToTheMenusRecorderForItsPlayer) {
  open_menu();
  // Nothing of the progress record is opened before a round ends.
  EXPECT_FALSE(form.recorder().is_open());
  // Clicking answer buttons 1 to 15 in turn ends a round, which the recorder then holds with
  // figure 15 and the grade checked below; closing the window lets the next button open a fresh
  // one.
  const auto play_arithmetic = [this](QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    for (int k = 1; k <= 15; ++k) {
      QTest::mouseClick(form.form3_->answer_button(k)->native(), Qt::LeftButton);
    }
    form.form3_->native()->close();
  };
  play_arithmetic(qobject_cast<QPushButton*>(form.cb_10->native()));
  ASSERT_TRUE(form.recorder().set_player("Anna"));
  play_arithmetic(qobject_cast<QPushButton*>(form.cb_9->native()));

  const std::vector<RoundRecord> rounds = form.recorder().store().all_rounds();
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[0].player, "Spieler 1");
  EXPECT_EQ(rounds[0].exercise, "Rechenübung 2");
  EXPECT_EQ(rounds[1].player, "Anna");
  EXPECT_EQ(rounds[1].exercise, "Rechenübung 1");
  for (const RoundRecord& round : rounds) {
    EXPECT_EQ(round.figure, 15);
    EXPECT_EQ(round.grade, "Note 1   Sehr gut");
  }
}

// With a directory in the file's place the write fails, yet the window still opens with the chosen
// variant, "Buchstabenstraße 2", and no error stops it.
TEST_F(Form1Test, AFailedWriteOfTheHandOffStillOpensTheChosenVariant) {
  // A directory named like the hand-off file cannot be replaced by the file.
  fs::create_directory("z.txt");
  open_menu();
  QTest::mouseClick(form.cb_4->native(), Qt::LeftButton);
  ASSERT_TRUE(form.form2_->has_window());
  EXPECT_EQ(form.form2_->label_titel->get_text(), WString("Buchstabenstraße 2"));
}

// Outside the fixture: the menu is owned by a unique_ptr that the message's callback resets, and
// create() is called through a raw pointer, since it is still running when its object is gone.
TEST(Form1LifetimeTest, TheMenuMayBeDeletedWhileItsWelcomeMessageIsOpen) {
  wtesting::TemporaryWorkingDirectory directory;
  auto menu = std::make_unique<Form1>();
  // As if the program were ended while the player still reads the message.
  wtesting::confirm_next_message([&](const WString&, const WString&) { menu.reset(); });
  Form1* raw = menu.get();
  EXPECT_TRUE(raw->create());
  // The reset in the callback has run by the time create() returns true.
  EXPECT_EQ(menu, nullptr);
  wtesting::flush_destroyed_windows();
}

// Checks the window's name and role, that no control on show lacks a name, and the names the base
// form gives the two pictures.
TEST_F(Form1Test, TheMenuItsPicturesButtonsAndDescriptionsHaveNamesAndRoles) {
  open_menu();
  EXPECT_EQ(wtesting::accessible_name(form.native()), QString("Denkfalke 07"));
  EXPECT_EQ(wtesting::accessible_role(form.native()), QAccessible::Window);
  EXPECT_EQ(wtesting::shown_controls_without_accessible_name(form.native()), QStringList());
  EXPECT_EQ(wtesting::accessible_name(form.pictb_1->native()),
            QString("Ein Detektiv mit Lupe folgt einer Spur: Trainiere dein Gedächtnis!"));
  EXPECT_EQ(wtesting::accessible_name(form.pictb_2->native()),
            QString("Ein Mädchen spielt Memory am Computer"));
  for (WControl* picture : {form.pictb_1.get(), form.pictb_2.get()}) {
    EXPECT_EQ(wtesting::accessible_role(picture->native()), QAccessible::Graphic);
  }
  EXPECT_EQ(wtesting::accessible_name(form.cb_7->native()), QString("Memory 3"));
  EXPECT_EQ(wtesting::accessible_role(form.cb_7->native()), QAccessible::Button);
  EXPECT_TRUE(wtesting::accessible_name(form.label_5->native()).startsWith("Konzentration"));
  EXPECT_EQ(wtesting::accessible_role(form.label_5->native()), QAccessible::StaticText);
}

// The two buttons below the exercises open their windows, titled "Fortschritt" and "Hilfe"; the
// progress window is a child of the menu.
TEST_F(Form1Test, TheButtonsBelowTheExercisesOpenTheProgressAndTheHelpWindow) {
  open_menu();
  QTest::mouseClick(form.cb_fortschritt->native(), Qt::LeftButton);
  ASSERT_TRUE(form.progress_form_->has_window());
  EXPECT_EQ(form.progress_form_->native()->windowTitle(), QString("Fortschritt"));
  EXPECT_EQ(form.progress_form_->native()->parentWidget(), form.native());
  QTest::mouseClick(form.cb_hilfe->native(), Qt::LeftButton);
  ASSERT_TRUE(form.help_form_->has_window());
  EXPECT_EQ(form.help_form_->native()->windowTitle(), QString("Hilfe"));
}

// The reading order follows the position on screen, row by row from the top left, and not the
// order in which the controls are declared: rtb_zs comes after label_1 and before pictb_2.
TEST_F(Form1Test, AScreenReaderReadsTheMenuAsItStandsRowByRowFromTheTopLeft) {
  open_menu();
  EXPECT_EQ(
      wtesting::accessible_reading_order(form.native()),
      QStringList({"pictb_1",  "cb_1",          "cb_3",          "cb_12",     "cb_5",
                   "cb_6",     "label_1",       "rtb_zs",        "pictb_2",   "label_2",
                   "cb_7",     "cb_8",          "cb_2",          "cb_4",      "cb_13",
                   "label_4",  "label_3",       "cb_9",          "cb_10",     "cb_11",
                   "cb_14",    "cb_15",         "label_5",       "label_6",   "cb_fortschritt",
                   "cb_hilfe", "label_spieler", "combo_spieler", "label_name"}));
  // The six descriptions, set after the welcome message, are read by their texts.
  for (const auto& [label, start] : {std::pair{form.label_1.get(), "Bei der Konzentrationsübung Z"},
                                     std::pair{form.label_6.get(), "Merkfähigkeitsübung."}}) {
    EXPECT_TRUE(wtesting::accessible_name(label->native()).startsWith(QString(start)));
  }
}

// Focus moves only inside an active window, hence the wait for activation before the Tab presses.
TEST_F(Form1Test, AnExerciseButtonIsReachedWithTabAndPressedWithSpace) {
  open_menu();
  form.native()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.native()));
  // At most 30 presses, more than the 29 controls read in order, so the loop ends even if cb_6 is
  // never reached, and the ASSERT then fails.
  for (int presses = 0; presses < 30 && QApplication::focusWidget() != form.cb_6->native();
       ++presses) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), form.cb_6->native());

  // Space on the focused cb_6 acts as a click: it writes "2" and opens the memory window with
  // "Memory 2".
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(hand_off_file(), "2");
  ASSERT_TRUE(form.form4_->has_window());
  EXPECT_EQ(form.form4_->label_1->get_text(), WString("Memory 2"));
}

namespace {

// The menu and one window of each family under a dark desktop colour scheme, as qt6ct's
// "darker" gives it: light text on dark grey.
class Form1DarkPaletteTest : public Form1Test {
 protected:
  // The dark palette is applied to the whole application before the fixture's menu is created, and
  // the desktop palette is kept so that it can be put back.
  void SetUp() override {
    desktop_palette = QApplication::palette();
    QPalette dark;
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base}) {
      dark.setColor(role, QColor(53, 53, 53));
    }
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
      dark.setColor(role, QColor(255, 255, 255));
    }
    QApplication::setPalette(dark);
  }
  // The windows are destroyed first, under the dark palette, and the palette is restored after
  // them.
  void TearDown() override {
    Form1Test::TearDown();
    QApplication::setPalette(desktop_palette);
  }

  // The least contrast of a text colour the game chooses on its background: yellow on the
  // menu's pink.
  static constexpr double kLeastContrast = 2.0;

  QPalette desktop_palette;
};

}  // namespace

// labels_hard_to_read lists the labels whose text falls below kLeastContrast on their background;
// an empty list means every label is readable.
TEST_F(Form1DarkPaletteTest, EveryTextOnAColourOfTheGameIsDrawnInTheGamesColourAndStandsOut) {
  open_menu();
  EXPECT_EQ(wtesting::labels_hard_to_read(form.native(), kLeastContrast), QStringList());

  QTest::mouseClick(form.cb_12->native(), Qt::LeftButton);
  // Starting the path exercise shows its cells, so their labels are checked too; cell 28 being
  // visible confirms the start took effect.
  QTest::mouseClick(form.form2_->cb_start->native(), Qt::LeftButton);
  ASSERT_TRUE(form.form2_->cell(28)->is_visible());
  QTest::mouseClick(form.cb_9->native(), Qt::LeftButton);
  QTest::mouseClick(form.cb_5->native(), Qt::LeftButton);
  QTest::mouseClick(form.cb_14->native(), Qt::LeftButton);
  // Lets the pending events run, so the windows are laid out at their final size before their
  // labels are measured.
  QApplication::processEvents();  // the windows take their maximised size
  for (WForm* exercise : std::initializer_list<WForm*>{form.form2_.get(), form.form3_.get(),
                                                       form.form4_.get(), form.form5_.get()}) {
    SCOPED_TRACE(exercise->get_name().str());
    EXPECT_EQ(wtesting::labels_hard_to_read(exercise->native(), kLeastContrast), QStringList());
  }
}

namespace {

// A menu whose record lies in a file of the test's directory, with `players` in it when given.
class Form1PlayersTest : public testing::Test {
 protected:
  // The settings are set to std::nullopt in the constructor, before any menu of these tests is
  // made.
  Form1PlayersTest() { WSettings::use_file(std::nullopt); }
  void TearDown() override {
    if (menu) menu->destroy();
    wtesting::flush_destroyed_windows();
  }

  // The record lies in the test's directory, so each test starts with none unless make_record()
  // writes one.
  fs::path record() const { return directory.path() / "history.sqlite"; }

  // The store is a local of this function: it is gone before open_menu() opens the same file
  // through the recorder.
  void make_record(std::initializer_list<const char*> players) {
    HistoryStore store(record(), local_now());
    for (const char* player : players) ASSERT_EQ(store.add_player(player), PlayerChange::done);
  }

  // Opens the menu recording for `player`, as the application does with the one kept; tells
  // whether the record was opened before the menu's first frame.
  void open_menu(const char* player) {
    // The recorder is made and given its player before the menu, then moved into it, as the
    // application does with the player it keeps.
    RoundRecorder recorder(record());
    recorder.set_player(player);
    menu = std::make_unique<Form1>(VariantHandOff(), std::move(recorder));
    menu->FirstFrameEvent.add([this] {
      first_frame_shown = true;
      return false;
    });
    Form1* watched = menu.get();
    // The watch is installed only around create(), so it can note only the paints made while the
    // menu is being created.
    PaintWatch first_paint(&opened_before_first_paint,
                           [watched] { return watched->recorder().is_open(); });
    qApp->installEventFilter(&first_paint);
    // The name shown while the welcome message is open shows whether the player is known before
    // the message is confirmed.
    wtesting::confirm_next_message([this](const WString&, const WString&) {
      name_during_welcome = menu->label_name->get_text().str();
    });
    ASSERT_TRUE(menu->create());
    qApp->removeEventFilter(&first_paint);
    // Waits until the menu's first frame has been shown, so the list is filled before the test
    // reads it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return first_frame_shown; }));
  }

  // The native combo box behind combo_spieler, for reading its items and choosing in it.
  QComboBox* list() const { return qobject_cast<QComboBox*>(menu->combo_spieler->native()); }

  QStringList listed() const {
    QStringList names;
    for (int item = 0; item < list()->count(); ++item) names << list()->itemText(item);
    return names;
  }

  // Notes, at the first paint of the menu's window, what `probe` says.
  class PaintWatch final : public QObject {
   public:
    // noted points to a member of the fixture, which outlives the watch, a local of open_menu().
    PaintWatch(std::optional<bool>* noted, std::function<bool()> probe)
        : noted_(noted), probe_(std::move(probe)) {}

   protected:
    // Only the first paint counts: once noted holds a value it is never written again. If no paint
    // is seen it stays empty, and the comparison with false then fails.
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint && !*noted_ && watched->objectName() == "Form1")
        *noted_ = probe_();
      return false;
    }

   private:
    std::optional<bool>* noted_;
    std::function<bool()> probe_;
  };

  wtesting::TemporaryWorkingDirectory directory;
  std::unique_ptr<Form1> menu;
  bool first_frame_shown = false;
  std::optional<bool> opened_before_first_paint;
  std::string name_during_welcome;
};

}  // namespace

// Only "Lena" was added to the record, yet the list shows "Spieler 1" first and "Lena" chosen,
// because the recorder's player was "Lena".
TEST_F(Form1PlayersTest, WhoPlaysIsShownAtOnceAndChosenInTheListOnceTheMenuIsOnTheScreen) {
  make_record({"Lena"});
  open_menu("Lena");
  EXPECT_EQ(name_during_welcome, "Lena");
  EXPECT_EQ(opened_before_first_paint, false);
  ASSERT_TRUE(menu->combo_spieler->is_visible());
  EXPECT_FALSE(menu->label_name->is_visible());
  EXPECT_EQ(listed(), QStringList({"Spieler 1", "Lena"}));
  EXPECT_EQ(list()->currentText(), QString("Lena"));
  EXPECT_EQ(wtesting::accessible_label(list()), QString("Es spielt:"));

  // setCurrentIndex alone does not emit activated, which Qt sends only for the user's choice, so
  // the test emits it by hand to act as a pick.
  list()->setCurrentIndex(0);
  emit list()->activated(0);
  EXPECT_EQ(menu->recorder().player(), "Spieler 1");
  // The choice reaches the recorder and is kept in the settings under kPlayerSetting.
  EXPECT_EQ(WSettings::text(kPlayerSetting), "Spieler 1");
}

// Opening two windows while two players exist: both titles end with the name, and the memory
// window's accessible name also carries its variant.
TEST_F(Form1PlayersTest, TheExerciseWindowsTitlesEndWithWhoPlaysWhileThereAreSeveral) {
  make_record({"Lena"});
  open_menu("Lena");
  QTest::mouseClick(menu->cb_9->native(), Qt::LeftButton);
  QTest::mouseClick(menu->cb_5->native(), Qt::LeftButton);
  EXPECT_EQ(menu->form3_->native()->windowTitle(), QString("Rechenübung 1 – Lena"));
  EXPECT_EQ(menu->form4_->native()->windowTitle(), QString("Memory – Lena"));
  EXPECT_EQ(wtesting::accessible_name(menu->form4_->native()), QString("Memory 1 – Lena"));

  // Chosen while a window is open: its title follows, and its rounds go to who plays now.
  list()->setCurrentIndex(0);
  emit list()->activated(0);
  EXPECT_EQ(menu->form3_->native()->windowTitle(), QString("Rechenübung 1 – Spieler 1"));
  for (int k = 1; k <= 15; ++k) {
    QTest::mouseClick(menu->form3_->answer_button(k)->native(), Qt::LeftButton);
  }
  const std::vector<RoundRecord> rounds = menu->recorder().store().all_rounds();
  ASSERT_EQ(rounds.size(), 1u);
  EXPECT_EQ(rounds[0].player, "Spieler 1");

  // With one player left, the titles say no name.
  ASSERT_EQ(menu->players().remove("Lena"), PlayerChange::done);
  EXPECT_EQ(menu->form3_->native()->windowTitle(), QString("Rechenübung 1"));
  EXPECT_FALSE(menu->combo_spieler->is_visible());
  EXPECT_TRUE(menu->label_name->is_visible());
}

namespace {

// A school server that tells what the test sets, when the test fires its change.
class ToldSchool final : public SchoolServer {
 public:
  // Each answer is a field the test sets directly; nothing changes until the test fires
  // ChangedEvent.
  bool knows_children() const override { return knows; }
  const std::vector<ServerPlayer>& children() const override { return seat; }
  const std::vector<ServerPlayer>& visible_children() const override { return seat; }
  const std::vector<std::string>& teacher_classes() const override { return teachers; }
  std::optional<ServerProblem> problem() const override { return failure; }
  std::unique_ptr<ServerReader> open_reader() override { return nullptr; }

  bool knows = false;
  std::vector<ServerPlayer> seat;
  std::vector<std::string> teachers;
  std::optional<ServerProblem> failure;
};

}  // namespace

// "Anna" was kept in the settings, though not in the record: while the server is unreachable the
// list shows the record's players and Anna after them.
TEST_F(Form1PlayersTest, WithASchoolServerTheSeatsChildrenPlayOnceItToldThemAndTheChoiceIsKept) {
  make_record({"Lena"});
  open_menu("Anna");  // as kept in the settings
  ToldSchool school;
  school.failure = ServerProblem::unreachable;
  menu->use_school_server(&school);
  // Before the server answered, or while it cannot be reached: the local players.
  EXPECT_EQ(listed(), QStringList({"Spieler 1", "Lena", "Anna"}));

  // Once the server knows the seat's children they replace the local players, each shown with its
  // class, and the kept "Anna" is chosen as "Anna (3a)".
  school.failure.reset();
  school.knows = true;
  school.seat = {{1, "3a", "Anna"}, {2, "3a", "Ben"}, {3, "3a", "Max"}};
  school.ChangedEvent.fire();
  EXPECT_EQ(listed(), QStringList({"Anna (3a)", "Ben (3a)", "Max (3a)"}));
  EXPECT_EQ(list()->currentText(), QString("Anna (3a)"));  // the one Anna of the seat's classes
  QTest::mouseClick(menu->cb_9->native(), Qt::LeftButton);
  EXPECT_EQ(menu->form3_->native()->windowTitle(), QString("Rechenübung 1 – Anna (3a)"));

  // Chosen, kept, and played for.
  list()->setCurrentIndex(1);
  emit list()->activated(1);
  EXPECT_EQ(WSettings::text(kPlayerSetting), "Ben (3a)");
  EXPECT_EQ(menu->form3_->native()->windowTitle(), QString("Rechenübung 1 – Ben (3a)"));
  for (int k = 1; k <= 15; ++k) {
    QTest::mouseClick(menu->form3_->answer_button(k)->native(), Qt::LeftButton);
  }
  const std::vector<RoundRecord> rounds = menu->recorder().store().all_rounds();
  ASSERT_EQ(rounds.size(), 1u);
  EXPECT_EQ(rounds[0].player, "Ben (3a)");

  // Who plays is listed while no child of the seat's classes, as a fresh seat's first player.
  school.seat = {{1, "3a", "Anna"}};
  school.ChangedEvent.fire();
  EXPECT_EQ(listed(), QStringList({"Anna (3a)", "Ben (3a)"}));

  // Without the server: the local players again.
  menu->use_school_server(nullptr);
  EXPECT_TRUE(listed().contains("Lena"));
  EXPECT_FALSE(listed().contains("Anna (3a)"));
}

// A fresh game shows "Spieler 1" by name and opens no record file; the exercise window's title has
// no name while there is one player.
TEST_F(Form1PlayersTest, AFreshGameShowsTheFirstPlayerWithoutMakingARecordForIt) {
  open_menu("Spieler 1");
  EXPECT_EQ(menu->label_name->get_text(), WString("Spieler 1"));
  EXPECT_TRUE(menu->label_name->is_visible());
  EXPECT_FALSE(menu->combo_spieler->is_visible());
  EXPECT_FALSE(fs::exists(record()));
  QTest::mouseClick(menu->cb_9->native(), Qt::LeftButton);
  EXPECT_EQ(menu->form3_->native()->windowTitle(), QString("Rechenübung 1"));

  // A second player brings the list back, and the open window's title now ends with the name.
  ASSERT_EQ(menu->players().add("Jan"), PlayerChange::done);  // as the players' dialog does
  EXPECT_TRUE(menu->combo_spieler->is_visible());
  EXPECT_EQ(listed(), QStringList({"Spieler 1", "Jan"}));
  EXPECT_EQ(menu->form3_->native()->windowTitle(), QString("Rechenübung 1 – Spieler 1"));
}

namespace {

// A menu whose record cannot be written, nor anything beside it: its folder is a file. Every
// round finished is held in memory alone, at risk should the game end.
class Form1RoundsAtRiskTest : public testing::Test {
 protected:
  // A file named "not-a-folder" stands where the record's folder should be, so the record cannot
  // be created and every finished round is held only in memory.
  Form1RoundsAtRiskTest() {
    WSettings::use_file(std::nullopt);
    std::ofstream(directory.path() / "not-a-folder") << "a file where the record's folder is";
    RoundRecorder recorder(directory.path() / "not-a-folder" / "history.sqlite");
    menu = std::make_unique<Form1>(VariantHandOff(), std::move(recorder));
  }
  void TearDown() override {
    if (menu) menu->destroy();
    wtesting::flush_destroyed_windows();
  }

  void open_menu() {
    // With nullptr the welcome message is confirmed and nothing is noted.
    wtesting::confirm_next_message(nullptr);
    ASSERT_TRUE(menu->create());
  }

  // One arithmetic round, as in the fixture above: answer buttons 1 to 15, then the window is
  // closed so the next round opens a new one.
  void play_arithmetic_round() {
    QTest::mouseClick(menu->cb_9->native(), Qt::LeftButton);
    for (int k = 1; k <= 15; ++k) {
      QTest::mouseClick(menu->form3_->answer_button(k)->native(), Qt::LeftButton);
    }
    menu->form3_->native()->close();
  }

  wtesting::TemporaryWorkingDirectory directory;
  std::unique_ptr<Form1> menu;
};

}  // namespace

// The cases build on each other: after the first answer, "Nein", the menu stays open with its one
// round, and two more make 3, so the second question names 3 rounds, not 2.
TEST_F(Form1RoundsAtRiskTest, ClosingAsksWhetherToEndAnywayNamingTheRoundsThatWouldBeLost) {
  struct Case {
    int rounds_played;
    bool end_anyway;
    const char* question;
  };
  // clang-format off
  const Case cases[] = {
      {1, false, "Eine gespielte Runde konnte nicht gespeichert werden. Sie geht verloren, wenn "
                 "das Spiel jetzt endet. Trotzdem beenden?"},
      {2, true,  "3 gespielte Runden konnten nicht gespeichert werden. Sie gehen verloren, wenn "
                 "das Spiel jetzt endet. Trotzdem beenden?"},
  };
  // clang-format on
  open_menu();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.rounds_played);
    for (int round = 0; round < test.rounds_played; ++round) play_arithmetic_round();
    WString asked;
    // true answers the question with ending anyway; the question text is caught to compare with
    // the expected wording.
    wtesting::answer_next_question(test.end_anyway,
                                   [&](const WString& question) { asked = question; });
    menu->native()->close();
    EXPECT_EQ(asked, WString(test.question));
    // The menu keeps its window only when the player chose not to end.
    EXPECT_EQ(menu->has_window(), !test.end_anyway);
  }
}
