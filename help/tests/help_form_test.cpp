// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the help window: its pages, its buttons, and where it says the game keeps its files.
#include "help_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "game_version.h"
#include "id_form1.h"
#include "wtesting.h"
#include "wzoom.h"

namespace {

// Every test gets a fresh HelpForm. Its three paths are absolute, so describe_place shows them
// unchanged and the page can be matched line by line.
class HelpFormTest : public testing::Test {
 protected:
  // Destroys the window even when a test left it open, then flushes destroyed windows before the
  // next test builds its own form.
  void TearDown() override {
    help.destroy();
    wtesting::flush_destroyed_windows();
  }

  std::string page_shown() const { return help.rtb_text->get_text().str(); }
  static bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }

  // ID_Form1 is the layout that "Einpassen" fits, which the zoom test compares with
  // WZoom::fitting_percent(ID_Form1).
  HelpForm help{
      GameFiles{std::filesystem::path("/home/anna/.local/state/denkfalke07/z.txt"),
                std::filesystem::path("/home/anna/.local/share/denkfalke07/history.sqlite"),
                std::filesystem::path("/home/anna/.config/denkfalke07/settings.ini")},
      ID_Form1};
};

}  // namespace

TEST_F(HelpFormTest, OpensAtTheHelpPageWithWhatEachFamilyAsksTheKeysAndTheFiles) {
  help.show(nullptr);
  ASSERT_TRUE(help.has_window());
  EXPECT_EQ(help.native()->windowTitle(), QString("Hilfe"));
  EXPECT_TRUE(help.native()->isVisible());
  for (const char* part :
       {"Zahlenstraße und Buchstabenstraße", "Memory\n", "Rechenübung\n", "Merkfähigkeitsübung\n",
        "F1: diese Hilfe", "Strg+W", "Strg+Q", "Strg+Plus", "Strg+0", "Escape: die Hilfe",
        "Es spielt", "schaut nur zu",
        "Die zuletzt gewählte Übung: /home/anna/.local/state/denkfalke07/z.txt\n",
        "Die gespielten Runden: /home/anna/.local/share/denkfalke07/history.sqlite\n",
        "Die Einstellungen: /home/anna/.config/denkfalke07/settings.ini\n"}) {
    // Streaming the part into the failure names which piece of text is missing.
    EXPECT_TRUE(contains(page_shown(), part)) << part;
  }
  EXPECT_EQ(wtesting::accessible_name(help.rtb_text->native()), QString("Hilfetext"));
}

TEST_F(HelpFormTest, TheAboutPageTellsVersionLicenceAndWhereThePicturesComeFrom) {
  help.show(nullptr);
  QTest::mouseClick(help.cb_ueber->native(), Qt::LeftButton);
  for (const std::string& part : {std::string("Version ") + kGameVersion,
                                  std::string("GNU General Public License, Version 3"),
                                  std::string("Noto Color Emoji"), std::string("tools/artgen")}) {
    EXPECT_TRUE(contains(page_shown(), part)) << part;
  }
  QTest::mouseClick(help.cb_hilfe->native(), Qt::LeftButton);
  EXPECT_TRUE(contains(page_shown(), "Tasten"));
}

TEST_F(HelpFormTest, ASecondShowKeepsTheOpenWindowAndCloseLetsItGo) {
  help.show(nullptr);
  QWidget* window = help.native();
  QTest::mouseClick(help.cb_ueber->native(), Qt::LeftButton);
  help.show(nullptr);
  EXPECT_EQ(help.native(), window);
  // The second show only brings the window to the front, so the about page picked before stays.
  EXPECT_TRUE(contains(page_shown(), "Lizenz"));  // the page chosen stays

  QTest::mouseClick(help.cb_ok->native(), Qt::LeftButton);
  EXPECT_FALSE(help.has_window());
}

TEST_F(HelpFormTest, TheSizeOfTheWindowsIsChosenBelowAndFollowsTheKeys) {
  help.show(nullptr);
  auto* sizes = qobject_cast<QComboBox*>(help.combo_zoom->native());
  // The zoom steps plus "Einpassen". The text "100 %" relies on WZoom being at its normal size,
  // which the reset at the end of the zoom test restores.
  ASSERT_EQ(sizes->count(), 13);
  EXPECT_EQ(sizes->currentText(), QString("100 %"));

  sizes->setCurrentIndex(sizes->findText("150 %"));
  // setCurrentIndex does not emit activated, because Qt sends that signal only for a user's pick,
  // so the test emits it itself.
  emit sizes->activated(sizes->currentIndex());
  EXPECT_EQ(WZoom::percent(), 150);

  sizes->setCurrentIndex(sizes->findText("Einpassen"));
  emit sizes->activated(sizes->currentIndex());
  EXPECT_TRUE(WZoom::is_fitted());
  EXPECT_EQ(WZoom::percent(), WZoom::fitting_percent(ID_Form1));

  // The zoom change reaches the form through WZoom::ChangedEvent, and show_zoom then marks a
  // percent instead of "Einpassen".
  WZoom::zoom_in();  // as Ctrl+Plus in any window does
  EXPECT_EQ(sizes->currentText(), QString("%1 %").arg(WZoom::percent()));
  WZoom::reset();
}

TEST_F(HelpFormTest, SchliessenStaysInSightAtEverySizeOfTheWindows) {
  help.show(nullptr);
  // An empty list means that no zoom step hides the button.
  EXPECT_EQ(wtesting::zoom_steps_hiding(help, help.cb_ok->native()), std::vector<int>{});
}

TEST_F(HelpFormTest, TheTextTakesTheRoomOfALargerWindowAndEscapeClosesIt) {
  help.show(nullptr);
  help.native()->resize(500, 400);
  QTest::qWait(1);
  const QSize text = help.rtb_text->native()->size();
  help.native()->resize(700, 600);
  QTest::qWait(1);
  // The text box takes every pixel the window gains in both directions; qWait(1) lets the layout
  // follow each resize.
  EXPECT_EQ(help.rtb_text->native()->size(), text + QSize(200, 200));

  help.native()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(help.native()));
  // The key reaches the form only once its window is active, which the line before waits for.
  QTest::keyClick(help.native()->windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(help.has_window());
}

TEST(HelpPagesTest, NamesWhereAFileIsKept) {
  struct Case {
    std::optional<std::filesystem::path> file;
    const char* named;
  };
  // One case for each branch of describe_place.
  const Case cases[] = {
      {std::filesystem::path("z.txt"), "z.txt im Ordner, in dem das Spiel gestartet wurde"},
      {std::filesystem::path("/tmp/s/z.txt"), "/tmp/s/z.txt"},
      {std::nullopt, "nirgends: nur im Speicher, solange das Spiel läuft"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe_place(c.file), c.named);
}
