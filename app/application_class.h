// SPDX-License-Identifier: GPL-3.0-or-later
// ApplicationClass: starts the game with its main menu and ends it when the menu closes.
#pragma once

#include <memory>

#include "form1.h"
#include "game_files.h"
#include "wapplication.h"

class ApplicationClass : public WExeApplication {
 public:
  // The game keeps its files in that place.
  explicit ApplicationClass(FilePlace file_place = FilePlace::working_directory);
  ~ApplicationClass() override;

 private:
  bool on_start(WApplicationEventData& data);
  bool on_run(WApplicationEventData& data);
  bool on_end(WApplicationEventData& data);
  // Creates the menu and its window; leaves no main form when that fails.
  void create_main_form();

  const FilePlace file_place_;
  std::unique_ptr<Form1> main_form_;
};
