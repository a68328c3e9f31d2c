// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of WForm: creation, the second creation, closing, owned windows and tear-down order.
#include "wform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>

#include "test_dialog.h"
#include "wapplication.h"
#include "wtesting.h"

namespace {

// Records the events of a form in `log`, prefixed with its name.
struct LoggedForm : WModelessDialog {
  LoggedForm(std::string name, std::string& log) {
    CreateEvent.add([this, name, &log] {
      log += name + ":create ";
      return false;
    });
    DestroyEvent.add([this, name, &log] {
      log += name + ":destroy ";
      return false;
    });
  }
};

class WFormTest : public testing::Test {
 protected:
  void TearDown() override { wtesting::flush_destroyed_windows(); }
  std::string log;
};

}  // namespace

TEST_F(WFormTest, CreatesTheWindowAtTemplateSizeWithItsControlsAndFiresCreate) {
  LoggedForm form("form", log);
  ASSERT_TRUE(form.create(kTestDialog, nullptr));

  EXPECT_EQ(log, "form:create ");
  ASSERT_NE(form.native(), nullptr);
  EXPECT_EQ(form.native()->size(), QSize(300, 244));
  EXPECT_EQ(form.native()->windowTitle(), QString("Test"));
  ASSERT_NE(form.template_control(102), nullptr);
  EXPECT_EQ(form.template_control(102)->geometry(), QRect(90, 16, 54, 39));
  EXPECT_TRUE(form.template_control(103)->isHidden());
  EXPECT_EQ(form.template_control(999), nullptr);
}

TEST_F(WFormTest, ASecondCreateFailsWhileTheWindowExists) {
  LoggedForm form("form", log);
  ASSERT_TRUE(form.create(kTestDialog, nullptr));
  QWidget* first = form.native();

  EXPECT_FALSE(form.create(kTestDialog, nullptr));
  EXPECT_EQ(form.last_error(), WString("The window has already been created."));
  EXPECT_EQ(form.native(), first);
  EXPECT_EQ(log, "form:create ");

  ASSERT_TRUE(form.destroy());
  EXPECT_TRUE(form.create(kTestDialog, nullptr));
}

TEST_F(WFormTest, CloseBoxDestroysTheWindowUnlessAHandlerTakesTheClose) {
  LoggedForm form("form", log);
  ASSERT_TRUE(form.create(kTestDialog, nullptr));
  form.set_visible(true);

  const auto keep_open = form.CloseEvent.add([] { return true; });
  form.native()->close();
  EXPECT_TRUE(form.has_window());

  form.CloseEvent.remove(keep_open);
  form.native()->close();
  EXPECT_FALSE(form.has_window());
  EXPECT_EQ(log, "form:create form:destroy ");
}

TEST_F(WFormTest, OwnedWindowsStayInFrontAndAreDestroyedFirst) {
  LoggedForm owner("owner", log);
  LoggedForm first("first", log);
  LoggedForm second("second", log);
  ASSERT_TRUE(owner.create(kTestDialog, nullptr));
  ASSERT_TRUE(first.create(kTestDialog, &owner));
  ASSERT_TRUE(second.create(kTestDialog, &owner));
  // A window with a parent widget and its own frame: the window system keeps it in front
  // of its owner and minimises it with it.
  EXPECT_EQ(first.native()->parentWidget(), owner.native());
  EXPECT_TRUE(first.native()->isWindow());

  log.clear();
  ASSERT_TRUE(owner.destroy());
  EXPECT_EQ(log, "first:destroy second:destroy owner:destroy ");
  EXPECT_FALSE(first.has_window());
  EXPECT_FALSE(second.has_window());
  EXPECT_FALSE(owner.destroy());
}

TEST_F(WFormTest, CloseWindowQuitsOnlyForTheMainForm) {
  WExeApplication application;
  LoggedForm main_form("main", log);
  LoggedForm other("other", log);
  application.set_main_form(&main_form);
  ASSERT_TRUE(main_form.create(kTestDialog, nullptr));
  ASSERT_TRUE(other.create(kTestDialog, &main_form));

  EXPECT_TRUE(other.close_window());
  EXPECT_FALSE(other.has_window());
  EXPECT_TRUE(main_form.close_window());
  // The quit request waits in the queue; the loop that runs next ends with its code.
  EXPECT_EQ(application.run_message_loop(), 0);
}

// The keys of a desktop program, pressed in a shown and active window.
class WFormKeysTest : public WFormTest {
 protected:
  void SetUp() override {
    application.set_main_form(&main_form);
    ASSERT_TRUE(main_form.create(kTestDialog, nullptr));
    ASSERT_TRUE(owned.create(kTestDialog, &main_form));
    main_form.set_visible(true);
    owned.set_visible(true);
  }
  void TearDown() override {
    main_form.destroy();
    WFormTest::TearDown();
  }

  static void press(WForm& form, QKeyCombination keys) {
    form.native()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.native()));
    // Through the window, as the window system delivers keys, so that shortcuts see them.
    QTest::keyClick(form.native()->windowHandle(), keys.key(), keys.keyboardModifiers());
  }

  WExeApplication application;
  LoggedForm main_form{"main", log};
  LoggedForm owned{"owned", log};
};

