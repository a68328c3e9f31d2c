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
    CreateEvent.Add([this, name, &log] {
      log += name + ":create ";
      return false;
    });
    DestroyEvent.Add([this, name, &log] {
      log += name + ":destroy ";
      return false;
    });
  }
};

class WFormTest : public testing::Test {
 protected:
  void TearDown() override { wtesting::FlushDestroyedWindows(); }
  std::string log;
};

}  // namespace

TEST_F(WFormTest, CreatesTheWindowAtTemplateSizeWithItsControlsAndFiresCreate) {
  LoggedForm form("form", log);
  ASSERT_TRUE(form.Create(kTestDialog, nullptr));

  EXPECT_EQ(log, "form:create ");
  ASSERT_NE(form.native(), nullptr);
  EXPECT_EQ(form.native()->size(), QSize(300, 244));
  EXPECT_EQ(form.native()->windowTitle(), QString("Test"));
  ASSERT_NE(form.TemplateControl(102), nullptr);
  EXPECT_EQ(form.TemplateControl(102)->geometry(), QRect(90, 16, 54, 39));
  EXPECT_TRUE(form.TemplateControl(103)->isHidden());
  EXPECT_EQ(form.TemplateControl(999), nullptr);
}

TEST_F(WFormTest, ASecondCreateFailsWhileTheWindowExists) {
  LoggedForm form("form", log);
  ASSERT_TRUE(form.Create(kTestDialog, nullptr));
  QWidget* first = form.native();

  EXPECT_FALSE(form.Create(kTestDialog, nullptr));
  EXPECT_EQ(form.LastError(), WString("The window has already been created."));
  EXPECT_EQ(form.native(), first);
  EXPECT_EQ(log, "form:create ");

  ASSERT_TRUE(form.Destroy());
  EXPECT_TRUE(form.Create(kTestDialog, nullptr));
}

TEST_F(WFormTest, CloseBoxDestroysTheWindowUnlessAHandlerTakesTheClose) {
  LoggedForm form("form", log);
  ASSERT_TRUE(form.Create(kTestDialog, nullptr));
  form.SetVisible(true);

  const auto keep_open = form.CloseEvent.Add([] { return true; });
  form.native()->close();
  EXPECT_TRUE(form.HasWindow());

  form.CloseEvent.Remove(keep_open);
  form.native()->close();
  EXPECT_FALSE(form.HasWindow());
  EXPECT_EQ(log, "form:create form:destroy ");
}

TEST_F(WFormTest, OwnedWindowsStayInFrontAndAreDestroyedFirst) {
  LoggedForm owner("owner", log);
  LoggedForm first("first", log);
  LoggedForm second("second", log);
  ASSERT_TRUE(owner.Create(kTestDialog, nullptr));
  ASSERT_TRUE(first.Create(kTestDialog, &owner));
  ASSERT_TRUE(second.Create(kTestDialog, &owner));
  // A window with a parent widget and its own frame: the window system keeps it in front
  // of its owner and minimises it with it.
  EXPECT_EQ(first.native()->parentWidget(), owner.native());
  EXPECT_TRUE(first.native()->isWindow());

  log.clear();
  ASSERT_TRUE(owner.Destroy());
  EXPECT_EQ(log, "first:destroy second:destroy owner:destroy ");
  EXPECT_FALSE(first.HasWindow());
  EXPECT_FALSE(second.HasWindow());
  EXPECT_FALSE(owner.Destroy());
}

TEST_F(WFormTest, CloseWindowQuitsOnlyForTheMainForm) {
  WExeApplication application;
  LoggedForm main_form("main", log);
  LoggedForm other("other", log);
  application.SetMainForm(&main_form);
  ASSERT_TRUE(main_form.Create(kTestDialog, nullptr));
  ASSERT_TRUE(other.Create(kTestDialog, &main_form));

  EXPECT_TRUE(other.CloseWindow());
  EXPECT_FALSE(other.HasWindow());
  EXPECT_TRUE(main_form.CloseWindow());
  // The quit request waits in the queue; the loop that runs next ends with its code.
  EXPECT_EQ(application.RunMessageLoop(), 0);
}

// The keys of a desktop program, pressed in a shown and active window.
class WFormKeysTest : public WFormTest {
 protected:
  void SetUp() override {
    application.SetMainForm(&main_form);
    ASSERT_TRUE(main_form.Create(kTestDialog, nullptr));
    ASSERT_TRUE(owned.Create(kTestDialog, &main_form));
    main_form.SetVisible(true);
    owned.SetVisible(true);
  }
  void TearDown() override {
    main_form.Destroy();
    WFormTest::TearDown();
  }

