// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of every exercise window's tests: a working directory of its own for the
// hand-off file, the window's form object, and opening and closing as the player does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string_view>

#include "variant_hand_off.h"
#include "wtesting.h"

template <typename Form>
class ExerciseWindowTest : public testing::Test {
 protected:
  void TearDown() override {
    form.Destroy();
    wtesting::FlushDestroyedWindows();
  }

  // Hands `variant` over, as the menu's button does, and opens the window.
  void Open(const char* variant) {
    hand_off.write_variant(variant);
    OpenWithoutHandOff();
  }

  // Opens the window with whatever the hand-off file holds; every declared control must be
  // bound to its template control.
  void OpenWithoutHandOff() {
    ASSERT_TRUE(form.Create(nullptr)) << form.LastError().str();
    for (std::string_view unbound : form.UnboundControls()) ADD_FAILURE() << "unbound: " << unbound;
  }

  // Closes the window with its close box.
  void Close() {
    form.native()->close();
    ASSERT_FALSE(form.HasWindow());
    wtesting::FlushDestroyedWindows();
  }

  // Makes the window the active one, so that keys reach it.
  void Activate() {
    form.native()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.native()));
  }

  // A key pressed and released where the keyboard focus is.
  static void PressKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

  // Presses Tab until `target` has the focus; fails if a round through the window misses it.
  static void TabTo(QWidget* target) {
    for (int presses = 0; presses < 40 && QApplication::focusWidget() != target; ++presses) {
      PressKey(Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), target);
  }

  wtesting::TemporaryWorkingDirectory directory;  // where the hand-off file goes
  VariantHandOff hand_off;
  Form form{hand_off};
};
