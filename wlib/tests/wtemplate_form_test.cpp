// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of forms built from a template: declared controls come and go with the window, and
// a creation handler may delete its own form.
#include "wtemplate_form.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "test_dialog.h"
#include "wtesting.h"

namespace {

class TestForm : public WTemplateForm {
 public:
  TestForm() : WTemplateForm(kTestDialog, {100, {1, 2, 3}, {}, "TestForm"}) {}

  WFormControl<WCommandButton> cb_start{this, "cb_start"};
  WFormControl<WLabel> label_7{this, "label_7"};
  WFormControl<WTimer> timer_fast{this, "timer_fast"};

  std::function<void()> on_created = [] {};
  int bound = 0;

 private:
  void BindControlEvents() override { ++bound; }
  void OnFormCreated() override { on_created(); }
};

class WTemplateFormTest : public testing::Test {
 protected:
  void TearDown() override { wtesting::FlushDestroyedWindows(); }
};

}  // namespace

TEST_F(WTemplateFormTest, DeclaredControlsAreMadeBoundAndNamedWithTheWindowAndGoWithIt) {
  TestForm form;
  EXPECT_FALSE(form.cb_start);
  ASSERT_TRUE(form.Create());

  ASSERT_TRUE(form.cb_start);
  EXPECT_EQ(form.cb_start->native(), form.TemplateControl(101));
  EXPECT_EQ(form.label_7->native(), form.TemplateControl(102));
  EXPECT_EQ(form.label_7->GetName(), WString("label_7"));
  EXPECT_EQ(form.label_7->native()->objectName(), QString("label_7"));
  EXPECT_EQ(form.FindControl<WLabel>("label_7"), form.label_7.get());
  EXPECT_EQ(form.FindControl<WCommandButton>("label_7"), nullptr);
  EXPECT_EQ(form.timer_fast->GetName(), WString("timer_fast"));
  EXPECT_EQ(form.bound, 1);
  EXPECT_TRUE(form.native()->isVisible());

  ASSERT_TRUE(form.Destroy());
  EXPECT_FALSE(form.cb_start);
  EXPECT_FALSE(form.label_7);
  EXPECT_FALSE(form.timer_fast);
  EXPECT_EQ(form.FindControl<WLabel>("label_7"), nullptr);
}

TEST_F(WTemplateFormTest, ACreationHandlerMayDeleteItsForm) {
  auto form = std::make_unique<TestForm>();
  form->on_created = [&] { form.reset(); };
  TestForm* raw = form.get();
  EXPECT_TRUE(raw->Create());
  EXPECT_EQ(form, nullptr);
}

TEST_F(WTemplateFormTest, ACreationHandlerMayCloseItsWindow) {
  TestForm form;
  form.on_created = [&] { form.native()->close(); };
  EXPECT_TRUE(form.Create());
  EXPECT_FALSE(form.HasWindow());
  EXPECT_FALSE(form.label_7);
}
