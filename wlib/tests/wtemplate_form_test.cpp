// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of forms built from a template: declared controls come and go with the window, and
// a creation handler may delete its own form.
#include "wtemplate_form.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "test_dialog.h"
#include "wtesting.h"

namespace {

class TestForm : public WTemplateForm {
 public:
  TestForm() : WTemplateForm(kTestDialog, {100, WColor{1, 2, 3}, {}, "TestForm"}) {}

  WFormControl<WCommandButton> cb_start{this, "cb_start"};
  WFormControl<WLabel> label_7{this, "label_7"};
  WFormControl<WTimer> timer_fast{this, "timer_fast"};

  std::function<void()> on_created = [] {};
  int bound = 0;

 private:
  void bind_control_events() override { ++bound; }
  void on_form_created() override { on_created(); }
};

class WTemplateFormTest : public testing::Test {
 protected:
  void TearDown() override { wtesting::flush_destroyed_windows(); }
};

}  // namespace

TEST_F(WTemplateFormTest, DeclaredControlsAreMadeBoundAndNamedWithTheWindowAndGoWithIt) {
  TestForm form;
  EXPECT_FALSE(form.cb_start);
  ASSERT_TRUE(form.create());

  ASSERT_TRUE(form.cb_start);
  EXPECT_EQ(form.cb_start->native(), form.template_control(101));
  EXPECT_EQ(form.label_7->native(), form.template_control(102));
  EXPECT_EQ(form.label_7->get_name(), WString("label_7"));
  EXPECT_EQ(form.label_7->native()->objectName(), QString("label_7"));
  EXPECT_TRUE(form.unbound_controls().empty());
  EXPECT_EQ(form.timer_fast->get_name(), WString("timer_fast"));
  EXPECT_EQ(form.bound, 1);
  EXPECT_TRUE(form.native()->isVisible());

  ASSERT_TRUE(form.destroy());
  EXPECT_FALSE(form.cb_start);
  EXPECT_FALSE(form.label_7);
  EXPECT_FALSE(form.timer_fast);
  EXPECT_EQ(form.unbound_controls().size(), 3u);
}

// A form that declares, besides the controls of TestForm, one that its template does not have as
// declared.
template <typename Control>
class MisboundForm : public TestForm {
 public:
  explicit MisboundForm(std::string_view name) : control{this, name} {}
  WFormControl<Control> control;
};

struct MisboundCase {
  std::function<std::unique_ptr<TestForm>()> make;
  const char* error;
};

class MisboundControlTest : public WTemplateFormTest,
                            public testing::WithParamInterface<MisboundCase> {};

TEST_P(MisboundControlTest, MakesTheCreationFailWithTheFormAndTheControlNamed) {
  testing::internal::CaptureStderr();
  const std::unique_ptr<TestForm> form = GetParam().make();
  EXPECT_FALSE(form->create());
  const std::string logged = testing::internal::GetCapturedStderr();

  EXPECT_EQ(form->last_error(), WString(GetParam().error));
  EXPECT_NE(logged.find(GetParam().error), std::string::npos) << logged;
  EXPECT_FALSE(form->has_window());
  EXPECT_FALSE(form->cb_start);
  EXPECT_EQ(form->bound, 0);
}

INSTANTIATE_TEST_SUITE_P(
    MissingOrOfAnotherKind, MisboundControlTest,
    testing::Values(MisboundCase{[] { return std::make_unique<MisboundForm<WLabel>>("label_99"); },
                                 "TestForm: template ID_Test has no control \"label_99\""},
                    MisboundCase{
                        [] { return std::make_unique<MisboundForm<WCommandButton>>("pictb_1"); },
                        "TestForm: control \"pictb_1\" of template ID_Test is of another kind"}));

TEST_F(WTemplateFormTest, ACreationHandlerMayDeleteItsForm) {
  auto form = std::make_unique<TestForm>();
  form->on_created = [&] { form.reset(); };
  TestForm* raw = form.get();
  EXPECT_TRUE(raw->create());
  EXPECT_EQ(form, nullptr);
}

TEST_F(WTemplateFormTest, ACreationHandlerMayCloseItsWindow) {
  TestForm form;
  form.on_created = [&] { form.native()->close(); };
  EXPECT_TRUE(form.create());
  EXPECT_FALSE(form.has_window());
  EXPECT_FALSE(form.label_7);
}
