// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of windows built from a layout template: controls bound by name and laid out in rows that
// share the room, rows that scroll in a window too small for them below a button row that stays
// in sight at every zoom, Escape, Tab through tables, what screen readers read, and a dialog that
// blocks its owner.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <vector>

#include "wtemplate_form.h"
#include "wtesting.h"
#include "wzoom.h"

namespace {

// clang-format off
constexpr WLayoutControl kLayoutControls[] = {
    // id  name          kind                          row         width height  text          font                style          least
    {101, "label_titel", WControlKind::label,          {0},                     "Übersicht",  "14.MS Sans Serif"},
    {102, "label_name",  WControlKind::label,          {1},                     "Name:"},
    {103, "textb_name",  WControlKind::text_box,       {1,          1},         "",           {},                 kStyleBorder},
    {104, "tbl_runden",  WControlKind::table,          {2,          1,    1},   "",           {},                 kStyleSunken,  {100, 60}},
    {105, "label_fuss",  WControlKind::label,          {3,          1},         "Fußzeile",   {},                 kStyleWordWrap},
    {106, "cb_ok",       WControlKind::command_button, {kButtonRow},            "Schließen"},
};
constexpr WLayoutTemplate kLayout{"ID_Layout", "Übersicht", 300, 200, "8.MS Sans Serif", kLayoutControls};
constexpr WLayoutTemplate kBlockingLayout{"ID_Blocking", "Frage", 200, 100, "8.MS Sans Serif",
                                          kLayoutControls, true};
// clang-format on

// Around a layout window's edge, in pixels at 100 %.
constexpr int kMargin = 10;

class LayoutForm : public WTemplateForm {
 public:
  explicit LayoutForm(const WLayoutTemplate& layout = kLayout)
      : WTemplateForm(layout, {100, std::nullopt, std::nullopt, "LayoutForm"}) {}

  WFormControl<WLabel> label_titel{this, "label_titel"}, label_name{this, "label_name"};
  WFormControl<WTextBox> textb_name{this, "textb_name"};
  WFormControl<WTable> tbl_runden{this, "tbl_runden"};
  WFormControl<WLabel> label_fuss{this, "label_fuss"};
  WFormControl<WCommandButton> cb_ok{this, "cb_ok"};

 private:
  void bind_control_events() override {}
  void on_form_created() override {}
};

class WLayoutFormTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(form.create()) << form.last_error().str();
    EXPECT_TRUE(form.unbound_controls().empty());
    form.tbl_runden->set_rows({"Runde"}, 30,
                              [](int row, int) { return WString::format("%d", row); });
  }
  void TearDown() override {
    WZoom::reset();
    form.destroy();
    wtesting::flush_destroyed_windows();
  }

  QAbstractItemView& tbl_runden() {
    return *qobject_cast<QAbstractItemView*>(form.tbl_runden->native());
  }
  QWidget* window() { return form.native(); }
  QScrollArea* scrolled() { return window()->findChild<QScrollArea*>(); }

  // The rectangle of `control` in its window.
  QRect in_window(WControl& control) {
    return QRect(control.native()->mapTo(window(), QPoint(0, 0)), control.native()->size());
  }

  static bool wholly_in_sight(WControl& control) {
    return wtesting::wholly_in_sight(control.native());
  }

  void press(QKeyCombination keys) {
    QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
  }

  LayoutForm form;
};

}  // namespace

TEST_F(WLayoutFormTest, ControlsAreBoundByNameAndStandInTheirRowsWithTheButtonRowBelow) {
  EXPECT_EQ(form.label_name->native(), form.template_control(102));
  EXPECT_EQ(window()->windowTitle(), QString("Übersicht"));
  QTest::qWait(1);
  const QRect name = in_window(*form.label_name);
  const QRect box = in_window(*form.textb_name);
  const QRect table = in_window(*form.tbl_runden);
  EXPECT_LT(name.right(), box.left());
  EXPECT_NEAR(name.center().y(), box.center().y(), 2);
  EXPECT_GT(table.top(), box.bottom());
  EXPECT_GT(in_window(*form.label_fuss).top(), table.bottom());
  const QRect ok = in_window(*form.cb_ok);
  EXPECT_GE(ok.top(), scrolled()->geometry().bottom());
  EXPECT_NEAR(ok.right(), window()->width() - 1 - kMargin, 2);
}