  static void Press(WForm& form, QKeyCombination keys) {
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
  Press(main_form, Qt::CTRL | Qt::Key_W);
  EXPECT_TRUE(main_form.HasWindow());
  Press(owned, Qt::CTRL | Qt::Key_W);
  EXPECT_FALSE(owned.HasWindow());
  EXPECT_TRUE(main_form.HasWindow());
}

TEST_F(WFormKeysTest, CtrlQInAnyWindowClosesTheMainWindowAndAsksToQuit) {
  // As the game's main window does when it is closed.
  main_form.CloseEvent.Add([this] { return main_form.CloseWindow(); });
  Press(owned, Qt::CTRL | Qt::Key_Q);
  EXPECT_FALSE(main_form.HasWindow());
  EXPECT_FALSE(owned.HasWindow());
  EXPECT_EQ(application.RunMessageLoop(), 0);
}

TEST_F(WFormKeysTest, F1InAnyWindowAsksForHelpAndEscapeClosesNothing) {
  int asked = 0;
  application.HelpEvent.Add([&] {
    ++asked;
    return true;
  });
  Press(owned, Qt::Key_F1);
  Press(main_form, Qt::Key_F1);
  EXPECT_EQ(asked, 2);
  Press(owned, Qt::Key_Escape);
  EXPECT_TRUE(owned.HasWindow());
}

TEST_F(WFormTest, DeletingAFormWithAnOpenWindowLeavesNothingDangling) {
  auto owner = std::make_unique<LoggedForm>("owner", log);
  LoggedForm owned("owned", log);
  ASSERT_TRUE(owner->Create(kTestDialog, nullptr));
  ASSERT_TRUE(owned.Create(kTestDialog, owner.get()));

  owner.reset();
  wtesting::FlushDestroyedWindows();
  EXPECT_FALSE(owned.HasWindow());
  EXPECT_FALSE(owned.Destroy());
}

// A handler may delete the very form whose event it handles: a close handler that ends the
// program, a destroy handler that lets go of its form. Under AddressSanitizer these tests
// fail if the library touches the form after such a handler.
TEST_F(WFormTest, ACloseHandlerMayDeleteItsForm) {
  auto form = std::make_unique<LoggedForm>("form", log);
  ASSERT_TRUE(form->Create(kTestDialog, nullptr));
  QWidget* window = form->native();
  form->CloseEvent.Add([&] {
    form.reset();
    return false;  // not handled: by default the window would be destroyed now
  });
  window->close();
  EXPECT_EQ(form, nullptr);
}

TEST_F(WFormTest, ADestroyHandlerMayDeleteItsForm) {
  auto form = std::make_unique<LoggedForm>("form", log);
  ASSERT_TRUE(form->Create(kTestDialog, nullptr));
  form->DestroyEvent.Add([&] {
    form.reset();
    return false;
  });
  LoggedForm* raw = form.get();
  EXPECT_TRUE(raw->Destroy());
  EXPECT_EQ(form, nullptr);
}

TEST_F(WFormTest, AnOwnedWindowsDestroyHandlerMayDeleteItsOwnerOrASibling) {
  auto owner = std::make_unique<LoggedForm>("owner", log);
  auto first = std::make_unique<LoggedForm>("first", log);
  auto second = std::make_unique<LoggedForm>("second", log);
  ASSERT_TRUE(owner->Create(kTestDialog, nullptr));
  ASSERT_TRUE(first->Create(kTestDialog, owner.get()));
  ASSERT_TRUE(second->Create(kTestDialog, owner.get()));
  first->DestroyEvent.Add([&] {
    second.reset();
    return false;
  });
  LoggedForm* raw_owner = owner.get();
  ASSERT_TRUE(raw_owner->Destroy());
  EXPECT_EQ(second, nullptr);
  EXPECT_FALSE(first->HasWindow());

  ASSERT_TRUE(owner->Create(kTestDialog, nullptr));
  ASSERT_TRUE(first->Create(kTestDialog, owner.get()));
  first->DestroyEvent.Add([&] {
    owner.reset();
    return false;
  });
  EXPECT_TRUE(raw_owner->Destroy());
  EXPECT_EQ(owner, nullptr);
}

TEST(WExeApplicationTest, TheToolkitsOwnTextsAreGerman) {
  WExeApplication application;
  QStringList context_menu;
  application.StartEvent.Add([&](WApplicationEventData& data) {
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    for (const QAction* action : menu->actions()) {
      context_menu << action->text().remove('&').section('\t', 0, 0);  // without its key
    }
    data.abort = true;
    return true;
  });
  application.Run(0, nullptr);
  for (const char* text : {"Rückgängig", "Ausschneiden", "Kopieren", "Einfügen"}) {
    EXPECT_TRUE(context_menu.contains(QString(text)))
        << text << " in " << context_menu.join(", ").toStdString();
  }
}
