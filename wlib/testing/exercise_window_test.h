// The fixture of every exercise window's tests: a working directory of its own for the
// hand-off file, the window's form object, and opening and closing as the player does.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>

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
    ASSERT_TRUE(form.Create(nullptr));
  }

  // Closes the window with its close box.
  void Close() {
    form.native()->close();
    ASSERT_FALSE(form.HasWindow());
    wtesting::FlushDestroyedWindows();
  }

  wtesting::TemporaryWorkingDirectory directory;  // where the hand-off file goes
  VariantHandOff hand_off;
  Form form{hand_off};
};
