// SPDX-License-Identifier: GPL-3.0-or-later
// ApplicationClass: starts the game with its main menu and ends it when the menu closes.
#pragma once

#include <memory>

#include "form1.h"
#include "hand_off_location.h"
#include "wapplication.h"

class ApplicationClass : public WExeApplication {
 public:
  // The menu keeps its hand-off file in that place.
  explicit ApplicationClass(HandOffPlace hand_off_place = HandOffPlace::working_directory);
  ~ApplicationClass() override;

 private:
  bool on_start(WApplicationEventData& data);
  bool on_run(WApplicationEventData& data);
  bool on_end(WApplicationEventData& data);
  // Creates the menu and its window; leaves no main form when that fails.
  void create_main_form();

  const HandOffPlace hand_off_place_;
  std::unique_ptr<Form1> main_form_;
};