TEST_F(WLayoutFormTest, TheControlsThatShareTheRoomTakeWhatAGrownWindowGives) {
  window()->resize(600, 400);
  QTest::qWait(1);
  const QRect name = in_window(*form.label_name);
  const QRect box = in_window(*form.textb_name);
  const QRect table = in_window(*form.tbl_runden);
  window()->resize(800, 700);
  QTest::qWait(1);
  EXPECT_EQ(in_window(*form.label_name).width(), name.width());
  EXPECT_EQ(in_window(*form.textb_name).width(), box.width() + 200);
  EXPECT_EQ(in_window(*form.tbl_runden).height(), table.height() + 300);
  EXPECT_EQ(in_window(*form.cb_ok).bottom(), window()->height() - 1 - kMargin);
}

TEST_F(WLayoutFormTest, AWindowTooSmallScrollsItsRowsAndKeepsItsButtonRowInSight) {
  window()->resize(150, 110);
  QTest::qWait(1);
  EXPECT_TRUE(scrolled()->verticalScrollBar()->isVisible());
  EXPECT_TRUE(wholly_in_sight(*form.cb_ok));
  EXPECT_FALSE(wholly_in_sight(*form.label_fuss));
}

TEST_F(WLayoutFormTest, AtEveryZoomTheButtonRowStaysOnTheScreenAndInSight) {
  EXPECT_EQ(wtesting::zoom_steps_hiding(form, form.cb_ok->native()), std::vector<int>{});
}

TEST_F(WLayoutFormTest, EscapeClosesTheWindowAsItsCloseBoxDoes) {
  int asked = 0;
  form.CloseEvent.add([&] {
    ++asked;
    return false;
  });
  window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
  QTest::keyClick(window()->windowHandle(), Qt::Key_Escape);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(form.has_window());
}

TEST_F(WLayoutFormTest, TabLeavesATableWhoseRowsTheArrowKeysWalk) {
  window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
  form.textb_name->set_focus();
  press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), form.tbl_runden->native());
  form.tbl_runden->choose_row(0);
  press(Qt::Key_Down);
  press(Qt::Key_Down);
  EXPECT_EQ(form.tbl_runden->chosen_row(), 2);
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form.cb_ok->native());
  press(Qt::SHIFT | Qt::Key_Backtab);
  press(Qt::SHIFT | Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), form.textb_name->native());
}

TEST_F(WLayoutFormTest, ARowChosenByThePlayerIsToldAndOneChosenInCodeIsNot) {
  std::vector<int> told;
  form.tbl_runden->RowChosenEvent.add([&](int row) {
    told.push_back(row);
    return false;
  });
  form.tbl_runden->choose_row(4);
  EXPECT_EQ(form.tbl_runden->chosen_row(), 4);
  EXPECT_TRUE(told.empty());
  QTest::qWait(1);
  const QRect row_1 = tbl_runden().visualRect(tbl_runden().model()->index(1, 0));
  QTest::mouseClick(tbl_runden().viewport(), Qt::LeftButton, {}, row_1.center());
  EXPECT_EQ(told, std::vector<int>{1});
  EXPECT_EQ(form.tbl_runden->chosen_row(), 1);
}

TEST_F(WLayoutFormTest, AScreenReaderReadsTheControlsOfTheRowsAsTheyStand) {
  QTest::qWait(1);
  EXPECT_EQ(wtesting::accessible_reading_order(window()),
            QStringList(
                {"label_titel", "label_name", "textb_name", "tbl_runden", "label_fuss", "cb_ok"}));
  EXPECT_EQ(wtesting::accessible_name(form.label_name->native()), QString("Name:"));
}

TEST_F(WLayoutFormTest, ADialogThatBlocksItsOwnerIsTheModalWindowWhileOpen) {
  LayoutForm dialog(kBlockingLayout);
  ASSERT_TRUE(dialog.create(&form));
  EXPECT_EQ(QApplication::activeModalWidget(), dialog.native());
  dialog.destroy();
  wtesting::flush_destroyed_windows();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