TEST_F(WFormKeysTest, CtrlWClosesAnOwnedWindowButNotTheMainOne) {
  press(main_form, Qt::CTRL | Qt::Key_W);
  EXPECT_TRUE(main_form.has_window());
  press(owned, Qt::CTRL | Qt::Key_W);
  EXPECT_FALSE(owned.has_window());
  EXPECT_TRUE(main_form.has_window());
}

TEST_F(WFormKeysTest, CtrlQInAnyWindowClosesTheMainWindowAndAsksToQuit) {
  // As the game's main window does when it is closed.
  main_form.CloseEvent.add([this] { return main_form.close_window(); });
  press(owned, Qt::CTRL | Qt::Key_Q);
  EXPECT_FALSE(main_form.has_window());
  EXPECT_FALSE(owned.has_window());
  EXPECT_EQ(application.run_message_loop(), 0);
}

TEST_F(WFormKeysTest, F1InAnyWindowAsksForHelpAndEscapeClosesNothing) {
  int asked = 0;
  application.HelpEvent.add([&] {
    ++asked;
    return true;
  });
  press(owned, Qt::Key_F1);
  press(main_form, Qt::Key_F1);
  EXPECT_EQ(asked, 2);
  press(owned, Qt::Key_Escape);
  EXPECT_TRUE(owned.has_window());
}

TEST_F(WFormTest, DeletingAFormWithAnOpenWindowLeavesNothingDangling) {
  auto owner = std::make_unique<LoggedForm>("owner", log);
  LoggedForm owned("owned", log);
  ASSERT_TRUE(owner->create(kTestDialog, nullptr));
  ASSERT_TRUE(owned.create(kTestDialog, owner.get()));

  owner.reset();
  wtesting::flush_destroyed_windows();
  EXPECT_FALSE(owned.has_window());
  EXPECT_FALSE(owned.destroy());
}

// A handler may delete the very form whose event it handles: a close handler that ends the
// program, a destroy handler that lets go of its form. Under AddressSanitizer these tests
// fail if the library touches the form after such a handler.
TEST_F(WFormTest, ACloseHandlerMayDeleteItsForm) {
  auto form = std::make_unique<LoggedForm>("form", log);
  ASSERT_TRUE(form->create(kTestDialog, nullptr));
  QWidget* window = form->native();
  form->CloseEvent.add([&] {
    form.reset();
    return false;  // not handled: by default the window would be destroyed now
  });
  window->close();
  EXPECT_EQ(form, nullptr);
}

TEST_F(WFormTest, ADestroyHandlerMayDeleteItsForm) {
  auto form = std::make_unique<LoggedForm>("form", log);
  ASSERT_TRUE(form->create(kTestDialog, nullptr));
  form->DestroyEvent.add([&] {
    form.reset();
    return false;
  });
  LoggedForm* raw = form.get();
  EXPECT_TRUE(raw->destroy());
  EXPECT_EQ(form, nullptr);
}

TEST_F(WFormTest, AnOwnedWindowsDestroyHandlerMayDeleteItsOwnerOrASibling) {
  auto owner = std::make_unique<LoggedForm>("owner", log);
  auto first = std::make_unique<LoggedForm>("first", log);
  auto second = std::make_unique<LoggedForm>("second", log);
  ASSERT_TRUE(owner->create(kTestDialog, nullptr));
  ASSERT_TRUE(first->create(kTestDialog, owner.get()));
  ASSERT_TRUE(second->create(kTestDialog, owner.get()));
  first->DestroyEvent.add([&] {
    second.reset();
    return false;
  });
  LoggedForm* raw_owner = owner.get();
  ASSERT_TRUE(raw_owner->destroy());
  EXPECT_EQ(second, nullptr);
  EXPECT_FALSE(first->has_window());

  ASSERT_TRUE(owner->create(kTestDialog, nullptr));
  ASSERT_TRUE(first->create(kTestDialog, owner.get()));
  first->DestroyEvent.add([&] {
    owner.reset();
    return false;
  });
  EXPECT_TRUE(raw_owner->destroy());
  EXPECT_EQ(owner, nullptr);
}

TEST(WExeApplicationTest, TheToolkitsOwnTextsAreGerman) {
  WExeApplication application;
  QStringList context_menu;
  application.StartEvent.add([&](WApplicationEventData& data) {
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    for (const QAction* action : menu->actions()) {
      context_menu << action->text().remove('&').section('\t', 0, 0);  // without its key
    }
    data.abort = true;
    return true;
  });
  application.run(0, nullptr);
  for (const char* text : {"Rückgängig", "Ausschneiden", "Kopieren", "Einfügen"}) {
    EXPECT_TRUE(context_menu.contains(QString(text)))
        << text << " in " << context_menu.join(", ").toStdString();
  }
}

TEST_F(WFormTest, FirstFrameIsToldOnceAfterTheWindowWasFirstDrawn) {
  LoggedForm form("form", log);
  int told = 0;
  form.FirstFrameEvent.add([&] {
    ++told;
    return false;
  });
  ASSERT_TRUE(form.create(kTestDialog, nullptr));
  form.set_visible(true);
  EXPECT_EQ(told, 0);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.native()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return told > 0; }));
  form.native()->repaint();
  QTest::qWait(1);
  EXPECT_EQ(told, 1);
  form.destroy();
}
