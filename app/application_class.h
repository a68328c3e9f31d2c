// SPDX-License-Identifier: GPL-3.0-or-later
// ApplicationClass: starts the game with its main menu and ends it when the menu closes.
#pragma once

#include <memory>
#include <optional>

#include "command_line.h"
#include "form1.h"
#include "hand_off_location.h"
#include "wapplication.h"

class ApplicationClass : public WExeApplication {
 public:
  // The menu keeps its hand-off file in that place.
  explicit ApplicationClass(HandOffPlace hand_off_place = HandOffPlace::working_directory);
  ~ApplicationClass() override;

  // The zoom this start asks for (--zoom); without it, the zoom kept from the last start.
  void ask_for_zoom(std::optional<ZoomChoice> zoom) { zoom_request_ = zoom; }

 private:
  bool on_start(WApplicationEventData& data);
  bool on_run(WApplicationEventData& data);
  bool on_end(WApplicationEventData& data);
  // Creates the menu and its window; leaves no main form when that fails.
  void create_main_form();
  // Shows the windows at the zoom asked for or kept, and keeps every change of it from now on.
  void take_zoom();

  const HandOffPlace hand_off_place_;
  std::optional<ZoomChoice> zoom_request_;
  std::optional<WEvent<int>::HandlerId> zoom_keeper_;
  std::unique_ptr<Form1> main_form_;
};
